<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>CTX:PresetsLumidor</name>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>3-Rays Bokeh</source>
        <translation>3-Strahlen-Bokeh</translation>
    </message>
    <message>
        <source>Circle Bokeh</source>
        <translation>Kreis-Bokeh</translation>
    </message>
    <message>
        <source>Cross Bokeh</source>
        <translation>Kreuz-Bokeh</translation>
    </message>
    <message>
        <source>Diamond Bokeh</source>
        <translation>Rauten-Bokeh</translation>
    </message>
    <message>
        <source>Hexagram Bokeh</source>
        <translation>Hexagramm-Bokeh</translation>
    </message>
    <message>
        <source>Light Pictures Bokeh 01</source>
        <translation>Lichtbilder-Bokeh 01</translation>
    </message>
    <message>
        <source>Light Pictures Bokeh 02</source>
        <translation>Lichtbilder-Bokeh 02</translation>
    </message>
    <message>
        <source>Light Pictures Bokeh 03</source>
        <translation>Lichtbilder-Bokeh 03</translation>
    </message>
    <message>
        <source>Light Pictures Bokeh 04</source>
        <translation>Lichtbilder-Bokeh 04</translation>
    </message>
    <message>
        <source>Pentagon Bokeh</source>
        <translation>Fünfeck-Bokeh</translation>
    </message>
    <message>
        <source>Ring Bokeh</source>
        <translation>Ring-Bokeh</translation>
    </message>
    <message>
        <source>Rosette Bokeh</source>
        <translation>Rosetten-Bokeh</translation>
    </message>
    <message>
        <source>Snowflake Bokeh</source>
        <translation>Schneeflocken-Bokeh</translation>
    </message>
    <message>
        <source>Soft Bokeh</source>
        <translation>Weiches Bokeh</translation>
    </message>
    <message>
        <source>Square Bokeh</source>
        <translation>Quadrat-Bokeh</translation>
    </message>
    <message>
        <source>Starry Night Bokeh</source>
        <translation>Sternennacht-Bokeh</translation>
    </message>
    <message>
        <source>Strong Circle Bokeh</source>
        <translation>Starkes Kreis-Bokeh</translation>
    </message>
    <message>
        <source>Strong Penta Bokeh</source>
        <translation>Starkes Fünfeck-Bokeh</translation>
    </message>
    <message>
        <source>Strong Star Bokeh</source>
        <translation>Starkes Stern-Bokeh</translation>
    </message>
    <message>
        <source>Super Penta Bokeh</source>
        <translation>Super-Fünfeck-Bokeh</translation>
    </message>
    <message>
        <source>Super Star Bokeh</source>
        <translation>Super-Stern-Bokeh</translation>
    </message>
    <message>
        <source>Triangle Bokeh</source>
        <translation>Dreieck-Bokeh</translation>
    </message>
    <message>
        <source>Medium Blur</source>
        <translation>Mittlere Unschärfe</translation>
    </message>
    <message>
        <source>Strong Blur</source>
        <translation>Starke Unschärfe</translation>
    </message>
    <message>
        <source>Fantasy Bokeh</source>
        <translation>Fantasie-Bokeh</translation>
    </message>
    <message>
        <source>Festive Bokeh</source>
        <translation>Festliches Bokeh</translation>
    </message>
    <message>
        <source>Shield Bokeh</source>
        <translation>Schild-Bokeh</translation>
    </message>
    <message>
        <source>Soft Triangle Bokeh</source>
        <translation>Weiches Dreieck-Bokeh</translation>
    </message>
    <message>
        <source>Sparkling Bokeh</source>
        <translation>Funkelndes Bokeh</translation>
    </message>
    <message>
        <source>Star Bokeh</source>
        <translation>Stern-Bokeh</translation>
    </message>
    <message>
        <source>Starlight Bokeh</source>
        <translation>Sternenlicht-Bokeh</translation>
    </message>
    <message>
        <source>Strong Diamond Bokeh</source>
        <translation>Starkes Rauten-Bokeh</translation>
    </message>
    <message>
        <source>Windmill Bokeh</source>
        <translation>Windmühlen-Bokeh</translation>
    </message>
    <message>
        <source>X-Form Bokeh</source>
        <translation>X-Form-Bokeh</translation>
    </message>
    <message>
        <source>Xmas Bokeh</source>
        <translation>Weihnachts-Bokeh</translation>
    </message>
    <message>
        <source>Dark Halo</source>
        <translation>Dunkler Halo</translation>
    </message>
    <message>
        <source>Echo</source>
        <translation>Echo</translation>
    </message>
    <message>
        <source>Rapid Motion</source>
        <translation>Schnelle Bewegung</translation>
    </message>
    <message>
        <source>Space Flight</source>
        <translation>Raumflug</translation>
    </message>
    <message>
        <source>Twist</source>
        <translation>Drehung</translation>
    </message>
    <message>
        <source>Whirl</source>
        <translation>Wirbel</translation>
    </message>
</context>
<context>
    <name>MacMenu</name>
    <message>
        <source>Run</source>
        <translation>Ausführen</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Ausführen</translation>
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
        <translation>Bitte ziehen Sie diese Datei in den Ordner „Plug-ins“ von Photoshop oder Photoshop Elements.</translation>
    </message>
</context>
<context>
    <name>PluginUIClass</name>
    <message>
        <source>Import presets</source>
        <comment>TOOLTIP</comment>
        <translation>Vorgaben importieren</translation>
    </message>
    <message>
        <source>Export presets</source>
        <comment>TOOLTIP</comment>
        <translation>Vorgaben exportieren</translation>
    </message>
    <message>
        <source>Lumidor</source>
        <translation>Lumidor</translation>
    </message>
    <message>
        <source>Tilt Shift</source>
        <translation>Tilt-Shift</translation>
    </message>
    <message>
        <source>Iris Blur</source>
        <translation>Iris-Weichzeichnung</translation>
    </message>
    <message>
        <source>Motion Blur</source>
        <translation>Bewegungsunschärfe</translation>
    </message>
    <message>
        <source>Radial Blur</source>
        <translation>Radialer Weichzeichner</translation>
    </message>
</context>
<context>
    <name>PresetBoxUIClass</name>
    <message>
        <source>Presets</source>
        <translation>Vorgaben</translation>
    </message>
    <message>
        <source>button preset list TEXT hint</source>
        <translation>Wählen Sie eine gespeicherte Vorgabe, um ihre Einstellungen zu übernehmen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>button save preset TEXT hint</source>
        <translation>Speichert die aktuellen Einstellungen als Vorgabe</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>button delete preset TEXT hint</source>
        <translation>Löscht die gewählte Vorgabe</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>button reset preset TEXT hint</source>
        <translation>Stellt die Einstellungen der gewählten Vorgabe wieder her</translation>
    </message>
    <message>
        <source>Reset to Default Settings</source>
        <translation>Auf Standardeinstellungen zurücksetzen</translation>
    </message>
    <message>
        <source>Reset to Default Settings Hint</source>
        <translation>Setzt alle Parameter auf ihre Standardwerte zurück</translation>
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
        <translation>Stil:</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>Delete all before import</source>
        <translation>Vor dem Import alle löschen</translation>
    </message>
    <message>
        <source>If preset name already used, then</source>
        <translation>Wenn der Vorgabename schon vergeben ist:</translation>
    </message>
    <message>
        <source>Rename And Add</source>
        <translation>Umbenennen und hinzufügen</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Lumidor preset</source>
        <translation>Lumidor-Vorgabe</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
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
