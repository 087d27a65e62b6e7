<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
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
</TS>
