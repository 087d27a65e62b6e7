<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
<context>
    <name>BlurTools</name>
    <message>
        <source>Red Pen</source>
        <translation>赤ペン</translation>
    </message>
    <message>
        <source>Blue Pen</source>
        <translation>青ペン</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>消しゴム</translation>
    </message>
    <message>
        <source>btnRedPen_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;赤ペン&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;ぼかしを適用する場所を赤で塗ります</translation>
    </message>
    <message>
        <source>btnBluePen_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;青ペン&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;画像をシャープなまま残す場所を青で塗ります</translation>
    </message>
    <message>
        <source>btnEraser_HINT</source>
        <translation>描いたストロークを消します</translation>
    </message>
</context>
<context>
    <name>Brushes</name>
    <message>
        <source>Hardness, %</source>
        <comment>HistoryBrush</comment>
        <translation>硬さ, %</translation>
    </message>
    <message>
        <source>All_HINT_Hardness</source>
        <comment>HistoryBrush</comment>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;ブラシの縁のシャープさ。&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>Strength, %</source>
        <comment>Common</comment>
        <translation>強さ, %</translation>
    </message>
    <message>
        <source>HistoryBrush_HINT_Strength</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;履歴ブラシの各ストロークで元画像をどれだけ戻すか。&lt;/FONT&gt;</translation>
    </message>
</context>
<context>
    <name>CTX:PresetsLumidor</name>
    <message>
        <source>Default</source>
        <translation>デフォルト</translation>
    </message>
    <message>
        <source>3-Rays Bokeh</source>
        <translation>3本光線ボケ</translation>
    </message>
    <message>
        <source>Circle Bokeh</source>
        <translation>円形ボケ</translation>
    </message>
    <message>
        <source>Cross Bokeh</source>
        <translation>十字ボケ</translation>
    </message>
    <message>
        <source>Diamond Bokeh</source>
        <translation>ひし形ボケ</translation>
    </message>
    <message>
        <source>Hexagram Bokeh</source>
        <translation>六芒星ボケ</translation>
    </message>
    <message>
        <source>Light Pictures Bokeh 01</source>
        <translation>光の絵ボケ 01</translation>
    </message>
    <message>
        <source>Light Pictures Bokeh 02</source>
        <translation>光の絵ボケ 02</translation>
    </message>
    <message>
        <source>Light Pictures Bokeh 03</source>
        <translation>光の絵ボケ 03</translation>
    </message>
    <message>
        <source>Light Pictures Bokeh 04</source>
        <translation>光の絵ボケ 04</translation>
    </message>
    <message>
        <source>Pentagon Bokeh</source>
        <translation>五角形ボケ</translation>
    </message>
    <message>
        <source>Ring Bokeh</source>
        <translation>リングボケ</translation>
    </message>
    <message>
        <source>Rosette Bokeh</source>
        <translation>ロゼットボケ</translation>
    </message>
    <message>
        <source>Snowflake Bokeh</source>
        <translation>雪の結晶ボケ</translation>
    </message>
    <message>
        <source>Soft Bokeh</source>
        <translation>ソフトボケ</translation>
    </message>
    <message>
        <source>Square Bokeh</source>
        <translation>四角形ボケ</translation>
    </message>
    <message>
        <source>Starry Night Bokeh</source>
        <translation>星月夜ボケ</translation>
    </message>
    <message>
        <source>Strong Circle Bokeh</source>
        <translation>強い円形ボケ</translation>
    </message>
    <message>
        <source>Strong Penta Bokeh</source>
        <translation>強い五角形ボケ</translation>
    </message>
    <message>
        <source>Strong Star Bokeh</source>
        <translation>強い星形ボケ</translation>
    </message>
    <message>
        <source>Super Penta Bokeh</source>
        <translation>スーパー五角形ボケ</translation>
    </message>
    <message>
        <source>Super Star Bokeh</source>
        <translation>スーパー星形ボケ</translation>
    </message>
    <message>
        <source>Triangle Bokeh</source>
        <translation>三角形ボケ</translation>
    </message>
    <message>
        <source>Medium Blur</source>
        <translation>中程度のぼかし</translation>
    </message>
    <message>
        <source>Strong Blur</source>
        <translation>強いぼかし</translation>
    </message>
    <message>
        <source>Fantasy Bokeh</source>
        <translation>ファンタジーボケ</translation>
    </message>
    <message>
        <source>Festive Bokeh</source>
        <translation>お祝いボケ</translation>
    </message>
    <message>
        <source>Shield Bokeh</source>
        <translation>盾形ボケ</translation>
    </message>
    <message>
        <source>Soft Triangle Bokeh</source>
        <translation>ソフト三角形ボケ</translation>
    </message>
    <message>
        <source>Sparkling Bokeh</source>
        <translation>きらめくボケ</translation>
    </message>
    <message>
        <source>Star Bokeh</source>
        <translation>星形ボケ</translation>
    </message>
    <message>
        <source>Starlight Bokeh</source>
        <translation>星明かりボケ</translation>
    </message>
    <message>
        <source>Strong Diamond Bokeh</source>
        <translation>強いひし形ボケ</translation>
    </message>
    <message>
        <source>Windmill Bokeh</source>
        <translation>風車ボケ</translation>
    </message>
    <message>
        <source>X-Form Bokeh</source>
        <translation>X字形ボケ</translation>
    </message>
    <message>
        <source>Xmas Bokeh</source>
        <translation>クリスマスボケ</translation>
    </message>
    <message>
        <source>Dark Halo</source>
        <translation>ダークハロー</translation>
    </message>
    <message>
        <source>Echo</source>
        <translation>エコー</translation>
    </message>
    <message>
        <source>Rapid Motion</source>
        <translation>高速モーション</translation>
    </message>
    <message>
        <source>Space Flight</source>
        <translation>宇宙飛行</translation>
    </message>
    <message>
        <source>Twist</source>
        <translation>ツイスト</translation>
    </message>
    <message>
        <source>Whirl</source>
        <translation>渦巻き</translation>
    </message>
</context>
<context>
    <name>DocumentTools</name>
    <message>
        <source>HistoryBrush_HINT</source>
        <translation>結果の上に元の画像を塗り戻します</translation>
    </message>
</context>
<context>
    <name>Lumidor</name>
    <message>
        <source>erase all strokes</source>
        <translation type="vanished">すべてのストロークを消去</translation>
    </message>
    <message>
        <source>erase only red strokes</source>
        <translation type="vanished">赤いストロークのみ消去</translation>
    </message>
    <message>
        <source>erase only blue strokes</source>
        <translation type="vanished">青いストロークのみ消去</translation>
    </message>
    <message>
        <source>Lumidor image...</source>
        <translation>Lumidor で画像を処理しています...</translation>
    </message>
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
</context>
<context>
    <name>LumidorTools</name>
    <message>
        <source>No Effect Area</source>
        <translation>効果なし領域</translation>
    </message>
    <message>
        <source>Effect Area</source>
        <translation>効果領域</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>消しゴム</translation>
    </message>
    <message>
        <source>btnNoEffectArea_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;効果なし領域&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;画像をそのまま残す場所を赤で塗ります</translation>
    </message>
    <message>
        <source>btnEffectArea_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;効果領域&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;シャープ化を適用する場所を青で塗ります</translation>
    </message>
    <message>
        <source>btnEraser_HINT</source>
        <translation>描いたストロークを消します</translation>
    </message>
</context>
<context>
    <name>MacMenu</name>
    <message>
        <source>Run</source>
        <translation>実行</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>実行(&amp;R)</translation>
    </message>
</context>
<context>
    <name>OptionsUIClass</name>
    <message>
        <source>Preferences</source>
        <translation>環境設定</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>Interface Scale</source>
        <translation>インターフェースの拡大率</translation>
    </message>
    <message>
        <source>Interface Theme</source>
        <translation>インターフェースのテーマ</translation>
    </message>
    <message>
        <source>Initial Scale:</source>
        <translation>初期表示:</translation>
    </message>
    <message>
        <source>Fit to view</source>
        <translation>ウィンドウに合わせる</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>最近使ったファイル</translation>
    </message>
    <message>
        <source>Hints</source>
        <translation>ヒント</translation>
    </message>
    <message>
        <source>Lock the Control Panel</source>
        <translation>コントロールパネルを固定</translation>
    </message>
    <message>
        <source>Strokes:</source>
        <translation>ストローク:</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>不透明度</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>デフォルト</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Preview window size (pixels)</source>
        <translation>プレビューウィンドウのサイズ (ピクセル)</translation>
    </message>
    <message>
        <source>Under Settings Panel</source>
        <translation>設定パネルの下</translation>
    </message>
    <message>
        <source>Under Image Window</source>
        <translation>画像ウィンドウの下</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>非表示</translation>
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
    <name>PluginUI</name>
    <message>
        <source>Strokes</source>
        <translation>ストローク</translation>
    </message>
    <message>
        <source>Import Strokes</source>
        <translation>ストロークを読み込む</translation>
    </message>
    <message>
        <source>No strokes for saving</source>
        <translation>保存するストロークがありません</translation>
    </message>
    <message>
        <source>Export Strokes</source>
        <translation>ストロークを書き出す</translation>
    </message>
    <message>
        <source>History Brush need the full result, press Run button for get it</source>
        <translation>ヒストリーブラシには完全な結果が必要です。「実行」を押して結果を作成してください</translation>
    </message>
    <message>
        <source>startTEXT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;モードを選び、設定を調整して「実行」を押してください。OK で結果が画像に書き戻されます。&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>Error loading image data from host application</source>
        <translation>ホストアプリケーションから画像を読み込めませんでした</translation>
    </message>
    <message>
        <source>Error saving image data back to host application</source>
        <translation>画像をホストアプリケーションに書き戻せませんでした</translation>
    </message>
</context>
<context>
    <name>PluginUIClass</name>
    <message>
        <source>Import presets</source>
        <comment>TOOLTIP</comment>
        <translation>プリセットを読み込む</translation>
    </message>
    <message>
        <source>Export presets</source>
        <comment>TOOLTIP</comment>
        <translation>プリセットを書き出す</translation>
    </message>
    <message>
        <source>Lumidor</source>
        <translation>Lumidor</translation>
    </message>
    <message>
        <source>Tilt Shift</source>
        <translation>チルトシフト</translation>
    </message>
    <message>
        <source>Iris Blur</source>
        <translation>虹彩絞りぼかし</translation>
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
        <source>erase all strokes</source>
        <translation>すべてのストロークを消す</translation>
    </message>
    <message>
        <source>erase only red strokes</source>
        <translation>赤いストロークだけを消す</translation>
    </message>
    <message>
        <source>erase only blue strokes</source>
        <translation>青いストロークだけを消す</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>モード:</translation>
    </message>
    <message>
        <source>Defocus</source>
        <comment>page Focus</comment>
        <translation>ピンぼけ</translation>
    </message>
    <message>
        <source>Blur</source>
        <comment>page Focus</comment>
        <translation>ぼかし</translation>
    </message>
    <message>
        <source>Tool Option</source>
        <translation>ツールオプション</translation>
    </message>
    <message>
        <source>Pen Size</source>
        <translation>ペンサイズ</translation>
    </message>
    <message>
        <source>Pen Opacity</source>
        <translation>ペンの不透明度</translation>
    </message>
    <message>
        <source>Restore Original</source>
        <translation>元に戻す</translation>
    </message>
    <message>
        <source>Red Stroke Protect</source>
        <translation>赤いストロークを保護</translation>
    </message>
    <message>
        <source>Blue Stroke Protect</source>
        <translation>青いストロークを保護</translation>
    </message>
    <message>
        <source>Load strokes</source>
        <translation>ストロークを読み込む</translation>
    </message>
    <message>
        <source>Save strokes</source>
        <translation>ストロークを保存</translation>
    </message>
    <message>
        <source>Show / Hide selection</source>
        <translation>ストロークの表示/非表示</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>元に戻す</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>やり直し</translation>
    </message>
    <message>
        <source>ModeLumidor_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;ぼやけた写真のシャープさを取り戻します。&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>ModeTiltShift_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;ティルトレンズのように、シャープな帯の外をぼかします。&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>ModeIrisBlur_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;シャープな楕円の外をぼかします。&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>ModeMotionBlur_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;動くカメラのように直線方向にぼかします。&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>ModeRadialBlur_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;中心から放射状に、または中心の周りをぼかします。&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>読み込み</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>BTN_LOAD_PRESET_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;プリセットファイルからプリセットを読み込みます。&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_SAVE_PRESET_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;このモードのプリセットをファイルに書き出します。&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_STROKELOAD_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;ストロークファイルからストロークを読み込みます。&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_STROKESAVE_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;描いたストロークをストロークファイルに保存します。&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_STROKESHOW_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;画像上のストロークを表示または非表示にします。&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_UNDO_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;最後のストロークを取り消します。&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_REDO_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;最後に取り消したストロークをやり直します。&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>MAINVIEW_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;画像：ここにストロークを描くか、ドラッグして移動します。&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>ModeCombo_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;モードを選びます：ぼけ補正または4種類のぼかしのいずれか。&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>DefocusBlur_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;結果を混ぜる前に赤い領域をどれだけぼかすか。&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>toolPenSize_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;ブラシのサイズ（ピクセル）。&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>toolRestoreOriginal_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;ストロークの代わりに元の画像を描き戻します。&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>toolProtectRed_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;ブラシは赤いストロークに触れません。&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>toolProtectBlue_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;ブラシは青いストロークに触れません。&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>toolProtectMode_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;消しゴムが消すストローク。&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>Mode:</source>
        <comment>Protect mode to Eraser</comment>
        <translation>モード：</translation>
    </message>
    <message>
        <source>StrokeOpacity_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;ストロークが画像をどれだけ色付けするか。&lt;/FONT&gt;</translation>
    </message>
</context>
<context>
    <name>PresetBoxUIClass</name>
    <message>
        <source>Presets</source>
        <translation>プリセット</translation>
    </message>
    <message>
        <source>button preset list TEXT hint</source>
        <translation>保存済みのプリセットを選ぶと、その設定が適用されます</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>button save preset TEXT hint</source>
        <translation>現在の設定をプリセットとして保存します</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>button delete preset TEXT hint</source>
        <translation>選択したプリセットを削除します</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>button reset preset TEXT hint</source>
        <translation>選択したプリセットの設定に戻します</translation>
    </message>
    <message>
        <source>Reset to Default Settings</source>
        <translation>初期設定に戻す</translation>
    </message>
    <message>
        <source>Reset to Default Settings Hint</source>
        <translation>すべてのパラメーターを初期値に戻します</translation>
    </message>
</context>
<context>
    <name>PresetDlgClass</name>
    <message>
        <source>Import/Export</source>
        <translation>読み込み/書き出し</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>スタイル：</translation>
    </message>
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
    <message>
        <source>Lumidor preset</source>
        <translation>Lumidor プリセット</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>読み込む</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>書き出す</translation>
    </message>
</context>
<context>
    <name>ProductName</name>
    <message>
        <source>Lumidor AI</source>
        <translation>Lumidor AI</translation>
    </message>
    <message>
        <source>VELTRIN</source>
        <translation>VELTRIN</translation>
    </message>
</context>
<context>
    <name>UndoRedo</name>
    <message>
        <source>History Brush</source>
        <translation>ヒストリーブラシ</translation>
    </message>
</context>
<context>
    <name>Veltrin::DataView::Navigator</name>
    <message>
        <source>Navigator</source>
        <translation>ナビゲーター</translation>
    </message>
    <message>
        <source>NAVIGATOR_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;画像全体。枠をドラッグして表示を移動します。&lt;/FONT&gt;</translation>
    </message>
</context>
</TS>
