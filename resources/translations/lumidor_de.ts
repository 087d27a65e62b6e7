<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>BlurTools</name>
    <message>
        <source>Red Pen</source>
        <translation>Roter Stift</translation>
    </message>
    <message>
        <source>Blue Pen</source>
        <translation>Blauer Stift</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Radierer</translation>
    </message>
    <message>
        <source>btnRedPen_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Roter Stift&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Rote Striche malen, wo die Unschärfe wirken soll</translation>
    </message>
    <message>
        <source>btnBluePen_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Blauer Stift&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Blaue Striche malen, wo das Bild scharf bleiben soll</translation>
    </message>
    <message>
        <source>btnEraser_HINT</source>
        <translation>Gemalte Striche entfernen</translation>
    </message>
</context>
<context>
    <name>Brushes</name>
    <message>
        <source>Hardness, %</source>
        <comment>HistoryBrush</comment>
        <translation>Härte, %</translation>
    </message>
    <message>
        <source>All_HINT_Hardness</source>
        <comment>HistoryBrush</comment>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Wie scharf der Rand des Pinsels ist.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>Strength, %</source>
        <comment>Common</comment>
        <translation>Stärke, %</translation>
    </message>
    <message>
        <source>HistoryBrush_HINT_Strength</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Wie viel vom Original jeder Strich des Protokollpinsels zurückbringt.&lt;/FONT&gt;</translation>
    </message>
</context>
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
    <name>DocumentTools</name>
    <message>
        <source>HistoryBrush_HINT</source>
        <translation>Das Originalbild über das Ergebnis zurückmalen</translation>
    </message>
</context>
<context>
    <name>Lumidor</name>
    <message>
        <source>erase all strokes</source>
        <translation type="vanished">alle Striche löschen</translation>
    </message>
    <message>
        <source>erase only red strokes</source>
        <translation type="vanished">nur rote Striche löschen</translation>
    </message>
    <message>
        <source>erase only blue strokes</source>
        <translation type="vanished">nur blaue Striche löschen</translation>
    </message>
    <message>
        <source>Lumidor image...</source>
        <translation>Bild wird mit Lumidor bearbeitet...</translation>
    </message>
    <message>
        <source>Applying Tilt Shift to image...</source>
        <translation>Tilt-Shift wird auf das Bild angewendet...</translation>
    </message>
    <message>
        <source>Applying Iris Blur to image...</source>
        <translation>Iris-Weichzeichnung wird auf das Bild angewendet...</translation>
    </message>
    <message>
        <source>Applying Motion Blur to image...</source>
        <translation>Bewegungsunschärfe wird auf das Bild angewendet...</translation>
    </message>
    <message>
        <source>Applying Radial Blur to image...</source>
        <translation>Radialer Weichzeichner wird auf das Bild angewendet...</translation>
    </message>
</context>
<context>
    <name>LumidorTools</name>
    <message>
        <source>No Effect Area</source>
        <translation>Bereich ohne Wirkung</translation>
    </message>
    <message>
        <source>Effect Area</source>
        <translation>Wirkungsbereich</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Radierer</translation>
    </message>
    <message>
        <source>btnNoEffectArea_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Bereich ohne Wirkung&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Rote Striche malen, wo das Bild unverändert bleibt</translation>
    </message>
    <message>
        <source>btnEffectArea_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Wirkungsbereich&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Blaue Striche malen, wo die Schärfung wirken soll</translation>
    </message>
    <message>
        <source>btnEraser_HINT</source>
        <translation>Gemalte Striche entfernen</translation>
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
    <name>OptionsUIClass</name>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Interface Scale</source>
        <translation>Oberflächengröße</translation>
    </message>
    <message>
        <source>Interface Theme</source>
        <translation>Oberflächendesign</translation>
    </message>
    <message>
        <source>Initial Scale:</source>
        <translation>Anfangsgröße:</translation>
    </message>
    <message>
        <source>Fit to view</source>
        <translation>In Ansicht einpassen</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100 %</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>Zuletzt verwendete Dateien</translation>
    </message>
    <message>
        <source>Hints</source>
        <translation>Hinweise</translation>
    </message>
    <message>
        <source>Lock the Control Panel</source>
        <translation>Bedienfeld fixieren</translation>
    </message>
    <message>
        <source>Strokes:</source>
        <translation>Striche:</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Deckkraft</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Preview window size (pixels)</source>
        <translation>Größe des Vorschaufensters (Pixel)</translation>
    </message>
    <message>
        <source>Under Settings Panel</source>
        <translation>Unter dem Einstellungsbereich</translation>
    </message>
    <message>
        <source>Under Image Window</source>
        <translation>Unter dem Bildfenster</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Ausblenden</translation>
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
    <name>PluginUI</name>
    <message>
        <source>Strokes</source>
        <translation>Striche</translation>
    </message>
    <message>
        <source>Import Strokes</source>
        <translation>Striche importieren</translation>
    </message>
    <message>
        <source>No strokes for saving</source>
        <translation>Keine Striche zum Speichern</translation>
    </message>
    <message>
        <source>Export Strokes</source>
        <translation>Striche exportieren</translation>
    </message>
    <message>
        <source>History Brush need the full result, press Run button for get it</source>
        <translation>Der Protokollpinsel braucht das volle Ergebnis: klicken Sie auf „Ausführen“, um es zu erhalten</translation>
    </message>
    <message>
        <source>startTEXT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Wählen Sie einen Modus, passen Sie die Einstellungen an und drücken Sie Ausführen; OK schreibt das Ergebnis in Ihr Bild zurück.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>Error loading image data from host application</source>
        <translation>Fehler beim Laden der Bilddaten aus der Host-Anwendung</translation>
    </message>
    <message>
        <source>Error saving image data back to host application</source>
        <translation>Fehler beim Zurückschreiben der Bilddaten in die Host-Anwendung</translation>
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
    <message>
        <source>erase all strokes</source>
        <translation>alle Striche entfernen</translation>
    </message>
    <message>
        <source>erase only red strokes</source>
        <translation>nur rote Striche entfernen</translation>
    </message>
    <message>
        <source>erase only blue strokes</source>
        <translation>nur blaue Striche entfernen</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Modus:</translation>
    </message>
    <message>
        <source>Defocus</source>
        <comment>page Focus</comment>
        <translation>Defokussierung</translation>
    </message>
    <message>
        <source>Blur</source>
        <comment>page Focus</comment>
        <translation>Unschärfe</translation>
    </message>
    <message>
        <source>Tool Option</source>
        <translation>Werkzeugoptionen</translation>
    </message>
    <message>
        <source>Pen Size</source>
        <translation>Stiftgröße</translation>
    </message>
    <message>
        <source>Pen Opacity</source>
        <translation>Stiftdeckkraft</translation>
    </message>
    <message>
        <source>Restore Original</source>
        <translation>Original wiederherstellen</translation>
    </message>
    <message>
        <source>Red Stroke Protect</source>
        <translation>Rote Striche schützen</translation>
    </message>
    <message>
        <source>Blue Stroke Protect</source>
        <translation>Blaue Striche schützen</translation>
    </message>
    <message>
        <source>Load strokes</source>
        <translation>Striche laden</translation>
    </message>
    <message>
        <source>Save strokes</source>
        <translation>Striche speichern</translation>
    </message>
    <message>
        <source>Show / Hide selection</source>
        <translation>Striche ein-/ausblenden</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>ModeLumidor_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Stellt die Schärfe eines unscharfen Fotos wieder her.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>ModeTiltShift_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Zeichnet außerhalb eines scharfen Streifens weich, wie ein geneigtes Objektiv.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>ModeIrisBlur_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Zeichnet außerhalb einer scharfen Ellipse weich.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>ModeMotionBlur_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Verwischt entlang einer Geraden, wie bei bewegter Kamera.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>ModeRadialBlur_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Verwischt strahlenförmig von einem Zentrum aus oder um es herum.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>BTN_LOAD_PRESET_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Importiert Vorgaben aus einer Vorgabendatei.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_SAVE_PRESET_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Exportiert Ihre Vorgaben dieses Modus in eine Vorgabendatei.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_STROKELOAD_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Lädt Striche aus einer Strichdatei.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_STROKESAVE_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Speichert die gemalten Striche in einer Strichdatei.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_STROKESHOW_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Blendet die Striche über dem Bild ein oder aus.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_UNDO_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Macht den letzten Strich rückgängig.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_REDO_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Stellt den zuletzt rückgängig gemachten Strich wieder her.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>MAINVIEW_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Das Bild: Malen Sie hier Striche oder ziehen Sie es, um es zu verschieben.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>ModeCombo_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Wählt den Modus: Schärfen oder eine der vier Unschärfen.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>DefocusBlur_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Wie stark die roten Bereiche vor dem Einmischen des Ergebnisses weichgezeichnet werden.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>toolPenSize_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Die Größe des Pinsels in Pixeln.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>toolRestoreOriginal_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Malt das Originalbild zurück statt Striche.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>toolProtectRed_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Der Pinsel lässt rote Striche unberührt.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>toolProtectBlue_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Der Pinsel lässt blaue Striche unberührt.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>toolProtectMode_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Welche Striche der Radierer entfernt.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>Mode:</source>
        <comment>Protect mode to Eraser</comment>
        <translation>Modus:</translation>
    </message>
    <message>
        <source>StrokeOpacity_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Wie stark die Striche das Bild einfärben.&lt;/FONT&gt;</translation>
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
<context>
    <name>UndoRedo</name>
    <message>
        <source>History Brush</source>
        <translation>Protokollpinsel</translation>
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
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Das ganze Bild; ziehen Sie den Rahmen, um die Ansicht zu verschieben.&lt;/FONT&gt;</translation>
    </message>
</context>
</TS>
