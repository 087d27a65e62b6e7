<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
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
