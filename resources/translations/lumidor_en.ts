<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>BlurTools</name>
    <message>
        <source>Red Pen</source>
        <translation>Red Pen</translation>
    </message>
    <message>
        <source>Blue Pen</source>
        <translation>Blue Pen</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Eraser</translation>
    </message>
    <message>
        <source>btnRedPen_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Red Pen&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Paint red strokes where the blur applies.</translation>
    </message>
    <message>
        <source>btnBluePen_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Blue Pen&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Paint blue strokes where the image stays sharp, as it is.</translation>
    </message>
    <message>
        <source>btnEraser_HINT</source>
        <translation>Erase painted strokes</translation>
    </message>
</context>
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
    <name>CTX:PresetsLumidor</name>
    <message>
        <source>Default</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>3-Rays Bokeh</source>
        <translation>3-Rays Bokeh</translation>
    </message>
    <message>
        <source>Circle Bokeh</source>
        <translation>Circle Bokeh</translation>
    </message>
    <message>
        <source>Cross Bokeh</source>
        <translation>Cross Bokeh</translation>
    </message>
    <message>
        <source>Diamond Bokeh</source>
        <translation>Diamond Bokeh</translation>
    </message>
    <message>
        <source>Hexagram Bokeh</source>
        <translation>Hexagram Bokeh</translation>
    </message>
    <message>
        <source>Light Pictures Bokeh 01</source>
        <translation>Light Pictures Bokeh 01</translation>
    </message>
    <message>
        <source>Light Pictures Bokeh 02</source>
        <translation>Light Pictures Bokeh 02</translation>
    </message>
    <message>
        <source>Light Pictures Bokeh 03</source>
        <translation>Light Pictures Bokeh 03</translation>
    </message>
    <message>
        <source>Light Pictures Bokeh 04</source>
        <translation>Light Pictures Bokeh 04</translation>
    </message>
    <message>
        <source>Pentagon Bokeh</source>
        <translation>Pentagon Bokeh</translation>
    </message>
    <message>
        <source>Ring Bokeh</source>
        <translation>Ring Bokeh</translation>
    </message>
    <message>
        <source>Rosette Bokeh</source>
        <translation>Rosette Bokeh</translation>
    </message>
    <message>
        <source>Snowflake Bokeh</source>
        <translation>Snowflake Bokeh</translation>
    </message>
    <message>
        <source>Soft Bokeh</source>
        <translation>Soft Bokeh</translation>
    </message>
    <message>
        <source>Square Bokeh</source>
        <translation>Square Bokeh</translation>
    </message>
    <message>
        <source>Starry Night Bokeh</source>
        <translation>Starry Night Bokeh</translation>
    </message>
    <message>
        <source>Strong Circle Bokeh</source>
        <translation>Strong Circle Bokeh</translation>
    </message>
    <message>
        <source>Strong Penta Bokeh</source>
        <translation>Strong Penta Bokeh</translation>
    </message>
    <message>
        <source>Strong Star Bokeh</source>
        <translation>Strong Star Bokeh</translation>
    </message>
    <message>
        <source>Super Penta Bokeh</source>
        <translation>Super Penta Bokeh</translation>
    </message>
    <message>
        <source>Super Star Bokeh</source>
        <translation>Super Star Bokeh</translation>
    </message>
    <message>
        <source>Triangle Bokeh</source>
        <translation>Triangle Bokeh</translation>
    </message>
    <message>
        <source>Medium Blur</source>
        <translation>Medium Blur</translation>
    </message>
    <message>
        <source>Strong Blur</source>
        <translation>Strong Blur</translation>
    </message>
    <message>
        <source>Fantasy Bokeh</source>
        <translation>Fantasy Bokeh</translation>
    </message>
    <message>
        <source>Festive Bokeh</source>
        <translation>Festive Bokeh</translation>
    </message>
    <message>
        <source>Shield Bokeh</source>
        <translation>Shield Bokeh</translation>
    </message>
    <message>
        <source>Soft Triangle Bokeh</source>
        <translation>Soft Triangle Bokeh</translation>
    </message>
    <message>
        <source>Sparkling Bokeh</source>
        <translation>Sparkling Bokeh</translation>
    </message>
    <message>
        <source>Star Bokeh</source>
        <translation>Star Bokeh</translation>
    </message>
    <message>
        <source>Starlight Bokeh</source>
        <translation>Starlight Bokeh</translation>
    </message>
    <message>
        <source>Strong Diamond Bokeh</source>
        <translation>Strong Diamond Bokeh</translation>
    </message>
    <message>
        <source>Windmill Bokeh</source>
        <translation>Windmill Bokeh</translation>
    </message>
    <message>
        <source>X-Form Bokeh</source>
        <translation>X-Form Bokeh</translation>
    </message>
    <message>
        <source>Xmas Bokeh</source>
        <translation>Xmas Bokeh</translation>
    </message>
    <message>
        <source>Dark Halo</source>
        <translation>Dark Halo</translation>
    </message>
    <message>
        <source>Echo</source>
        <translation>Echo</translation>
    </message>
    <message>
        <source>Rapid Motion</source>
        <translation>Rapid Motion</translation>
    </message>
    <message>
        <source>Space Flight</source>
        <translation>Space Flight</translation>
    </message>
    <message>
        <source>Twist</source>
        <translation>Twist</translation>
    </message>
    <message>
        <source>Whirl</source>
        <translation>Whirl</translation>
    </message>
</context>
<context>
    <name>DocumentTools</name>
    <message>
        <source>HistoryBrush_HINT</source>
        <translation>Paint the original image back over the result</translation>
    </message>
</context>
<context>
    <name>Lumidor</name>
    <message>
        <source>erase all strokes</source>
        <translation type="vanished">erase all strokes</translation>
    </message>
    <message>
        <source>erase only red strokes</source>
        <translation type="vanished">erase only red strokes</translation>
    </message>
    <message>
        <source>erase only blue strokes</source>
        <translation type="vanished">erase only blue strokes</translation>
    </message>
    <message>
        <source>Lumidor image...</source>
        <translation>Image Processing (Lumidor AI mode)...</translation>
    </message>
    <message>
        <source>Applying Tilt Shift to image...</source>
        <translation>Image Processing (Tilt-Shift mode)...</translation>
    </message>
    <message>
        <source>Applying Iris Blur to image...</source>
        <translation>Image Processing (Iris Blur mode)...</translation>
    </message>
    <message>
        <source>Applying Motion Blur to image...</source>
        <translation>Image Processing (Motion Blur mode)...</translation>
    </message>
    <message>
        <source>Applying Radial Blur to image...</source>
        <translation>Image Processing (Radial Blur mode)...</translation>
    </message>
</context>
<context>
    <name>LumidorTools</name>
    <message>
        <source>No Effect Area</source>
        <translation>No Effect Area</translation>
    </message>
    <message>
        <source>Effect Area</source>
        <translation>Effect Area</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Eraser</translation>
    </message>
    <message>
        <source>btnNoEffectArea_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;No Effect Area&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Paint red strokes where the image stays as it is, unsharpened.</translation>
    </message>
    <message>
        <source>btnEffectArea_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Effect Area&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Paint blue strokes where the sharpening applies.</translation>
    </message>
    <message>
        <source>btnEraser_HINT</source>
        <translation>Erase painted strokes</translation>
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
    <name>OptionsUIClass</name>
    <message>
        <source>Preferences</source>
        <translation>Preferences</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Interface Scale</source>
        <translation>Interface Scale</translation>
    </message>
    <message>
        <source>Interface Theme</source>
        <translation>Interface Theme</translation>
    </message>
    <message>
        <source>Initial Scale:</source>
        <translation>Initial Scale:</translation>
    </message>
    <message>
        <source>Fit to view</source>
        <translation>Fit to view</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>Recent Files</translation>
    </message>
    <message>
        <source>Hints</source>
        <translation>Hints</translation>
    </message>
    <message>
        <source>Lock the Control Panel</source>
        <translation>Lock the Control Panel</translation>
    </message>
    <message>
        <source>Strokes:</source>
        <translation>Strokes:</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacity</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Preview window size (pixels)</source>
        <translation>Preview window size (pixels)</translation>
    </message>
    <message>
        <source>Under Settings Panel</source>
        <translation>Under Settings Panel</translation>
    </message>
    <message>
        <source>Under Image Window</source>
        <translation>Under Image Window</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Hide</translation>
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
        <source>Strokes</source>
        <translation>Strokes</translation>
    </message>
    <message>
        <source>Import Strokes</source>
        <translation>Import Strokes</translation>
    </message>
    <message>
        <source>No strokes for saving</source>
        <translation>No strokes for saving</translation>
    </message>
    <message>
        <source>Export Strokes</source>
        <translation>Export Strokes</translation>
    </message>
    <message>
        <source>History Brush need the full result, press Run button for get it</source>
        <translation>History Brush need the full result, press Run button for get it</translation>
    </message>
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
    <message>
        <source>Mode:</source>
        <translation>Mode:</translation>
    </message>
    <message>
        <source>Defocus</source>
        <comment>page Focus</comment>
        <translation>Defocus</translation>
    </message>
    <message>
        <source>Blur</source>
        <comment>page Focus</comment>
        <translation>Blur</translation>
    </message>
    <message>
        <source>Tool Option</source>
        <translation>Tool Options</translation>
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
        <translation>Restore Original</translation>
    </message>
    <message>
        <source>Red Stroke Protect</source>
        <translation>Protect Red Strokes</translation>
    </message>
    <message>
        <source>Blue Stroke Protect</source>
        <translation>Protect Blue Strokes</translation>
    </message>
    <message>
        <source>Load strokes</source>
        <translation>Load Strokes</translation>
    </message>
    <message>
        <source>Save strokes</source>
        <translation>Save Strokes</translation>
    </message>
    <message>
        <source>Show / Hide selection</source>
        <translation>Show / Hide Strokes</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Redo</translation>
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
    <message>
        <source>Load</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>BTN_LOAD_PRESET_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Imports presets from a preset file.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_SAVE_PRESET_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Exports your presets of this mode to a preset file.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_STROKELOAD_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Loads strokes from a stroke file.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_STROKESAVE_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Saves the painted strokes to a stroke file.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_STROKESHOW_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Shows or hides the strokes over the image.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_UNDO_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Undoes the last stroke.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_REDO_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Redoes the stroke undone last.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>MAINVIEW_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;The image: paint strokes here, or drag to move it.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>ModeCombo_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Chooses the mode: deblur or one of the four blurs.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>DefocusBlur_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;How strongly the red areas are blurred before the result is mixed in.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>toolPenSize_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;The size of the brush in pixels.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>toolRestoreOriginal_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Paints the original image back instead of strokes.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>toolProtectRed_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;The brush leaves red strokes alone.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>toolProtectBlue_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;The brush leaves blue strokes alone.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>toolProtectMode_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Which strokes the eraser removes.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>Mode:</source>
        <comment>Protect mode to Eraser</comment>
        <translation>Mode:</translation>
    </message>
    <message>
        <source>StrokeOpacity_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;How strongly the strokes tint the image.&lt;/FONT&gt;</translation>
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
    <name>UndoRedo</name>
    <message>
        <source>History Brush</source>
        <translation>History Brush</translation>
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
