<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>Brushes</name>
    <message>
        <source>Hardness, %</source>
        <comment>HistoryBrush</comment>
        <translation>Hardness, %</translation>
    </message>
    <message>
        <source>All_HINT_Hardness</source>
        <comment>HistoryBrush</comment>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;How sharp the edge of the brush is.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>Strength, %</source>
        <comment>Common</comment>
        <translation>Strength, %</translation>
    </message>
    <message>
        <source>HistoryBrush_HINT_Strength</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;How much of the original each stroke of the history brush brings back.&lt;/FONT&gt;</translation>
    </message>
</context>
<context>
    <name>Lumidor</name>
    <message>
        <source>erase all strokes</source>
        <translation>erase all strokes</translation>
    </message>
    <message>
        <source>erase only red strokes</source>
        <translation>erase only red strokes</translation>
    </message>
    <message>
        <source>erase only blue strokes</source>
        <translation>erase only blue strokes</translation>
    </message>
</context>
<context>
    <name>MacMenu</name>
    <message>
        <source>Run</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Run</translation>
    </message>
</context>
<context>
    <name>PluginErrorMessage</name>
    <message>
        <source>Installation</source>
        <translation>Installation</translation>
    </message>
    <message>
        <source>Please drag this file into the Plugins folder of Photoshop or Photoshop Elements.</source>
        <translation>Please drag this file into the Plugins folder of Photoshop or Photoshop Elements.</translation>
    </message>
</context>
<context>
    <name>PluginUI</name>
    <message>
        <source>startTEXT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Choose a mode, adjust its settings and press Run; OK writes the result back to your image.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>Error loading image data from host application</source>
        <translation>Error loading image data from host application</translation>
    </message>
    <message>
        <source>Error saving image data back to host application</source>
        <translation>Error saving image data back to host application</translation>
    </message>
</context>
<context>
    <name>PluginUIClass</name>
    <message>
        <source>Import presets</source>
        <comment>TOOLTIP</comment>
        <translation>Import Presets</translation>
    </message>
    <message>
        <source>Export presets</source>
        <comment>TOOLTIP</comment>
        <translation>Export Presets</translation>
    </message>
    <message>
        <source>Lumidor</source>
        <translation>Lumidor</translation>
    </message>
    <message>
        <source>Tilt Shift</source>
        <translation>Tilt Shift</translation>
    </message>
    <message>
        <source>Iris Blur</source>
        <translation>Iris Blur</translation>
    </message>
    <message>
        <source>Motion Blur</source>
        <translation>Motion Blur</translation>
    </message>
    <message>
        <source>Radial Blur</source>
        <translation>Radial Blur</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation type="vanished">Mode:</translation>
    </message>
    <message>
        <source>Defocus</source>
        <comment>page Focus</comment>
        <translation type="vanished">Defocus</translation>
    </message>
    <message>
        <source>Blur</source>
        <comment>page Focus</comment>
        <translation>Blur</translation>
    </message>
    <message>
        <source>Tool Option</source>
        <translation type="vanished">Tool Options</translation>
    </message>
    <message>
        <source>Pen Size</source>
        <translation>Pen Size</translation>
    </message>
    <message>
        <source>Pen Opacity</source>
        <translation>Pen Opacity</translation>
    </message>
    <message>
        <source>Restore Original</source>
        <translation type="vanished">Restore Original</translation>
    </message>
    <message>
        <source>Red Stroke Protect</source>
        <translation type="vanished">Protect Red Strokes</translation>
    </message>
    <message>
        <source>Blue Stroke Protect</source>
        <translation type="vanished">Protect Blue Strokes</translation>
    </message>
    <message>
        <source>Load strokes</source>
        <translation type="vanished">Load Strokes</translation>
    </message>
    <message>
        <source>Save strokes</source>
        <translation type="vanished">Save Strokes</translation>
    </message>
    <message>
        <source>Show / Hide selection</source>
        <translation type="vanished">Show / Hide Strokes</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="vanished">Undo</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation type="vanished">Redo</translation>
    </message>
    <message>
        <source>ModeLumidor_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Restores sharpness to a blurred photo.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>ModeTiltShift_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Blurs outside a sharp band, as from a tilted lens.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>ModeIrisBlur_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Blurs outside a sharp ellipse.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>ModeMotionBlur_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Blurs along a straight line, as from a moving camera.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>ModeRadialBlur_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Blurs along rays from a centre or around it.&lt;/FONT&gt;</translation>
    </message>
</context>
<context>
    <name>PresetBoxUIClass</name>
    <message>
        <source>Presets</source>
        <translation>Presets</translation>
    </message>
    <message>
        <source>button preset list TEXT hint</source>
        <translation>Choose a saved preset to apply its settings</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>button save preset TEXT hint</source>
        <translation>Saves the current settings as a preset</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>button delete preset TEXT hint</source>
        <translation>Deletes the selected preset</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>button reset preset TEXT hint</source>
        <translation>Restores the settings of the selected preset</translation>
    </message>
    <message>
        <source>Reset to Default Settings</source>
        <translation>Reset to Default Settings</translation>
    </message>
    <message>
        <source>Reset to Default Settings Hint</source>
        <translation>Sets all parameters back to their default values</translation>
    </message>
</context>
<context>
    <name>PresetDlgClass</name>
    <message>
        <source>Import/Export</source>
        <translation>Import/Export</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>Style:</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Delete all before import</source>
        <translation>Delete All Before Import</translation>
    </message>
    <message>
        <source>If preset name already used, then</source>
        <translation>If the preset name is already used:</translation>
    </message>
    <message>
        <source>Rename And Add</source>
        <translation>Rename and Add</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Lumidor preset</source>
        <translation>Lumidor preset</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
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
    <name>Veltrin::DataView::Navigator</name>
    <message>
        <source>Navigator</source>
        <translation>Navigator</translation>
    </message>
    <message>
        <source>NAVIGATOR_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;The whole image; drag the frame to move the view.&lt;/FONT&gt;</translation>
    </message>
</context>
</TS>
