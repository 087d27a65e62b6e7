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
</TS>
