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
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;角度&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;水平から反時計回りに測った移動の方向（度）</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>距離</translation>
    </message>
    <message>
        <source>MotionDistance_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;距離&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;移動の長さ（ピクセル）</translation>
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
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;中心&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;画像の中心から画像の半分に対する割合で表したぼかしの中心</translation>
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
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;ズーム / 回転&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;ズームは放射線に沿って、回転は中心の周りの円に沿ってぼかします</translation>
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
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;量（明）&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;暗いピクセルが受けるぼかしの長さ</translation>
    </message>
    <message>
        <source>Amount Dark</source>
        <translation>量（暗）</translation>
    </message>
    <message>
        <source>RadialAmountDark_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;量（暗）&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;明るいピクセルが受けるぼかしの長さ</translation>
    </message>
</context>
<context>
    <name>CTX:PresetsLumidor</name>
    <message>
        <source>Default AI</source>
        <translation>標準 AI</translation>
    </message>
    <message>
        <source>Adjustment AI</source>
        <translation>補正 AI</translation>
    </message>
    <message>
        <source>Clarity AI</source>
        <translation>明瞭 AI</translation>
    </message>
    <message>
        <source>Dramatic</source>
        <translation>ドラマチック</translation>
    </message>
    <message>
        <source>Fix Extreme Blur AI</source>
        <translation>強いぼけ補正 AI</translation>
    </message>
    <message>
        <source>In Focus</source>
        <translation>ピント</translation>
    </message>
    <message>
        <source>Natural</source>
        <translation>ナチュラル</translation>
    </message>
    <message>
        <source>Lumidoring</source>
        <translation>Lumidoring</translation>
    </message>
    <message>
        <source>Sharpen AI</source>
        <translation>シャープ AI</translation>
    </message>
    <message>
        <source>Strong</source>
        <translation>強</translation>
    </message>
    <message>
        <source>Total Sharpen</source>
        <translation>最大シャープ</translation>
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
        <source>The neural network answered with non-finite values.</source>
        <translation>ニューラルネットワークが有限でない値を返しました。</translation>
    </message>
    <message>
        <source>The centre lies too far from the image: Radial Blur follows rays of at most %1 pixels.</source>
        <translation>中心が画像から離れすぎています。ぼかし（放射状）がたどる光線は最大 %1 ピクセルです。</translation>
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
    <message>
        <source>Not applicable to the mask</source>
        <translation>マスクには適用できません</translation>
    </message>
    <message>
        <source>Not applicable to current channel set</source>
        <translation>現在のチャンネルには適用できません</translation>
    </message>
    <message>
        <source>Iris Blur</source>
        <translation>虹彩ぼかし</translation>
    </message>
    <message>
        <source>Tilt Shift</source>
        <translation>チルトシフト</translation>
    </message>
</context>
<context>
    <name>DocumentTools</name>
    <message>
        <source>HandTool_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;手のひらツール&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;表示を移動します。ダブルクリックで画像を全体表示します</translation>
    </message>
    <message>
        <source>ZoomTool_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;ズームツール&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;表示を拡大します。Alt で縮小、ダブルクリックで元に戻します</translation>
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
    <message>
        <source>Preview</source>
        <translation>プレビュー</translation>
    </message>
    <message>
        <source>Fast preview</source>
        <translation>高速プレビュー</translation>
    </message>
    <message>
        <source>BlurLensFastPreview_HINT</source>
        <translation>表示倍率で計算したぼかしを表示します。縮小表示では高速です</translation>
    </message>
    <message>
        <source>Full size</source>
        <translation>フルサイズ</translation>
    </message>
    <message>
        <source>BlurLensFullSize_HINT</source>
        <translation>画像のすべてのピクセルで計算したぼかしを、結果と同じに表示します</translation>
    </message>
    <message>
        <source>BlurLensRadius_HINT</source>
        <translation>ぼかしが最大になる位置でのぼかし半径（ピクセル）</translation>
    </message>
    <message>
        <source>Bokeh</source>
        <translation>ボケ</translation>
    </message>
    <message>
        <source>BlurLensShape_HINT</source>
        <translation>ぼけた光の形：クリックして円または多角形を選びます</translation>
    </message>
    <message>
        <source>Creamy</source>
        <translation>柔らかさ</translation>
    </message>
    <message>
        <source>BlurLensCreamy_HINT</source>
        <translation>0より大きいとボケの縁が柔らかく、0より小さいと明るい縁取りになります</translation>
    </message>
    <message>
        <source>Blade Curvature</source>
        <translation>羽根の曲率</translation>
    </message>
    <message>
        <source>BlurLensBladeCurvature_HINT</source>
        <translation>多角形の辺を外側（0より大）または内側の星形（0より小）に曲げます</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>角度</translation>
    </message>
    <message>
        <source>BlurLensAngle_HINT</source>
        <translation>多角形を回転します（度）</translation>
    </message>
    <message>
        <source>Light Spots</source>
        <translation>光の点</translation>
    </message>
    <message>
        <source>Light Bokeh</source>
        <translation>光のボケ</translation>
    </message>
    <message>
        <source>BlurLensLightBokeh_HINT</source>
        <translation>画像の明るい部分がぼかしの中でどれだけ輝くか。0で光の点をオフにします</translation>
    </message>
    <message>
        <source>Bokeh Color</source>
        <translation>ボケの色</translation>
    </message>
    <message>
        <source>BlurLensBokehColor_HINT</source>
        <translation>光の点の色を強めます</translation>
    </message>
    <message>
        <source>Light Range</source>
        <translation>光の範囲</translation>
    </message>
    <message>
        <source>BlurLensLightRange_HINT</source>
        <translation>光の点になるピクセルの明るさの範囲（0～255）</translation>
    </message>
</context>
<context>
    <name>Lumidor</name>
    <message>
        <source>Applying Tilt Shift to image...</source>
        <translation type="vanished">画像にチルトシフトを適用しています...</translation>
    </message>
    <message>
        <source>Applying Iris Blur to image...</source>
        <translation type="vanished">画像に虹彩絞りぼかしを適用しています...</translation>
    </message>
    <message>
        <source>Applying Motion Blur to image...</source>
        <translation type="vanished">画像にぼかし（移動）を適用しています...</translation>
    </message>
    <message>
        <source>Applying Radial Blur to image...</source>
        <translation type="vanished">画像にぼかし（放射状）を適用しています...</translation>
    </message>
    <message>
        <source>Lumidor image...</source>
        <translation type="vanished">Lumidor で画像を処理しています...</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>プリセット</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>Focus</source>
        <comment>groupbox</comment>
        <translation>ピント補正</translation>
    </message>
    <message>
        <source>Lumidor AI</source>
        <translation>ブレ補正 AI</translation>
    </message>
    <message>
        <source>Blur Sigma AI</source>
        <comment>page Focus</comment>
        <translation>アーティファクト除去</translation>
    </message>
    <message>
        <source>Levels Deblur</source>
        <comment>page Focus</comment>
        <translation>ピント</translation>
    </message>
    <message>
        <source>Traditional alghorithm</source>
        <translation>画像のシャープ化</translation>
    </message>
    <message>
        <source>Smoothing</source>
        <comment>page Focus</comment>
        <translation>スムージング</translation>
    </message>
    <message>
        <source>Color Blur</source>
        <comment>page Focus</comment>
        <translation>カラーぼかし</translation>
    </message>
    <message>
        <source>Level of Detail</source>
        <comment>page Focus</comment>
        <translation>ディテール</translation>
    </message>
    <message>
        <source>Sharpness</source>
        <comment>page Focus</comment>
        <translation>シャープネス</translation>
    </message>
    <message>
        <source>Remove Noise</source>
        <translation>ノイズ除去</translation>
    </message>
    <message>
        <source>Blending</source>
        <comment>page Focus</comment>
        <translation>ブレンド</translation>
    </message>
    <message>
        <source>Darken</source>
        <comment>page Focus</comment>
        <translation>暗く</translation>
    </message>
    <message>
        <source>Lighten</source>
        <comment>page Focus</comment>
        <translation>明るく</translation>
    </message>
    <message>
        <source>Reset to Default Settings</source>
        <translation>初期設定に戻す</translation>
    </message>
    <message>
        <source>Preview window size (pixels)</source>
        <translation>プレビューのサイズ (ピクセル)</translation>
    </message>
    <message>
        <source>button preset list TEXT hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;プリセット一覧&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;&lt;b&gt;プリセット&lt;/b&gt;欄にお気に入りの設定を保存して後で使えます。起動時には前回の設定が使われます。</translation>
    </message>
    <message>
        <source>button save preset TEXT hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;プリセットの保存&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;現在の設定をプリセットとして保存します。&lt;br&gt;&lt;b&gt;プリセット&lt;/b&gt;欄に名前を入力して&lt;b&gt;保存&lt;/b&gt;を押します。</translation>
    </message>
    <message>
        <source>button delete preset TEXT hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;プリセットの削除&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;選択したプリセットを削除します。</translation>
    </message>
    <message>
        <source>button reset preset TEXT hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;プリセットのリセット&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;現在のプリセットの値に戻します。</translation>
    </message>
    <message>
        <source>Lumidor AI_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;ブレ補正 AI&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;学習済みニューラルネットワークでぼけた画像を補正します。カメラや被写体の動きによるブレに特に有効です。</translation>
    </message>
    <message>
        <source>Bliur Sigma AI_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;アーティファクト除去&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;アーティファクトや存在しないディテールを減らします。値を上げると結果がぼやけることがあります。</translation>
    </message>
    <message>
        <source>Levels Deblur_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;ピント&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;ぼけを除去しシャープさを高めます。ブレが強いほど値を大きくします。</translation>
    </message>
    <message>
        <source>Traditional alghorithm_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;画像のシャープ化&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;さまざまなシャープさとぼけを調整し、写真のピントを効果的に合わせます。</translation>
    </message>
    <message>
        <source>Smoothing_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;スムージング&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;滑らかさを設定します。値が大きいほど他のパラメーターの効果が強まります。</translation>
    </message>
    <message>
        <source>ColorBlur_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;カラーぼかし&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;色をそろえてフリンジやハローを取り除きます。スムージングと組み合わせると特に効果的です。</translation>
    </message>
    <message>
        <source>LevelOfDetail_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;ディテール&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;画像のディテールを強調します。値が大きいとノイズが出ることがあります。</translation>
    </message>
    <message>
        <source>Sharpness_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;シャープネス&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;シャープ効果の強さを変えます。</translation>
    </message>
    <message>
        <source>RemoveNoise_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;ノイズ除去&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;画像に現れる副作用 (ノイズ、粒状感、アーティファクト) を抑えます。</translation>
    </message>
    <message>
        <source>Darken_HINT</source>
        <comment>page Focus</comment>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;暗く&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;暗くする変化のうち結果に残す割合 (パーセント)。</translation>
    </message>
    <message>
        <source>Lighten_HINT</source>
        <comment>page Focus</comment>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;明るく&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;明るくする変化のうち結果に残す割合 (パーセント)。</translation>
    </message>
    <message>
        <source>Reset to Default Settings Hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;初期設定に戻す&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;初期設定に戻します。</translation>
    </message>
    <message>
        <source>Overwrite this preset?</source>
        <translation>このプリセットを上書きしますか?</translation>
    </message>
    <message>
        <source>Delete this preset?</source>
        <translation>このプリセットを削除しますか?</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
</context>
<context>
    <name>LumidorTools</name>
    <message>
        <source>Preview Box</source>
        <translation>プレビュー</translation>
    </message>
    <message>
        <source>btnPreviewBox_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;プレビュー&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;クイックプレビュー領域のオン/オフを切り替えます。枠をドラッグして写真のさまざまな部分を確認できます。サイズは&lt;b&gt;環境設定&lt;/b&gt;で変更します。</translation>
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
    <name>ShapesFS_UIClass</name>
    <message>
        <source>Shapes Layer Property</source>
        <translation>シェイプレイヤーのプロパティ</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>塗り</translation>
    </message>
    <message>
        <source>Stroke</source>
        <translation>線</translation>
    </message>
</context>
<context>
    <name>ShapesFillUIClass</name>
    <message>
        <source>Linear</source>
        <translation>線形</translation>
    </message>
    <message>
        <source>Radial</source>
        <translation>円形</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>角度</translation>
    </message>
    <message>
        <source>Reflected</source>
        <translation>反射</translation>
    </message>
    <message>
        <source>Diamond</source>
        <translation>菱形</translation>
    </message>
    <message>
        <source>No Fill</source>
        <translation>塗りなし</translation>
    </message>
    <message>
        <source>Solid Color</source>
        <translation>単色</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>グラデーション</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>カラー</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>不透明度</translation>
    </message>
    <message>
        <source>Font Color</source>
        <translation>フォントの色</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>現在の色。クリックするとカラーダイアログで別の色を選べます</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>反転</translation>
    </message>
    <message>
        <source>Align with Layer</source>
        <translation>レイヤーに整列</translation>
    </message>
    <message>
        <source>Dither</source>
        <translation>ディザ</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>比率</translation>
    </message>
    <message>
        <source>MotionAngle_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;角度&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;水平から反時計回りに測った移動の方向（度）</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>滑らかさ</translation>
    </message>
    <message>
        <source>Defaults</source>
        <translation>初期設定</translation>
    </message>
</context>
<context>
    <name>ShapesStrokeUIClass</name>
    <message>
        <source>Solid Line</source>
        <translation>実線</translation>
    </message>
    <message>
        <source>Dashed Line</source>
        <translation>破線</translation>
    </message>
    <message>
        <source>Dotted Line</source>
        <translation>点線</translation>
    </message>
    <message>
        <source>Dash-Dot Line</source>
        <translation>一点鎖線</translation>
    </message>
    <message>
        <source>Dash-Dot-Dot Line</source>
        <translation>二点鎖線</translation>
    </message>
    <message>
        <source>Flat Cap</source>
        <translation>平坦な線端</translation>
    </message>
    <message>
        <source>Square Cap</source>
        <translation>四角形の線端</translation>
    </message>
    <message>
        <source>Round Cap</source>
        <translation>丸型の線端</translation>
    </message>
    <message>
        <source>Miter Join</source>
        <translation>マイター結合</translation>
    </message>
    <message>
        <source>Bevel Join</source>
        <translation>ベベル結合</translation>
    </message>
    <message>
        <source>Round Join</source>
        <translation>ラウンド結合</translation>
    </message>
    <message>
        <source>No Stroke</source>
        <translation>線なし</translation>
    </message>
    <message>
        <source>Solid Color</source>
        <translation>単色</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>カラー</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>不透明度</translation>
    </message>
    <message>
        <source>Font Color</source>
        <translation>フォントの色</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>現在の色。クリックするとカラーダイアログで別の色を選べます</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>幅</translation>
    </message>
    <message>
        <source>Defaults</source>
        <translation>初期設定</translation>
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
    <name>TiltShiftTools</name>
    <message>
        <source>Markup</source>
        <translation>マークアップ</translation>
    </message>
    <message>
        <source>btnMarkup_HINT</source>
        <translation>画像上にシャープな領域を配置します。線とハンドルをドラッグし、右クリックで半径を設定します</translation>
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
    <message>
        <source>Lumidor</source>
        <translation>Lumidor AI</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>結果</translation>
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
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;&lt;b&gt;ガイド&lt;/b&gt;&lt;/font&gt;&lt;br&gt;&lt;br&gt;&lt;b&gt;ガイド&lt;/b&gt;ダイアログを開き、ガイドの作成や位置の変更を行います。</translation>
    </message>
    <message>
        <source>GuidelineDelete_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;&lt;b&gt;ガイドを削除&lt;/b&gt;&lt;/font&gt;&lt;br&gt;&lt;br&gt;選択したガイドを削除します。</translation>
    </message>
    <message>
        <source>LockGuidelines_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;&lt;b&gt;ガイドをロック&lt;/b&gt;&lt;/font&gt;&lt;br&gt;&lt;br&gt;ガイドをロックして誤って動かさないようにします。</translation>
    </message>
    <message>
        <source>ClearGuidelines_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;&lt;b&gt;ガイドを消去&lt;/b&gt;&lt;/font&gt;&lt;br&gt;&lt;br&gt;すべてのガイドを削除します。</translation>
    </message>
</context>
</TS>
