<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
<context>
    <name>AboutDlg</name>
    <message>
        <source>version</source>
        <translation>バージョン</translation>
    </message>
    <message>
        <source>build</source>
        <translation>ビルド</translation>
    </message>
    <message>
        <source>Copyright © %1 %2. </source>
        <translation>Copyright © %1 %2. </translation>
    </message>
    <message>
        <source>Copyright © %1-%2 %3. </source>
        <translation>Copyright © %1-%2 %3. </translation>
    </message>
    <message>
        <source>All rights reserved.</source>
        <translation>無断複写・転載を禁じます。</translation>
    </message>
</context>
<context>
    <name>BlurMotion</name>
    <message>
        <source>Angle</source>
        <translation>角度</translation>
    </message>
    <message>
        <source>MotionAngle_HINT</source>
        <translation>水平から反時計回りに測った移動の方向（度）</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>距離</translation>
    </message>
    <message>
        <source>MotionDistance_HINT</source>
        <translation>移動の長さ（ピクセル）</translation>
    </message>
</context>
<context>
    <name>BlurRadial</name>
    <message>
        <source>Center</source>
        <translation>中心</translation>
    </message>
    <message>
        <source>RadialCenterGroup_HINT</source>
        <translation>画像の中心から画像の半分に対する割合で表したぼかしの中心</translation>
    </message>
    <message>
        <source>Set Center</source>
        <translation>中心を設定</translation>
    </message>
    <message>
        <source>X:</source>
        <translation>X:</translation>
    </message>
    <message>
        <source>Y:</source>
        <translation>Y:</translation>
    </message>
    <message>
        <source>RadialZoomSpinGroup_HINT</source>
        <translation>ズームは放射線に沿って、回転は中心の周りの円に沿ってぼかします</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>ズーム</translation>
    </message>
    <message>
        <source>Spin</source>
        <translation>回転</translation>
    </message>
    <message>
        <source>Amount Light</source>
        <translation>量（明）</translation>
    </message>
    <message>
        <source>RadialAmountLight_HINT</source>
        <translation>暗いピクセルが受けるぼかしの長さ</translation>
    </message>
    <message>
        <source>Amount Dark</source>
        <translation>量（暗）</translation>
    </message>
    <message>
        <source>RadialAmountDark_HINT</source>
        <translation>明るいピクセルが受けるぼかしの長さ</translation>
    </message>
</context>
<context>
    <name>ColorComponentClass</name>
    <message>
        <source>ColorComponent_Sliders_HINT</source>
        <translation>スライダーをドラッグするか値を入力して、この色成分を変更します</translation>
    </message>
</context>
<context>
    <name>ColorDialog</name>
    <message>
        <source>Select Color</source>
        <translation>色の選択</translation>
    </message>
    <message>
        <source>ColorDialog</source>
        <translation>色</translation>
    </message>
    <message>
        <source>Web Colors #</source>
        <translation>Web カラー #</translation>
    </message>
    <message>
        <source>Current color</source>
        <translation>現在の色</translation>
    </message>
    <message>
        <source>Previous color</source>
        <translation>前の色</translation>
    </message>
    <message>
        <source>Before the previous color</source>
        <translation>その前の色</translation>
    </message>
    <message>
        <source>Add to Custom Colors</source>
        <translation>カスタムカラーに追加</translation>
    </message>
    <message>
        <source>Custom colors</source>
        <translation>カスタムカラー</translation>
    </message>
</context>
<context>
    <name>ColorDialogMenu</name>
    <message>
        <source>RGB</source>
        <translation>RGB</translation>
    </message>
    <message>
        <source>Lab</source>
        <translation>Lab</translation>
    </message>
    <message>
        <source>HSL</source>
        <translation>HSL</translation>
    </message>
    <message>
        <source>Grayscale</source>
        <translation>グレースケール</translation>
    </message>
    <message>
        <source>CMYK</source>
        <translation>CMYK</translation>
    </message>
</context>
<context>
    <name>CombinerUIClass</name>
    <message>
        <source>General</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>Blend Mode</source>
        <translation>描画モード</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>不透明度</translation>
    </message>
    <message>
        <source>Fill Opacity</source>
        <translation>塗りの不透明度</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>チャンネル</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>M</source>
        <translation>M</translation>
    </message>
    <message>
        <source>I</source>
        <translation>I</translation>
    </message>
    <message>
        <source>K</source>
        <translation>K</translation>
    </message>
    <message>
        <source>Blend If</source>
        <translation>ブレンド条件</translation>
    </message>
    <message>
        <source>This Layer</source>
        <translation>このレイヤー</translation>
    </message>
    <message>
        <source>255 / 255</source>
        <translation>255 / 255</translation>
    </message>
    <message>
        <source>Underlying Layer</source>
        <translation>下になっているレイヤー</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>グレー</translation>
    </message>
    <message>
        <source>Blend Property</source>
        <translation>ブレンドプロパティ</translation>
    </message>
</context>
<context>
    <name>Combiners</name>
    <message>
        <source>Pass Through</source>
        <translation>通過</translation>
    </message>
    <message>
        <source>PassThrough_HINT</source>
        <translation>グループ内のレイヤーを、グループ化されていない場合と同じように下のレイヤーと合成します</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>通常</translation>
    </message>
    <message>
        <source>Normal_HINT</source>
        <translation>レイヤーのピクセルをそのまま下のレイヤーの上に表示します</translation>
    </message>
    <message>
        <source>Dissolve</source>
        <translation>ディザ合成</translation>
    </message>
    <message>
        <source>Dissolve_HINT</source>
        <translation>不透明度に応じて、ランダムなピクセルをレイヤーのピクセルに置き換えます</translation>
    </message>
    <message>
        <source>Darken</source>
        <translation>比較（暗）</translation>
    </message>
    <message>
        <source>Darken_HINT</source>
        <translation>チャンネルごとに 2 つのカラーのうち暗い方を残します</translation>
    </message>
    <message>
        <source>Multiply</source>
        <translation>乗算</translation>
    </message>
    <message>
        <source>Multiply_HINT</source>
        <translation>カラーを乗算します。結果は常に暗くなり、白は画像を変えません</translation>
    </message>
    <message>
        <source>Color Burn</source>
        <translation>焼き込みカラー</translation>
    </message>
    <message>
        <source>ColorBurn_HINT</source>
        <translation>コントラストを上げて下のカラーを暗くします</translation>
    </message>
    <message>
        <source>Linear Burn</source>
        <translation>焼き込み（リニア）</translation>
    </message>
    <message>
        <source>LinearBurn_HINT</source>
        <translation>明るさを下げて下のカラーを暗くします</translation>
    </message>
    <message>
        <source>Darker Color</source>
        <translation>カラー比較（暗）</translation>
    </message>
    <message>
        <source>DarkerColor_HINT</source>
        <translation>すべてのチャンネルをまとめて比較し、2 つのカラーのうち暗い方を残します</translation>
    </message>
    <message>
        <source>Lighten</source>
        <translation>比較（明）</translation>
    </message>
    <message>
        <source>Lighten_HINT</source>
        <translation>チャンネルごとに 2 つのカラーのうち明るい方を残します</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>スクリーン</translation>
    </message>
    <message>
        <source>Screen_HINT</source>
        <translation>反転したカラーを乗算します。結果は常に明るくなり、黒は画像を変えません</translation>
    </message>
    <message>
        <source>Color Dodge</source>
        <translation>覆い焼きカラー</translation>
    </message>
    <message>
        <source>ColorDodge_HINT</source>
        <translation>コントラストを下げて下のカラーを明るくします</translation>
    </message>
    <message>
        <source>Linear Dodge</source>
        <translation>覆い焼き（リニア）</translation>
    </message>
    <message>
        <source>LinearDodge_HINT</source>
        <translation>明るさを上げて下のカラーを明るくします（カラーを加算）</translation>
    </message>
    <message>
        <source>Lighter Color</source>
        <translation>カラー比較（明）</translation>
    </message>
    <message>
        <source>LighterColor_HINT</source>
        <translation>すべてのチャンネルをまとめて比較し、2 つのカラーのうち明るい方を残します</translation>
    </message>
    <message>
        <source>Overlay</source>
        <translation>オーバーレイ</translation>
    </message>
    <message>
        <source>Overlay_HINT</source>
        <translation>下のカラーに応じて乗算またはスクリーンを適用し、ハイライトとシャドウを保持します</translation>
    </message>
    <message>
        <source>Soft Light</source>
        <translation>ソフトライト</translation>
    </message>
    <message>
        <source>SoftLight_HINT</source>
        <translation>レイヤーのカラーに応じて、やわらかく暗くまたは明るくします</translation>
    </message>
    <message>
        <source>Hard Light</source>
        <translation>ハードライト</translation>
    </message>
    <message>
        <source>HardLight_HINT</source>
        <translation>レイヤーのカラーに応じて乗算またはスクリーンを適用します</translation>
    </message>
    <message>
        <source>Linear Light</source>
        <translation>リニアライト</translation>
    </message>
    <message>
        <source>LinearLight_HINT</source>
        <translation>レイヤーのカラーに応じて、明るさを変えて焼き込みまたは覆い焼きをします</translation>
    </message>
    <message>
        <source>Vivid Light</source>
        <translation>ビビッドライト</translation>
    </message>
    <message>
        <source>VividLight_HINT</source>
        <translation>レイヤーのカラーに応じて、コントラストを変えて焼き込みまたは覆い焼きをします</translation>
    </message>
    <message>
        <source>Pin Light</source>
        <translation>ピンライト</translation>
    </message>
    <message>
        <source>PinLight_HINT</source>
        <translation>レイヤーのカラーに応じて、下のカラーを明るいカラーまたは暗いカラーに置き換えます</translation>
    </message>
    <message>
        <source>Hard Mix</source>
        <translation>ハードミックス</translation>
    </message>
    <message>
        <source>HardMix_HINT</source>
        <translation>各チャンネルを最小値または最大値にし、純色だけを残します</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>差の絶対値</translation>
    </message>
    <message>
        <source>Difference_HINT</source>
        <translation>チャンネルごとに明るいカラーから暗いカラーを引きます</translation>
    </message>
    <message>
        <source>Exclusion</source>
        <translation>除外</translation>
    </message>
    <message>
        <source>Exclusion_HINT</source>
        <translation>差の絶対値に似ていますが、コントラストが低くなります</translation>
    </message>
    <message>
        <source>Subtract</source>
        <translation>減算</translation>
    </message>
    <message>
        <source>Subtract_HINT</source>
        <translation>下のカラーからレイヤーのカラーを引きます</translation>
    </message>
    <message>
        <source>Divide</source>
        <translation>除算</translation>
    </message>
    <message>
        <source>Divide_HINT</source>
        <translation>下のカラーをレイヤーのカラーで割ります</translation>
    </message>
    <message>
        <source>Hue</source>
        <translation>色相</translation>
    </message>
    <message>
        <source>Hue_HINT</source>
        <translation>レイヤーの色相と、下のカラーの輝度と彩度を使います</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>彩度</translation>
    </message>
    <message>
        <source>Saturation_HINT</source>
        <translation>レイヤーの彩度と、下のカラーの輝度と色相を使います</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>カラー</translation>
    </message>
    <message>
        <source>Color_HINT</source>
        <translation>レイヤーの色相と彩度と、下のカラーの輝度を使います</translation>
    </message>
    <message>
        <source>Luminosity</source>
        <translation>輝度</translation>
    </message>
    <message>
        <source>Luminosity_HINT</source>
        <translation>レイヤーの輝度と、下のカラーの色相と彩度を使います</translation>
    </message>
    <message>
        <source>Linear Height</source>
        <translation>高さ（リニア）</translation>
    </message>
    <message>
        <source>LinearHeight_HINT</source>
        <translation>レイヤーを線形スケールの高さマップとして使います</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高さ</translation>
    </message>
    <message>
        <source>Height_HINT</source>
        <translation>レイヤーを高さマップとして使います</translation>
    </message>
</context>
<context>
    <name>CommonText</name>
    <message>
        <source>Load image from file</source>
        <translation>ファイルから画像を読み込む</translation>
    </message>
    <message>
        <source>LoadImage_HINT</source>
        <translation>画像ファイルを開きます</translation>
    </message>
    <message>
        <source>Save result image into file</source>
        <translation>結果画像をファイルに保存</translation>
    </message>
    <message>
        <source>SaveImage_HINT</source>
        <translation>結果を画像ファイルに保存します</translation>
    </message>
    <message>
        <source>Print result image on printer</source>
        <translation>結果画像を印刷</translation>
    </message>
    <message>
        <source>Print_HINT</source>
        <translation>結果を印刷します</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <source>Help_HINT</source>
        <translation>ユーザーガイドを開きます</translation>
    </message>
    <message>
        <source>About the program</source>
        <translation>このプログラムについて</translation>
    </message>
    <message>
        <source>Info_HINT</source>
        <translation>バージョンと著作権を表示します</translation>
    </message>
    <message>
        <source>Apply the result to the image</source>
        <translation>結果を画像に適用</translation>
    </message>
    <message>
        <source>Apply_HINT</source>
        <translation>結果を適用してウィンドウを閉じます</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>環境設定</translation>
    </message>
    <message>
        <source>BTN_OPTION_HINT</source>
        <translation>プログラムの設定を開きます</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>実行</translation>
    </message>
    <message>
        <source>Run_HINT</source>
        <translation>画像全体の結果を計算します</translation>
    </message>
    <message>
        <source>Cancel the result</source>
        <translation>結果をキャンセル</translation>
    </message>
    <message>
        <source>Cancel_HINT</source>
        <translation>画像を変更せずにウィンドウを閉じます</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>元に戻す</translation>
    </message>
    <message>
        <source>BTN_UNDO_HINT</source>
        <translation>最後の操作を元に戻します</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>やり直し</translation>
    </message>
    <message>
        <source>BTN_REDO_HINT</source>
        <translation>元に戻した操作をやり直します</translation>
    </message>
    <message>
        <source>Batch processing</source>
        <translation>バッチ処理</translation>
    </message>
    <message>
        <source>BTN_BATCH_HINT</source>
        <translation>現在の設定で多数のファイルを処理します</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>共有</translation>
    </message>
    <message>
        <source>BTN_SHARE_HINT</source>
        <translation>結果を共有します</translation>
    </message>
</context>
<context>
    <name>Document</name>
    <message>
        <source>copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Layer %1</source>
        <translation>レイヤー %1</translation>
    </message>
    <message>
        <source>Group %1</source>
        <translation>グループ %1</translation>
    </message>
    <message>
        <source>Selection %1</source>
        <translation>選択範囲 %1</translation>
    </message>
    <message>
        <source>This filter does not work on the smart object.</source>
        <translation>このフィルターはスマートオブジェクトでは機能しません。</translation>
    </message>
    <message>
        <source>Smart Filter</source>
        <translation>スマートフィルター</translation>
    </message>
</context>
<context>
    <name>DocumentFilters</name>
    <message>
        <source>Work Space not defined</source>
        <translation>ワークスペースが定義されていません</translation>
    </message>
    <message>
        <source>Work Space in transaction</source>
        <translation>ワークスペースはトランザクション中です</translation>
    </message>
    <message>
        <source>Smart Filters only work on the full set of color channels.</source>
        <translation>スマートフィルターはすべてのカラーチャンネルでのみ機能します。</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>カスタム</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>デフォルト</translation>
    </message>
    <message>
        <source>Delete custom preset</source>
        <translation>カスタムプリセットを削除</translation>
    </message>
    <message>
        <source>Save custom preset</source>
        <translation>カスタムプリセットを保存</translation>
    </message>
    <message>
        <source>Cancel save custom preset</source>
        <translation>カスタムプリセットの保存をキャンセル</translation>
    </message>
    <message>
        <source>Preset name &quot;%1&quot; reservied</source>
        <translation>プリセット名「%1」は予約されています</translation>
    </message>
    <message>
        <source>Preset name &quot;%1&quot; already exist, override ?</source>
        <translation>プリセット「%1」は既に存在します。置き換えますか？</translation>
    </message>
    <message>
        <source>The presets file is designed for another effect</source>
        <translation>このプリセットファイルは別のエフェクト用です。</translation>
    </message>
    <message>
        <source>The presets file &quot;%1&quot; could not be written: %2</source>
        <translation>プリセットファイル「%1」を書き込めませんでした: %2</translation>
    </message>
    <message>
        <source>Memory insufficient.</source>
        <translation>メモリが不足しています。</translation>
    </message>
    <message>
        <source>No layer selected</source>
        <translation>レイヤーが選択されていません</translation>
    </message>
    <message>
        <source>More than one layer selected</source>
        <translation>複数のレイヤーが選択されています</translation>
    </message>
    <message>
        <source>Layer data has non-raster type</source>
        <translation>レイヤーのデータがラスター形式ではありません</translation>
    </message>
    <message>
        <source>Layer inaccessible</source>
        <translation>レイヤーにアクセスできません</translation>
    </message>
    <message>
        <source>All layer data locked</source>
        <translation>レイヤーのすべてのデータがロックされています</translation>
    </message>
    <message>
        <source>No selection found</source>
        <translation>選択範囲が見つかりません</translation>
    </message>
    <message>
        <source>Layer color data locked</source>
        <translation>レイヤーのカラーデータがロックされています</translation>
    </message>
    <message>
        <source>Layer alpha channel locked</source>
        <translation>レイヤーのアルファチャンネルがロックされています</translation>
    </message>
    <message>
        <source>Layer mask data locked</source>
        <translation>レイヤーマスクのデータがロックされています</translation>
    </message>
    <message>
        <source>The filter works on layer pixels only</source>
        <translation>このフィルターはレイヤーのピクセルにのみ適用されます</translation>
    </message>
    <message>
        <source>Layer has no mask</source>
        <translation>レイヤーにマスクがありません</translation>
    </message>
    <message>
        <source>Motion Blur</source>
        <translation>ぼかし（移動）</translation>
    </message>
    <message>
        <source>Radial Blur</source>
        <translation>ぼかし（放射状）</translation>
    </message>
</context>
<context>
    <name>DocumentTools</name>
    <message>
        <source>HandTool_HINT</source>
        <translation>表示を移動します。ダブルクリックで画像を全体表示します</translation>
    </message>
    <message>
        <source>ZoomTool_HINT</source>
        <translation>表示を拡大します。Alt で縮小、ダブルクリックで元に戻します</translation>
    </message>
</context>
<context>
    <name>EvalProgressBar</name>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>FilterFooter</name>
    <message>
        <source>Preview Fixed Box</source>
        <translation>固定枠でプレビュー</translation>
    </message>
    <message>
        <source>Autorun</source>
        <translation>自動実行</translation>
    </message>
    <message>
        <source>Run full processing</source>
        <translation>全体の処理を実行</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>初期設定に戻す</translation>
    </message>
</context>
<context>
    <name>GradientEditor</name>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>不透明度</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
</context>
<context>
    <name>Guidelines</name>
    <message>
        <source>Guidelines is locked</source>
        <translation>ガイドはロックされています。</translation>
    </message>
</context>
<context>
    <name>GuidelinesUIClass</name>
    <message>
        <source>GuidelinesUI</source>
        <translation>ガイド</translation>
    </message>
    <message>
        <source>Guidelines</source>
        <translation>ガイド</translation>
    </message>
    <message>
        <source>IMG</source>
        <translation>IMG</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>角度</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>変更</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>削除</translation>
    </message>
</context>
<context>
    <name>ImageWindow</name>
    <message>
        <source>After</source>
        <translation>後</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>前</translation>
    </message>
</context>
<context>
    <name>LensBlur</name>
    <message>
        <source>Radius</source>
        <translation>半径</translation>
    </message>
</context>
<context>
    <name>Lumidor</name>
    <message>
        <source>Applying Tilt Shift to image...</source>
        <translation>画像にチルトシフトを適用しています...</translation>
    </message>
    <message>
        <source>Applying Iris Blur to image...</source>
        <translation>画像に虹彩絞りぼかしを適用しています...</translation>
    </message>
    <message>
        <source>Applying Motion Blur to image...</source>
        <translation>画像にぼかし（移動）を適用しています...</translation>
    </message>
    <message>
        <source>Applying Radial Blur to image...</source>
        <translation>画像にぼかし（放射状）を適用しています...</translation>
    </message>
    <message>
        <source>Lumidor image...</source>
        <translation>Lumidor で画像を処理しています...</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>エラー</translation>
    </message>
</context>
<context>
    <name>MacMenu</name>
    <message>
        <source>%1 home page...</source>
        <translation>%1 ホームページ...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>適用</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>開く(&amp;O)...</translation>
    </message>
    <message>
        <source>&amp;Save...</source>
        <translation>保存(&amp;S)...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>印刷(&amp;P)...</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>実行(&amp;R)</translation>
    </message>
    <message>
        <source>VELTRIN web-site</source>
        <translation>VELTRIN ウェブサイト</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation>環境設定...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>&amp;help...</source>
        <translation>ヘルプ(&amp;H)...</translation>
    </message>
    <message>
        <source>About VELTRIN</source>
        <translation>バージョン情報：VELTRIN</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>終了：</translation>
    </message>
    <message>
        <source>Batch processing...</source>
        <translation>バッチ処理...</translation>
    </message>
</context>
<context>
    <name>MacMenuBar</name>
    <message>
        <source>File</source>
        <translation>ファイル</translation>
    </message>
</context>
<context>
    <name>Measure</name>
    <message>
        <source>pixels</source>
        <translation>ピクセル</translation>
    </message>
    <message>
        <source>inches</source>
        <translation>インチ</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>cm</source>
        <translation>cm</translation>
    </message>
    <message>
        <source>points</source>
        <translation>ポイント</translation>
    </message>
    <message>
        <source>picas</source>
        <translation>パイカ</translation>
    </message>
    <message>
        <source>percent</source>
        <translation>パーセント</translation>
    </message>
    <message>
        <source>px</source>
        <comment>Short</comment>
        <translation>px</translation>
    </message>
    <message>
        <source>in</source>
        <comment>Short</comment>
        <translation>in</translation>
    </message>
    <message>
        <source>mm</source>
        <comment>Short</comment>
        <translation>mm</translation>
    </message>
    <message>
        <source>cm</source>
        <comment>Short</comment>
        <translation>cm</translation>
    </message>
    <message>
        <source>pt</source>
        <comment>Short</comment>
        <translation>pt</translation>
    </message>
    <message>
        <source>pc</source>
        <comment>Short</comment>
        <translation>pc</translation>
    </message>
</context>
<context>
    <name>Navigator</name>
    <message>
        <source>Fit image</source>
        <translation>画像に合わせる</translation>
    </message>
    <message>
        <source>Navigator</source>
        <translation>ナビゲーター</translation>
    </message>
    <message>
        <source>Scaling</source>
        <translation>拡大率</translation>
    </message>
    <message>
        <source>Reduce Scale</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>Increase Scale</source>
        <translation>拡大</translation>
    </message>
    <message>
        <source>NAVIGATOR_HINT</source>
        <translation>ナビゲーター: 枠をドラッグするかクリックして表示する部分を選びます</translation>
    </message>
</context>
<context>
    <name>NewsButton</name>
    <message>
        <source>Notifications</source>
        <translation>お知らせ</translation>
    </message>
    <message>
        <source>Notifications_HINT</source>
        <translation>プログラムに関するニュースとお知らせを表示します</translation>
    </message>
</context>
<context>
    <name>OptionsUIClass</name>
    <message>
        <source>Recent Files</source>
        <translation>最近使用したファイル</translation>
    </message>
</context>
<context>
    <name>PluginErrorMessage</name>
    <message>
        <source>Installation</source>
        <translation>インストール</translation>
    </message>
    <message>
        <source>Please drag this file into the Plugins folder of Photoshop or Photoshop Elements.</source>
        <translation>このファイルを Photoshop または Photoshop Elements の Plug-ins フォルダーにドラッグしてください。</translation>
    </message>
</context>
<context>
    <name>PowerParamClass</name>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>, %</source>
        <translation>, %</translation>
    </message>
</context>
<context>
    <name>Presets</name>
    <message>
        <source>Presets</source>
        <translation>プリセット</translation>
    </message>
    <message>
        <source>Export Preset</source>
        <translation>プリセットを書き出す</translation>
    </message>
    <message>
        <source>Import Preset</source>
        <translation>プリセットを読み込む</translation>
    </message>
    <message>
        <source>presets</source>
        <translation>プリセット</translation>
    </message>
</context>
<context>
    <name>PresetsDialog</name>
    <message>
        <source>Select all</source>
        <translation>すべて選択</translation>
    </message>
    <message>
        <source>Delete all before import</source>
        <translation>読み込む前にすべて削除</translation>
    </message>
    <message>
        <source>If preset name already used, then</source>
        <translation>プリセット名が既に使われている場合</translation>
    </message>
    <message>
        <source>Rename And Add</source>
        <translation>名前を変えて追加</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>置き換え</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>PresetsDialogUIClass</name>
    <message>
        <source>User presets</source>
        <translation>ユーザープリセット</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>読み込む</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Import presets</source>
        <translation>プリセットを読み込む</translation>
    </message>
    <message>
        <source>Export presets</source>
        <translation>プリセットを書き出す</translation>
    </message>
</context>
<context>
    <name>Profiles</name>
    <message>
        <source>Import profile</source>
        <translation>プロファイルの読み込み</translation>
    </message>
    <message>
        <source>Incompatible profile color space</source>
        <translation>プロファイルのカラースペースに互換性がありません</translation>
    </message>
</context>
<context>
    <name>QApplication</name>
    <message>
        <source>Auto</source>
        <translation>自動</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Error loading image data from host application</source>
        <translation>ホストアプリケーションから画像データを読み込む際にエラーが発生しました</translation>
    </message>
    <message>
        <source>Error saving image data back to host application</source>
        <translation>ホストアプリケーションへ画像データを書き戻す際にエラーが発生しました</translation>
    </message>
</context>
<context>
    <name>QuitDialog</name>
    <message>
        <source>Attention</source>
        <translation>注意</translation>
    </message>
    <message>
        <source>&amp;Don&apos;t save</source>
        <translation>保存しない(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>保存(&amp;S)</translation>
    </message>
    <message>
        <source>Do you want to save the changes?</source>
        <translation>変更を保存しますか?</translation>
    </message>
    <message>
        <source>Do you want to save the changes to %1?</source>
        <translation>%1 への変更を保存しますか?</translation>
    </message>
    <message>
        <source>&amp;Don&apos;t apply</source>
        <translation>適用しない(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>適用(&amp;A)</translation>
    </message>
    <message>
        <source>Do you want to apply the changes?</source>
        <translation>変更を適用しますか?</translation>
    </message>
    <message>
        <source>Do you want to apply the changes to %1?</source>
        <translation>%1 に変更を適用しますか?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>SmartObjectLayerUIClass</name>
    <message>
        <source>Linked Smart Object</source>
        <translation>リンクされたスマートオブジェクト</translation>
    </message>
    <message>
        <source>⚠ File Not Exist</source>
        <translation>⚠ ファイルが見つかりません!</translation>
    </message>
    <message>
        <source>Relink...</source>
        <translation>ファイルに再リンク...</translation>
    </message>
    <message>
        <source>Update Modified Content</source>
        <translation>変更されたコンテンツを更新</translation>
    </message>
    <message>
        <source>Edit Contents</source>
        <translation>コンテンツを編集</translation>
    </message>
    <message>
        <source>Embed</source>
        <translation>埋め込み</translation>
    </message>
    <message>
        <source>Convert to Layers</source>
        <translation>レイヤーに変換</translation>
    </message>
    <message>
        <source>Embeded Smart Object</source>
        <translation>埋め込みスマートオブジェクト</translation>
    </message>
    <message>
        <source>Convert to Linked...</source>
        <translation>リンクに変換...</translation>
    </message>
</context>
<context>
    <name>SplitPanel</name>
    <message>
        <source>To set a tab mode or anything split mode</source>
        <translation>タブ表示または分割表示を選択</translation>
    </message>
    <message>
        <source>To swap views in split mode</source>
        <translation>分割表示でビューを入れ替え</translation>
    </message>
    <message>
        <source>To set a color of view background</source>
        <translation>ビューの背景色を設定</translation>
    </message>
</context>
<context>
    <name>StyleName</name>
    <message>
        <source>VeltrinStyle</source>
        <translation>クラシック（ライト）</translation>
    </message>
    <message>
        <source>MidStyle</source>
        <translation>クラシック（グレー）</translation>
    </message>
    <message>
        <source>DarkStyle</source>
        <translation>クラシック（ダーク）</translation>
    </message>
    <message>
        <source>ModernStyle</source>
        <translation>モダン（ライト）</translation>
    </message>
    <message>
        <source>ModernGray</source>
        <translation>モダン（グレー）</translation>
    </message>
    <message>
        <source>ModernDarkShadow</source>
        <translation>ダーク</translation>
    </message>
    <message>
        <source>ModernLightShadow</source>
        <translation>ライト</translation>
    </message>
    <message>
        <source>ModernMidShadow</source>
        <translation>グレー</translation>
    </message>
</context>
<context>
    <name>UndoRedo</name>
    <message>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <source>Open As Smart Object</source>
        <translation>スマートオブジェクトとして開く</translation>
    </message>
    <message>
        <source>Auto Save</source>
        <translation>自動保存</translation>
    </message>
    <message>
        <source>Edit Smart Filter ( %1 )</source>
        <translation>スマートフィルターを編集 ( %1 )</translation>
    </message>
    <message>
        <source>Clear Guidelines</source>
        <translation>ガイドを消去</translation>
    </message>
    <message>
        <source>Delete Guideline</source>
        <translation>ガイドを削除</translation>
    </message>
    <message>
        <source>Refresh Guidelines</source>
        <translation>ガイドを移動</translation>
    </message>
    <message>
        <source>New Guidelines</source>
        <translation>ガイドを作成</translation>
    </message>
    <message>
        <source>Changing Guidelines</source>
        <translation>ガイドを変更</translation>
    </message>
    <message>
        <source>Hand Tool</source>
        <translation>手のひらツール</translation>
    </message>
    <message>
        <source>Zoom Tool</source>
        <translation>ズームツール</translation>
    </message>
</context>
<context>
    <name>Veltrin::GPU::GPUWidget</name>
    <message>
        <source>Please send us the log file &quot;%1&quot; to %2</source>
        <translation>ログファイル &quot;%1&quot; を %2 までお送りください</translation>
    </message>
    <message>
        <source>Videocard &lt;%1&gt; not supported required caps:
</source>
        <translation>ビデオカード &lt;%1&gt; は必要な機能に対応していません:
</translation>
    </message>
    <message>
        <source> Too small texture size: %1x%1
</source>
        <translation> テクスチャサイズが小さすぎます: %1x%1
</translation>
    </message>
    <message>
        <source> Not enough blend stages: %1
</source>
        <translation> ブレンドステージが不足しています: %1
</translation>
    </message>
    <message>
        <source> Not supported texture format: %1
</source>
        <translation> 対応していないテクスチャ形式: %1
</translation>
    </message>
    <message>
        <source>No graphic 3d accelerator has been found.
</source>
        <translation>3D グラフィックアクセラレータが見つかりません。
</translation>
    </message>
</context>
<context>
    <name>VeltrinAngleParamClass</name>
    <message>
        <source>Angle</source>
        <translation>角度</translation>
    </message>
    <message>
        <source>, °</source>
        <translation>, °</translation>
    </message>
    <message>
        <source> °</source>
        <translation> °</translation>
    </message>
</context>
<context>
    <name>VeltrinDualParamClass</name>
    <message>
        <source>VeltrinDualParam</source>
        <translation>VeltrinDualParam</translation>
    </message>
    <message>
        <source>Text1</source>
        <translation>Text1</translation>
    </message>
    <message>
        <source>Text2</source>
        <translation>Text2</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
</context>
<context>
    <name>VeltrinParamClass</name>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>, %</source>
        <translation>, %</translation>
    </message>
</context>
<context>
    <name>WarningDlgClass</name>
    <message>
        <source>WarningDlg</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Question, Warning or Message</source>
        <translation>質問、警告またはメッセージ</translation>
    </message>
</context>
<context>
    <name>WorkSpace</name>
    <message>
        <source>Guidelines Dialog...</source>
        <translation>ガイド...</translation>
    </message>
    <message>
        <source>Guideline Delete</source>
        <translation>ガイドを削除</translation>
    </message>
    <message>
        <source>Lock Guidelines</source>
        <translation>ガイドをロック</translation>
    </message>
    <message>
        <source>Clear Guidelines</source>
        <translation>ガイドを消去</translation>
    </message>
    <message>
        <source>GuidelinesDlg_HINT</source>
        <translation>&lt;font color=&quot;#18115A&quot;&gt;&lt;b&gt;ガイド&lt;/b&gt;&lt;/font&gt;&lt;br&gt;&lt;br&gt;&lt;b&gt;ガイド&lt;/b&gt;ダイアログを開き、ガイドの作成や位置の変更を行います。</translation>
    </message>
    <message>
        <source>GuidelineDelete_HINT</source>
        <translation>&lt;font color=&quot;#18115A&quot;&gt;&lt;b&gt;ガイドを削除&lt;/b&gt;&lt;/font&gt;&lt;br&gt;&lt;br&gt;選択したガイドを削除します。</translation>
    </message>
    <message>
        <source>LockGuidelines_HINT</source>
        <translation>&lt;font color=&quot;#18115A&quot;&gt;&lt;b&gt;ガイドをロック&lt;/b&gt;&lt;/font&gt;&lt;br&gt;&lt;br&gt;ガイドをロックして誤って動かさないようにします。</translation>
    </message>
    <message>
        <source>ClearGuidelines_HINT</source>
        <translation>&lt;font color=&quot;#18115A&quot;&gt;&lt;b&gt;ガイドを消去&lt;/b&gt;&lt;/font&gt;&lt;br&gt;&lt;br&gt;すべてのガイドを削除します。</translation>
    </message>
</context>
</TS>
