<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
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
</TS>
