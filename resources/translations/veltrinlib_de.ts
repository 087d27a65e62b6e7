<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>AboutDlg</name>
    <message>
        <source>version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>build</source>
        <translation>Build</translation>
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
        <translation>Alle Rechte vorbehalten.</translation>
    </message>
</context>
<context>
    <name>BlurMotion</name>
    <message>
        <source>Angle</source>
        <translation>Winkel</translation>
    </message>
    <message>
        <source>MotionAngle_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Winkel&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Richtung der Bewegung in Grad, gegen den Uhrzeigersinn von der Waagerechten</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distanz</translation>
    </message>
    <message>
        <source>MotionDistance_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Distanz&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Länge der Bewegung in Pixeln</translation>
    </message>
</context>
<context>
    <name>BlurRadial</name>
    <message>
        <source>Center</source>
        <translation>Mitte</translation>
    </message>
    <message>
        <source>RadialCenterGroup_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Mitte&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Mitte der Unschärfe in Prozent der halben Bildgröße von der Bildmitte</translation>
    </message>
    <message>
        <source>Set Center</source>
        <translation>Mitte festlegen</translation>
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
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Zoom / Kreisförmig&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Zoom verwischt entlang der Strahlen, Kreisförmig entlang der Kreise um die Mitte</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Spin</source>
        <translation>Kreisförmig</translation>
    </message>
    <message>
        <source>Amount Light</source>
        <translation>Stärke hell</translation>
    </message>
    <message>
        <source>RadialAmountLight_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Stärke hell&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Länge der Unschärfe, die dunkle Pixel annehmen</translation>
    </message>
    <message>
        <source>Amount Dark</source>
        <translation>Stärke dunkel</translation>
    </message>
    <message>
        <source>RadialAmountDark_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Stärke dunkel&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Länge der Unschärfe, die helle Pixel annehmen</translation>
    </message>
</context>
<context>
    <name>CTX:PresetsLumidor</name>
    <message>
        <source>Default AI</source>
        <translation>Standard KI</translation>
    </message>
    <message>
        <source>Adjustment AI</source>
        <translation>Korrektur KI</translation>
    </message>
    <message>
        <source>Clarity AI</source>
        <translation>Klarheit KI</translation>
    </message>
    <message>
        <source>Dramatic</source>
        <translation>Dramatisch</translation>
    </message>
    <message>
        <source>Fix Extreme Blur AI</source>
        <translation>Starke Unschärfe KI</translation>
    </message>
    <message>
        <source>In Focus</source>
        <translation>Im Fokus</translation>
    </message>
    <message>
        <source>Natural</source>
        <translation>Natürlich</translation>
    </message>
    <message>
        <source>Lumidoring</source>
        <translation>Lumidoring</translation>
    </message>
    <message>
        <source>Sharpen AI</source>
        <translation>Schärfen KI</translation>
    </message>
    <message>
        <source>Strong</source>
        <translation>Stark</translation>
    </message>
    <message>
        <source>Total Sharpen</source>
        <translation>Volle Schärfe</translation>
    </message>
</context>
<context>
    <name>ColorComponentClass</name>
    <message>
        <source>ColorComponent_Sliders_HINT</source>
        <translation>Regler ziehen oder Wert eingeben, um diesen Farbanteil zu ändern</translation>
    </message>
</context>
<context>
    <name>ColorDialog</name>
    <message>
        <source>Select Color</source>
        <translation>Farbe auswählen</translation>
    </message>
    <message>
        <source>ColorDialog</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Web Colors #</source>
        <translation>Webfarbe #</translation>
    </message>
    <message>
        <source>Current color</source>
        <translation>Aktuelle Farbe</translation>
    </message>
    <message>
        <source>Previous color</source>
        <translation>Vorherige Farbe</translation>
    </message>
    <message>
        <source>Before the previous color</source>
        <translation>Farbe davor</translation>
    </message>
    <message>
        <source>Add to Custom Colors</source>
        <translation>Zu eigenen Farben hinzufügen</translation>
    </message>
    <message>
        <source>Custom colors</source>
        <translation>Eigene Farben</translation>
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
        <translation>Graustufen</translation>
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
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Blend Mode</source>
        <translation>Füllmethode</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Deckkraft</translation>
    </message>
    <message>
        <source>Fill Opacity</source>
        <translation>Flächendeckkraft</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Kanäle</translation>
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
        <translation>Farbbereich</translation>
    </message>
    <message>
        <source>This Layer</source>
        <translation>Diese Ebene</translation>
    </message>
    <message>
        <source>255 / 255</source>
        <translation>255 / 255</translation>
    </message>
    <message>
        <source>Underlying Layer</source>
        <translation>Darunter liegende Ebene</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Grau</translation>
    </message>
    <message>
        <source>Blend Property</source>
        <translation>Fülleigenschaften</translation>
    </message>
</context>
<context>
    <name>Combiners</name>
    <message>
        <source>Pass Through</source>
        <translation>Hindurchwirken</translation>
    </message>
    <message>
        <source>PassThrough_HINT</source>
        <translation>Die Ebenen der Gruppe werden mit den darunterliegenden Ebenen so verrechnet, als wären sie nicht gruppiert</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Normal_HINT</source>
        <translation>Zeigt die Pixel der Ebene unverändert über den darunterliegenden Ebenen</translation>
    </message>
    <message>
        <source>Dissolve</source>
        <translation>Sprenkeln</translation>
    </message>
    <message>
        <source>Dissolve_HINT</source>
        <translation>Ersetzt je nach Deckkraft zufällige Pixel durch die Pixel der Ebene</translation>
    </message>
    <message>
        <source>Darken</source>
        <translation>Abdunkeln</translation>
    </message>
    <message>
        <source>Darken_HINT</source>
        <translation>Behält in jedem Kanal die dunklere der beiden Farben</translation>
    </message>
    <message>
        <source>Multiply</source>
        <translation>Multiplizieren</translation>
    </message>
    <message>
        <source>Multiply_HINT</source>
        <translation>Multipliziert die Farben: Das Ergebnis ist immer dunkler, Weiß lässt das Bild unverändert</translation>
    </message>
    <message>
        <source>Color Burn</source>
        <translation>Farbig nachbelichten</translation>
    </message>
    <message>
        <source>ColorBurn_HINT</source>
        <translation>Dunkelt die darunterliegenden Farben durch mehr Kontrast ab</translation>
    </message>
    <message>
        <source>Linear Burn</source>
        <translation>Linear nachbelichten</translation>
    </message>
    <message>
        <source>LinearBurn_HINT</source>
        <translation>Dunkelt die darunterliegenden Farben durch weniger Helligkeit ab</translation>
    </message>
    <message>
        <source>Darker Color</source>
        <translation>Dunklere Farbe</translation>
    </message>
    <message>
        <source>DarkerColor_HINT</source>
        <translation>Behält die insgesamt dunklere der beiden Farben; alle Kanäle werden zusammen verglichen</translation>
    </message>
    <message>
        <source>Lighten</source>
        <translation>Aufhellen</translation>
    </message>
    <message>
        <source>Lighten_HINT</source>
        <translation>Behält in jedem Kanal die hellere der beiden Farben</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Negativ multiplizieren</translation>
    </message>
    <message>
        <source>Screen_HINT</source>
        <translation>Multipliziert die umgekehrten Farben: Das Ergebnis ist immer heller, Schwarz lässt das Bild unverändert</translation>
    </message>
    <message>
        <source>Color Dodge</source>
        <translation>Farbig abwedeln</translation>
    </message>
    <message>
        <source>ColorDodge_HINT</source>
        <translation>Hellt die darunterliegenden Farben durch weniger Kontrast auf</translation>
    </message>
    <message>
        <source>Linear Dodge</source>
        <translation>Linear abwedeln</translation>
    </message>
    <message>
        <source>LinearDodge_HINT</source>
        <translation>Hellt die darunterliegenden Farben durch mehr Helligkeit auf (addiert die Farben)</translation>
    </message>
    <message>
        <source>Lighter Color</source>
        <translation>Hellere Farbe</translation>
    </message>
    <message>
        <source>LighterColor_HINT</source>
        <translation>Behält die insgesamt hellere der beiden Farben; alle Kanäle werden zusammen verglichen</translation>
    </message>
    <message>
        <source>Overlay</source>
        <translation>Ineinanderkopieren</translation>
    </message>
    <message>
        <source>Overlay_HINT</source>
        <translation>Multipliziert oder multipliziert negativ je nach den darunterliegenden Farben; Lichter und Tiefen bleiben erhalten</translation>
    </message>
    <message>
        <source>Soft Light</source>
        <translation>Weiches Licht</translation>
    </message>
    <message>
        <source>SoftLight_HINT</source>
        <translation>Dunkelt je nach Farbe der Ebene sanft ab oder hellt sanft auf</translation>
    </message>
    <message>
        <source>Hard Light</source>
        <translation>Hartes Licht</translation>
    </message>
    <message>
        <source>HardLight_HINT</source>
        <translation>Multipliziert oder multipliziert negativ je nach Farbe der Ebene</translation>
    </message>
    <message>
        <source>Linear Light</source>
        <translation>Lineares Licht</translation>
    </message>
    <message>
        <source>LinearLight_HINT</source>
        <translation>Belichtet je nach Farbe der Ebene über die Helligkeit nach oder wedelt ab</translation>
    </message>
    <message>
        <source>Vivid Light</source>
        <translation>Strahlendes Licht</translation>
    </message>
    <message>
        <source>VividLight_HINT</source>
        <translation>Belichtet je nach Farbe der Ebene über den Kontrast nach oder wedelt ab</translation>
    </message>
    <message>
        <source>Pin Light</source>
        <translation>Lichtpunkt</translation>
    </message>
    <message>
        <source>PinLight_HINT</source>
        <translation>Ersetzt je nach Farbe der Ebene die darunterliegenden Farben durch hellere oder dunklere</translation>
    </message>
    <message>
        <source>Hard Mix</source>
        <translation>Hart mischen</translation>
    </message>
    <message>
        <source>HardMix_HINT</source>
        <translation>Setzt jeden Kanal auf den kleinsten oder größten Wert, sodass nur reine Farben bleiben</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>Differenz</translation>
    </message>
    <message>
        <source>Difference_HINT</source>
        <translation>Subtrahiert in jedem Kanal die dunklere Farbe von der helleren</translation>
    </message>
    <message>
        <source>Exclusion</source>
        <translation>Ausschluss</translation>
    </message>
    <message>
        <source>Exclusion_HINT</source>
        <translation>Wie Differenz, aber mit geringerem Kontrast</translation>
    </message>
    <message>
        <source>Subtract</source>
        <translation>Subtrahieren</translation>
    </message>
    <message>
        <source>Subtract_HINT</source>
        <translation>Subtrahiert die Farbe der Ebene von den darunterliegenden Farben</translation>
    </message>
    <message>
        <source>Divide</source>
        <translation>Dividieren</translation>
    </message>
    <message>
        <source>Divide_HINT</source>
        <translation>Dividiert die darunterliegenden Farben durch die Farbe der Ebene</translation>
    </message>
    <message>
        <source>Hue</source>
        <translation>Farbton</translation>
    </message>
    <message>
        <source>Hue_HINT</source>
        <translation>Übernimmt den Farbton der Ebene sowie Luminanz und Sättigung der darunterliegenden Farben</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Sättigung</translation>
    </message>
    <message>
        <source>Saturation_HINT</source>
        <translation>Übernimmt die Sättigung der Ebene sowie Luminanz und Farbton der darunterliegenden Farben</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Color_HINT</source>
        <translation>Übernimmt Farbton und Sättigung der Ebene sowie die Luminanz der darunterliegenden Farben</translation>
    </message>
    <message>
        <source>Luminosity</source>
        <translation>Luminanz</translation>
    </message>
    <message>
        <source>Luminosity_HINT</source>
        <translation>Übernimmt die Luminanz der Ebene sowie Farbton und Sättigung der darunterliegenden Farben</translation>
    </message>
    <message>
        <source>Linear Height</source>
        <translation>Lineare Höhe</translation>
    </message>
    <message>
        <source>LinearHeight_HINT</source>
        <translation>Verwendet die Ebene als Höhenkarte mit linearer Skala</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>Height_HINT</source>
        <translation>Verwendet die Ebene als Höhenkarte</translation>
    </message>
</context>
<context>
    <name>CommonText</name>
    <message>
        <source>Load image from file</source>
        <translation>Bild aus Datei laden</translation>
    </message>
    <message>
        <source>LoadImage_HINT</source>
        <translation>Öffnet eine Bilddatei</translation>
    </message>
    <message>
        <source>Save result image into file</source>
        <translation>Ergebnisbild in Datei speichern</translation>
    </message>
    <message>
        <source>SaveImage_HINT</source>
        <translation>Speichert das Ergebnis in einer Bilddatei</translation>
    </message>
    <message>
        <source>Print result image on printer</source>
        <translation>Ergebnisbild drucken</translation>
    </message>
    <message>
        <source>Print_HINT</source>
        <translation>Druckt das Ergebnis</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Help_HINT</source>
        <translation>Öffnet das Benutzerhandbuch</translation>
    </message>
    <message>
        <source>About the program</source>
        <translation>Über das Programm</translation>
    </message>
    <message>
        <source>Info_HINT</source>
        <translation>Zeigt Version und Copyright</translation>
    </message>
    <message>
        <source>Apply the result to the image</source>
        <translation>Ergebnis auf das Bild anwenden</translation>
    </message>
    <message>
        <source>Apply_HINT</source>
        <translation>Wendet das Ergebnis an und schließt das Fenster</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>BTN_OPTION_HINT</source>
        <translation>Öffnet die Programmeinstellungen</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Ausführen</translation>
    </message>
    <message>
        <source>Run_HINT</source>
        <translation>Berechnet das Ergebnis für das ganze Bild</translation>
    </message>
    <message>
        <source>Cancel the result</source>
        <translation>Ergebnis verwerfen</translation>
    </message>
    <message>
        <source>Cancel_HINT</source>
        <translation>Schließt das Fenster, ohne das Bild zu ändern</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>BTN_UNDO_HINT</source>
        <translation>Macht den letzten Schritt rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>BTN_REDO_HINT</source>
        <translation>Stellt den rückgängig gemachten Schritt wieder her</translation>
    </message>
    <message>
        <source>Batch processing</source>
        <translation>Stapelverarbeitung</translation>
    </message>
    <message>
        <source>BTN_BATCH_HINT</source>
        <translation>Verarbeitet viele Dateien mit den aktuellen Einstellungen</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Teilen</translation>
    </message>
    <message>
        <source>BTN_SHARE_HINT</source>
        <translation>Teilt das Ergebnis</translation>
    </message>
</context>
<context>
    <name>Document</name>
    <message>
        <source>copy</source>
        <translation>Kopie</translation>
    </message>
    <message>
        <source>Layer %1</source>
        <translation>Ebene %1</translation>
    </message>
    <message>
        <source>Group %1</source>
        <translation>Gruppe %1</translation>
    </message>
    <message>
        <source>Selection %1</source>
        <translation>Auswahl %1</translation>
    </message>
    <message>
        <source>This filter does not work on the smart object.</source>
        <translation>Dieser Filter funktioniert nicht mit Smartobjekten.</translation>
    </message>
    <message>
        <source>Smart Filter</source>
        <translation>Smartfilter</translation>
    </message>
</context>
<context>
    <name>DocumentFilters</name>
    <message>
        <source>Work Space not defined</source>
        <translation>Arbeitsbereich ist nicht definiert</translation>
    </message>
    <message>
        <source>Work Space in transaction</source>
        <translation>Arbeitsbereich in einer Transaktion</translation>
    </message>
    <message>
        <source>Smart Filters only work on the full set of color channels.</source>
        <translation>Smartfilter funktionieren nur mit allen Farbkanälen.</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Delete custom preset</source>
        <translation>Eigene Vorgabe löschen</translation>
    </message>
    <message>
        <source>Save custom preset</source>
        <translation>Eigene Vorgabe speichern</translation>
    </message>
    <message>
        <source>Cancel save custom preset</source>
        <translation>Speichern der Vorgabe abbrechen</translation>
    </message>
    <message>
        <source>Preset name &quot;%1&quot; reservied</source>
        <translation>Der Vorgabename „%1“ ist reserviert</translation>
    </message>
    <message>
        <source>Preset name &quot;%1&quot; already exist, override ?</source>
        <translation>Eine Vorgabe „%1“ gibt es schon. Ersetzen?</translation>
    </message>
    <message>
        <source>The presets file is designed for another effect</source>
        <translation>Die Vorgabendatei gehört zu einem anderen Effekt.</translation>
    </message>
    <message>
        <source>The presets file &quot;%1&quot; could not be written: %2</source>
        <translation>Die Vorgabendatei „%1“ konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Memory insufficient.</source>
        <translation>Nicht genügend Arbeitsspeicher.</translation>
    </message>
    <message>
        <source>The neural network answered with non-finite values.</source>
        <translation>Das neuronale Netz hat mit nicht endlichen Werten geantwortet.</translation>
    </message>
    <message>
        <source>The centre lies too far from the image: Radial Blur follows rays of at most %1 pixels.</source>
        <translation>Das Zentrum liegt zu weit vom Bild entfernt: Radialer Weichzeichner folgt Strahlen von höchstens %1 Pixeln.</translation>
    </message>
    <message>
        <source>No layer selected</source>
        <translation>Keine Ebene ausgewählt</translation>
    </message>
    <message>
        <source>More than one layer selected</source>
        <translation>Mehr als eine Ebene ausgewählt</translation>
    </message>
    <message>
        <source>Layer data has non-raster type</source>
        <translation>Die Ebene enthält keine Rasterdaten</translation>
    </message>
    <message>
        <source>Layer inaccessible</source>
        <translation>Ebene nicht zugänglich</translation>
    </message>
    <message>
        <source>All layer data locked</source>
        <translation>Alle Ebenendaten sind gesperrt</translation>
    </message>
    <message>
        <source>No selection found</source>
        <translation>Keine Auswahl gefunden</translation>
    </message>
    <message>
        <source>Layer color data locked</source>
        <translation>Die Farbdaten der Ebene sind gesperrt</translation>
    </message>
    <message>
        <source>Layer alpha channel locked</source>
        <translation>Der Alphakanal der Ebene ist gesperrt</translation>
    </message>
    <message>
        <source>Layer mask data locked</source>
        <translation>Die Maskendaten der Ebene sind gesperrt</translation>
    </message>
    <message>
        <source>The filter works on layer pixels only</source>
        <translation>Der Filter bearbeitet nur Ebenenpixel</translation>
    </message>
    <message>
        <source>Layer has no mask</source>
        <translation>Die Ebene hat keine Maske</translation>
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
        <source>Not applicable to the mask</source>
        <translation>Nicht auf die Maske anwendbar</translation>
    </message>
    <message>
        <source>Not applicable to current channel set</source>
        <translation>Nicht auf die aktuellen Kanäle anwendbar</translation>
    </message>
    <message>
        <source>Iris Blur</source>
        <translation>Iris-Weichzeichner</translation>
    </message>
    <message>
        <source>Tilt Shift</source>
        <translation>Tilt-Shift</translation>
    </message>
</context>
<context>
    <name>DocumentTools</name>
    <message>
        <source>HandTool_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Hand-Werkzeug&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Verschiebt die Ansicht; Doppelklick passt das Bild ein</translation>
    </message>
    <message>
        <source>ZoomTool_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Zoom-Werkzeug&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Vergrößert die Ansicht, mit Alt verkleinert sie; Doppelklick setzt sie zurück</translation>
    </message>
</context>
<context>
    <name>EvalProgressBar</name>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>FilterFooter</name>
    <message>
        <source>Preview Fixed Box</source>
        <translation>Vorschau im festen Rahmen</translation>
    </message>
    <message>
        <source>Autorun</source>
        <translation>Automatisch ausführen</translation>
    </message>
    <message>
        <source>Run full processing</source>
        <translation>Vollständige Verarbeitung ausführen</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Standard wiederherstellen</translation>
    </message>
</context>
<context>
    <name>GradientEditor</name>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Deckkraft</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
</context>
<context>
    <name>Guidelines</name>
    <message>
        <source>Guidelines is locked</source>
        <translation>Hilfslinien sind gesperrt!</translation>
    </message>
</context>
<context>
    <name>GuidelinesUIClass</name>
    <message>
        <source>GuidelinesUI</source>
        <translation>Hilfslinien</translation>
    </message>
    <message>
        <source>Guidelines</source>
        <translation>Hilfslinien</translation>
    </message>
    <message>
        <source>IMG</source>
        <translation>IMG</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Winkel</translation>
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
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
</context>
<context>
    <name>ImageWindow</name>
    <message>
        <source>After</source>
        <translation>Nachher</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Vorher</translation>
    </message>
</context>
<context>
    <name>LensBlur</name>
    <message>
        <source>Radius</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Fast preview</source>
        <translation>Schnelle Vorschau</translation>
    </message>
    <message>
        <source>BlurLensFastPreview_HINT</source>
        <translation>Zeigt die Weichzeichnung in der Zoomstufe der Ansicht; verkleinert geht das schneller</translation>
    </message>
    <message>
        <source>Full size</source>
        <translation>Volle Größe</translation>
    </message>
    <message>
        <source>BlurLensFullSize_HINT</source>
        <translation>Zeigt die Weichzeichnung für jedes Pixel des Bildes, genau wie das Ergebnis</translation>
    </message>
    <message>
        <source>BlurLensRadius_HINT</source>
        <translation>Der größte Weichzeichnungsradius in Pixeln, dort erreicht, wo die Weichzeichnung voll ist</translation>
    </message>
    <message>
        <source>Bokeh</source>
        <translation>Bokeh</translation>
    </message>
    <message>
        <source>BlurLensShape_HINT</source>
        <translation>Die Form der unscharfen Lichter: Klicken, um Scheibe oder Vieleck zu wählen</translation>
    </message>
    <message>
        <source>Creamy</source>
        <translation>Weichheit</translation>
    </message>
    <message>
        <source>BlurLensCreamy_HINT</source>
        <translation>Über 0 wird der Rand des Bokeh weich, unter 0 bekommt er einen hellen Saum</translation>
    </message>
    <message>
        <source>Blade Curvature</source>
        <translation>Lamellenkrümmung</translation>
    </message>
    <message>
        <source>BlurLensBladeCurvature_HINT</source>
        <translation>Biegt die Kanten des Vielecks nach außen (über 0) oder nach innen zu einem Stern (unter 0)</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Winkel</translation>
    </message>
    <message>
        <source>BlurLensAngle_HINT</source>
        <translation>Dreht das Vieleck, in Grad</translation>
    </message>
    <message>
        <source>Light Spots</source>
        <translation>Lichtpunkte</translation>
    </message>
    <message>
        <source>Light Bokeh</source>
        <translation>Licht-Bokeh</translation>
    </message>
    <message>
        <source>BlurLensLightBokeh_HINT</source>
        <translation>Wie stark die hellen Teile des Bildes durch die Weichzeichnung leuchten; 0 schaltet die Lichtpunkte ab</translation>
    </message>
    <message>
        <source>Bokeh Color</source>
        <translation>Bokeh-Farbe</translation>
    </message>
    <message>
        <source>BlurLensBokehColor_HINT</source>
        <translation>Verstärkt die Farben der Lichtpunkte</translation>
    </message>
    <message>
        <source>Light Range</source>
        <translation>Lichtbereich</translation>
    </message>
    <message>
        <source>BlurLensLightRange_HINT</source>
        <translation>Der Helligkeitsbereich von 0 bis 255, dessen Pixel zu Lichtpunkten werden</translation>
    </message>
</context>
<context>
    <name>Lumidor</name>
    <message>
        <source>Applying Tilt Shift to image...</source>
        <translation type="vanished">Tilt-Shift wird auf das Bild angewendet...</translation>
    </message>
    <message>
        <source>Applying Iris Blur to image...</source>
        <translation type="vanished">Iris-Weichzeichnung wird auf das Bild angewendet...</translation>
    </message>
    <message>
        <source>Applying Motion Blur to image...</source>
        <translation type="vanished">Bewegungsunschärfe wird auf das Bild angewendet...</translation>
    </message>
    <message>
        <source>Applying Radial Blur to image...</source>
        <translation type="vanished">Radialer Weichzeichner wird auf das Bild angewendet...</translation>
    </message>
    <message>
        <source>Lumidor image...</source>
        <translation type="vanished">Bild wird mit Lumidor bearbeitet...</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>FEHLER</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Vorgaben</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Focus</source>
        <comment>groupbox</comment>
        <translation>Fokuskorrektur</translation>
    </message>
    <message>
        <source>Lumidor AI</source>
        <translation>Bewegungsunschärfe KI</translation>
    </message>
    <message>
        <source>Blur Sigma AI</source>
        <comment>page Focus</comment>
        <translation>Artefakte entfernen</translation>
    </message>
    <message>
        <source>Levels Deblur</source>
        <comment>page Focus</comment>
        <translation>Fokus</translation>
    </message>
    <message>
        <source>Traditional alghorithm</source>
        <translation>Bildschärfung</translation>
    </message>
    <message>
        <source>Smoothing</source>
        <comment>page Focus</comment>
        <translation>Glättung</translation>
    </message>
    <message>
        <source>Color Blur</source>
        <comment>page Focus</comment>
        <translation>Farbunschärfe</translation>
    </message>
    <message>
        <source>Level of Detail</source>
        <comment>page Focus</comment>
        <translation>Detailstufe</translation>
    </message>
    <message>
        <source>Sharpness</source>
        <comment>page Focus</comment>
        <translation>Schärfe</translation>
    </message>
    <message>
        <source>Remove Noise</source>
        <translation>Rauschen entfernen</translation>
    </message>
    <message>
        <source>Blending</source>
        <comment>page Focus</comment>
        <translation>Überblendung</translation>
    </message>
    <message>
        <source>Darken</source>
        <comment>page Focus</comment>
        <translation>Abdunkeln</translation>
    </message>
    <message>
        <source>Lighten</source>
        <comment>page Focus</comment>
        <translation>Aufhellen</translation>
    </message>
    <message>
        <source>Reset to Default Settings</source>
        <translation>Standardeinstellungen</translation>
    </message>
    <message>
        <source>Preview window size (pixels)</source>
        <translation>Größe des Vorschaufensters (Pixel)</translation>
    </message>
    <message>
        <source>button preset list TEXT hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Vorgabenliste&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Im Feld &lt;b&gt;Vorgaben&lt;/b&gt; speichern Sie bevorzugte Einstellungen als Vorgabe für später. Beim Start verwendet das Programm die zuletzt benutzten Einstellungen.</translation>
    </message>
    <message>
        <source>button save preset TEXT hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Vorgabe speichern&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Speichert die aktuellen Einstellungen als Vorgabe. &lt;br&gt;Geben Sie dazu den Namen im Feld &lt;b&gt;Vorgaben&lt;/b&gt; ein und klicken Sie auf &lt;b&gt;Speichern&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>button delete preset TEXT hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Vorgabe löschen&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Löscht die gewählte Vorgabe.</translation>
    </message>
    <message>
        <source>button reset preset TEXT hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Vorgabe zurücksetzen&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Stellt die Werte der aktuellen Vorgabe wieder her.</translation>
    </message>
    <message>
        <source>Lumidor AI_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Bewegungsunschärfe KI&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Der KI-Modus korrigiert unscharfe Bilder mit einem trainierten neuronalen Netz, besonders wenn Kamera oder Motiv sich bewegt haben.</translation>
    </message>
    <message>
        <source>Bliur Sigma AI_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Artefakte entfernen&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Verringert Artefakte und erfundene Details. Hohe Werte können das Ergebnis weicher machen.</translation>
    </message>
    <message>
        <source>Levels Deblur_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Fokus&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Entfernt Unschärfe und verbessert die Schärfe. Je stärker die Bewegungsunschärfe, desto höher der Wert.</translation>
    </message>
    <message>
        <source>Traditional alghorithm_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Bildschärfung&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Das Verfahren gleicht verschiedene Arten von Schärfe und Unschärfe aus und stellt Fotos wirksam scharf.</translation>
    </message>
    <message>
        <source>Smoothing_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Glättung&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Legt die Glättung fest. Je höher der Wert, desto stärker wirken die übrigen Parameter.</translation>
    </message>
    <message>
        <source>ColorBlur_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Farbunschärfe&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Gleicht Farben an und entfernt so Farbsäume und Halos; wirkt besonders zusammen mit der Glättung.</translation>
    </message>
    <message>
        <source>LevelOfDetail_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Detailstufe&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Verstärkt Bilddetails. Hohe Werte können Rauschen erzeugen.</translation>
    </message>
    <message>
        <source>Sharpness_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Schärfe&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Ändert die Stärke des Schärfungseffekts.</translation>
    </message>
    <message>
        <source>RemoveNoise_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Rauschen entfernen&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Verringert Nebenwirkungen im Bild (Rauschen, Korn, Artefakte).</translation>
    </message>
    <message>
        <source>Darken_HINT</source>
        <comment>page Focus</comment>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Abdunkeln&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Anteil jeder abdunkelnden Änderung, den das Ergebnis behält, in Prozent.</translation>
    </message>
    <message>
        <source>Lighten_HINT</source>
        <comment>page Focus</comment>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Aufhellen&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Anteil jeder aufhellenden Änderung, den das Ergebnis behält, in Prozent.</translation>
    </message>
    <message>
        <source>Reset to Default Settings Hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Standardeinstellungen&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Stellt die Standardeinstellungen wieder her.</translation>
    </message>
    <message>
        <source>Overwrite this preset?</source>
        <translation>Diese Vorgabe überschreiben?</translation>
    </message>
    <message>
        <source>Delete this preset?</source>
        <translation>Diese Vorgabe löschen?</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
</context>
<context>
    <name>LumidorTools</name>
    <message>
        <source>Preview Box</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>btnPreviewBox_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Vorschau&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Schaltet den schnellen Vorschaubereich ein oder aus. Ziehen Sie den Rahmen an eine beliebige Stelle, um verschiedene Teile des Fotos zu prüfen. Die Größe ändern Sie in den &lt;b&gt;Einstellungen&lt;/b&gt;.</translation>
    </message>
</context>
<context>
    <name>MacMenu</name>
    <message>
        <source>%1 home page...</source>
        <translation>%1-Homepage...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>&amp;Save...</source>
        <translation>&amp;Speichern...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Ausführen</translation>
    </message>
    <message>
        <source>VELTRIN web-site</source>
        <translation>VELTRIN-Website</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation>Einstellungen...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;help...</source>
        <translation>&amp;Hilfe...</translation>
    </message>
    <message>
        <source>About VELTRIN</source>
        <translation>Über VELTRIN</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Batch processing...</source>
        <translation>Stapelverarbeitung...</translation>
    </message>
</context>
<context>
    <name>MacMenuBar</name>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
</context>
<context>
    <name>Measure</name>
    <message>
        <source>pixels</source>
        <translation>Pixel</translation>
    </message>
    <message>
        <source>inches</source>
        <translation>Zoll</translation>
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
        <translation>Punkt</translation>
    </message>
    <message>
        <source>picas</source>
        <translation>Pica</translation>
    </message>
    <message>
        <source>percent</source>
        <translation>Prozent</translation>
    </message>
    <message>
        <source>px</source>
        <comment>Short</comment>
        <translation>px</translation>
    </message>
    <message>
        <source>in</source>
        <comment>Short</comment>
        <translation>Zoll</translation>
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
        <translation>Pt</translation>
    </message>
    <message>
        <source>pc</source>
        <comment>Short</comment>
        <translation>Pica</translation>
    </message>
</context>
<context>
    <name>Navigator</name>
    <message>
        <source>Fit image</source>
        <translation>Bild einpassen</translation>
    </message>
    <message>
        <source>Navigator</source>
        <translation>Navigator</translation>
    </message>
    <message>
        <source>Scaling</source>
        <translation>Skalierung</translation>
    </message>
    <message>
        <source>Reduce Scale</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Increase Scale</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>NAVIGATOR_HINT</source>
        <translation>Navigator: Rahmen ziehen oder klicken, um den sichtbaren Bildausschnitt zu wählen</translation>
    </message>
</context>
<context>
    <name>NewsButton</name>
    <message>
        <source>Notifications</source>
        <translation>Benachrichtigungen</translation>
    </message>
    <message>
        <source>Notifications_HINT</source>
        <translation>Zeigt Neuigkeiten und Benachrichtigungen zum Programm</translation>
    </message>
</context>
<context>
    <name>OptionsUIClass</name>
    <message>
        <source>Recent Files</source>
        <translation>Zuletzt verwendete Dateien</translation>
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
        <translation>Vorgaben</translation>
    </message>
    <message>
        <source>Export Preset</source>
        <translation>Vorgaben exportieren</translation>
    </message>
    <message>
        <source>Import Preset</source>
        <translation>Vorgaben importieren</translation>
    </message>
    <message>
        <source>presets</source>
        <translation>Vorgaben</translation>
    </message>
</context>
<context>
    <name>PresetsDialog</name>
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
</context>
<context>
    <name>PresetsDialogUIClass</name>
    <message>
        <source>User presets</source>
        <translation>Eigene Vorgaben</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Import presets</source>
        <translation>Vorgaben importieren</translation>
    </message>
    <message>
        <source>Export presets</source>
        <translation>Vorgaben exportieren</translation>
    </message>
</context>
<context>
    <name>Profiles</name>
    <message>
        <source>Import profile</source>
        <translation>Profil importieren</translation>
    </message>
    <message>
        <source>Incompatible profile color space</source>
        <translation>Inkompatibler Farbraum des Profils</translation>
    </message>
</context>
<context>
    <name>QApplication</name>
    <message>
        <source>Auto</source>
        <translation>Automatisch</translation>
    </message>
</context>
<context>
    <name>QObject</name>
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
    <name>QuitDialog</name>
    <message>
        <source>Attention</source>
        <translation>Achtung</translation>
    </message>
    <message>
        <source>&amp;Don&apos;t save</source>
        <translation>&amp;Nicht speichern</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Do you want to save the changes?</source>
        <translation>Möchten Sie die Änderungen speichern?</translation>
    </message>
    <message>
        <source>Do you want to save the changes to %1?</source>
        <translation>Möchten Sie die Änderungen an %1 speichern?</translation>
    </message>
    <message>
        <source>&amp;Don&apos;t apply</source>
        <translation>&amp;Nicht anwenden</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Anwenden</translation>
    </message>
    <message>
        <source>Do you want to apply the changes?</source>
        <translation>Möchten Sie die Änderungen anwenden?</translation>
    </message>
    <message>
        <source>Do you want to apply the changes to %1?</source>
        <translation>Möchten Sie die Änderungen auf %1 anwenden?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>ShapesFS_UIClass</name>
    <message>
        <source>Shapes Layer Property</source>
        <translation>Eigenschaft der Formebene</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>Füllung</translation>
    </message>
    <message>
        <source>Stroke</source>
        <translation>Kontur</translation>
    </message>
</context>
<context>
    <name>ShapesFillUIClass</name>
    <message>
        <source>Linear</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>Radial</source>
        <translation>Radial</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Winkel</translation>
    </message>
    <message>
        <source>Reflected</source>
        <translation>Reflektiert</translation>
    </message>
    <message>
        <source>Diamond</source>
        <translation>Raute</translation>
    </message>
    <message>
        <source>No Fill</source>
        <translation>Keine Füllung</translation>
    </message>
    <message>
        <source>Solid Color</source>
        <translation>Volltonfarbe</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Deckkraft</translation>
    </message>
    <message>
        <source>Font Color</source>
        <translation>Schriftfarbe</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>Die aktuelle Farbe; klicken, um im Farbdialog eine andere zu wählen</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Umkehren</translation>
    </message>
    <message>
        <source>Align with Layer</source>
        <translation>An Ebene ausrichten</translation>
    </message>
    <message>
        <source>Dither</source>
        <translation>Dithering</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Skalierung</translation>
    </message>
    <message>
        <source>MotionAngle_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Winkel&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Richtung der Bewegung in Grad, gegen den Uhrzeigersinn von der Waagerechten</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Glättung</translation>
    </message>
    <message>
        <source>Defaults</source>
        <translation>Standard</translation>
    </message>
</context>
<context>
    <name>ShapesStrokeUIClass</name>
    <message>
        <source>Solid Line</source>
        <translation>Durchgezogene Linie</translation>
    </message>
    <message>
        <source>Dashed Line</source>
        <translation>Gestrichelte Linie</translation>
    </message>
    <message>
        <source>Dotted Line</source>
        <translation>Gepunktete Linie</translation>
    </message>
    <message>
        <source>Dash-Dot Line</source>
        <translation>Strich-Punkt-Linie</translation>
    </message>
    <message>
        <source>Dash-Dot-Dot Line</source>
        <translation>Strich-Punkt-Punkt-Linie</translation>
    </message>
    <message>
        <source>Flat Cap</source>
        <translation>Flaches Ende</translation>
    </message>
    <message>
        <source>Square Cap</source>
        <translation>Quadratisches Ende</translation>
    </message>
    <message>
        <source>Round Cap</source>
        <translation>Rundes Ende</translation>
    </message>
    <message>
        <source>Miter Join</source>
        <translation>Spitze Ecke</translation>
    </message>
    <message>
        <source>Bevel Join</source>
        <translation>Abgeflachte Ecke</translation>
    </message>
    <message>
        <source>Round Join</source>
        <translation>Abgerundete Ecke</translation>
    </message>
    <message>
        <source>No Stroke</source>
        <translation>Keine Kontur</translation>
    </message>
    <message>
        <source>Solid Color</source>
        <translation>Volltonfarbe</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Deckkraft</translation>
    </message>
    <message>
        <source>Font Color</source>
        <translation>Schriftfarbe</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>Die aktuelle Farbe; klicken, um im Farbdialog eine andere zu wählen</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Defaults</source>
        <translation>Standard</translation>
    </message>
</context>
<context>
    <name>SmartObjectLayerUIClass</name>
    <message>
        <source>Linked Smart Object</source>
        <translation>Verknüpftes Smartobjekt</translation>
    </message>
    <message>
        <source>⚠ File Not Exist</source>
        <translation>⚠ Datei nicht gefunden!</translation>
    </message>
    <message>
        <source>Relink...</source>
        <translation>Erneut mit Datei verknüpfen...</translation>
    </message>
    <message>
        <source>Update Modified Content</source>
        <translation>Geänderten Inhalt aktualisieren</translation>
    </message>
    <message>
        <source>Edit Contents</source>
        <translation>Inhalt bearbeiten</translation>
    </message>
    <message>
        <source>Embed</source>
        <translation>Einbetten</translation>
    </message>
    <message>
        <source>Convert to Layers</source>
        <translation>In Ebenen umwandeln</translation>
    </message>
    <message>
        <source>Embeded Smart Object</source>
        <translation>Eingebettetes Smartobjekt</translation>
    </message>
    <message>
        <source>Convert to Linked...</source>
        <translation>In verknüpftes Objekt umwandeln...</translation>
    </message>
</context>
<context>
    <name>SplitPanel</name>
    <message>
        <source>To set a tab mode or anything split mode</source>
        <translation>Registerkarten oder eine geteilte Ansicht wählen</translation>
    </message>
    <message>
        <source>To swap views in split mode</source>
        <translation>Ansichten in der geteilten Ansicht tauschen</translation>
    </message>
    <message>
        <source>To set a color of view background</source>
        <translation>Hintergrundfarbe der Ansicht wählen</translation>
    </message>
</context>
<context>
    <name>StyleName</name>
    <message>
        <source>VeltrinStyle</source>
        <translation>Klassisch hell</translation>
    </message>
    <message>
        <source>MidStyle</source>
        <translation>Klassisch grau</translation>
    </message>
    <message>
        <source>DarkStyle</source>
        <translation>Klassisch dunkel</translation>
    </message>
    <message>
        <source>ModernStyle</source>
        <translation>Modern hell</translation>
    </message>
    <message>
        <source>ModernGray</source>
        <translation>Modern grau</translation>
    </message>
    <message>
        <source>ModernDarkShadow</source>
        <translation>Dunkel</translation>
    </message>
    <message>
        <source>ModernLightShadow</source>
        <translation>Hell</translation>
    </message>
    <message>
        <source>ModernMidShadow</source>
        <translation>Grau</translation>
    </message>
</context>
<context>
    <name>TiltShiftTools</name>
    <message>
        <source>Markup</source>
        <translation>Markierung</translation>
    </message>
    <message>
        <source>btnMarkup_HINT</source>
        <translation>Legt den scharfen Bereich im Bild fest: Linien und Griffe ziehen; ein Rechtsklick setzt den Radius</translation>
    </message>
</context>
<context>
    <name>UndoRedo</name>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Open As Smart Object</source>
        <translation>Als Smartobjekt öffnen</translation>
    </message>
    <message>
        <source>Auto Save</source>
        <translation>Automatisch speichern</translation>
    </message>
    <message>
        <source>Edit Smart Filter ( %1 )</source>
        <translation>Smartfilter bearbeiten ( %1 )</translation>
    </message>
    <message>
        <source>Clear Guidelines</source>
        <translation>Hilfslinien entfernen</translation>
    </message>
    <message>
        <source>Delete Guideline</source>
        <translation>Hilfslinie löschen</translation>
    </message>
    <message>
        <source>Refresh Guidelines</source>
        <translation>Hilfslinie verschieben</translation>
    </message>
    <message>
        <source>New Guidelines</source>
        <translation>Hilfslinie anlegen</translation>
    </message>
    <message>
        <source>Changing Guidelines</source>
        <translation>Hilfslinien ändern</translation>
    </message>
    <message>
        <source>Hand Tool</source>
        <translation>Hand-Werkzeug</translation>
    </message>
    <message>
        <source>Zoom Tool</source>
        <translation>Zoom-Werkzeug</translation>
    </message>
    <message>
        <source>Lumidor</source>
        <translation>Lumidor KI</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
</context>
<context>
    <name>Veltrin::GPU::GPUWidget</name>
    <message>
        <source>Please send us the log file &quot;%1&quot; to %2</source>
        <translation>Bitte senden Sie uns die Protokolldatei &quot;%1&quot; an %2</translation>
    </message>
    <message>
        <source>Videocard &lt;%1&gt; not supported required caps:
</source>
        <translation>Die Grafikkarte &lt;%1&gt; unterstützt nicht die erforderlichen Fähigkeiten:
</translation>
    </message>
    <message>
        <source> Too small texture size: %1x%1
</source>
        <translation> Zu kleine Texturgröße: %1x%1
</translation>
    </message>
    <message>
        <source> Not enough blend stages: %1
</source>
        <translation> Zu wenige Mischstufen: %1
</translation>
    </message>
    <message>
        <source> Not supported texture format: %1
</source>
        <translation> Nicht unterstütztes Texturformat: %1
</translation>
    </message>
    <message>
        <source>No graphic 3d accelerator has been found.
</source>
        <translation>Es wurde kein 3D-Grafikbeschleuniger gefunden.
</translation>
    </message>
</context>
<context>
    <name>VeltrinAngleParamClass</name>
    <message>
        <source>Angle</source>
        <translation>Winkel</translation>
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
        <translation>Name</translation>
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
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Question, Warning or Message</source>
        <translation>Frage, Warnung oder Meldung</translation>
    </message>
</context>
<context>
    <name>WorkSpace</name>
    <message>
        <source>Guidelines Dialog...</source>
        <translation>Hilfslinien...</translation>
    </message>
    <message>
        <source>Guideline Delete</source>
        <translation>Hilfslinie löschen</translation>
    </message>
    <message>
        <source>Lock Guidelines</source>
        <translation>Hilfslinien sperren</translation>
    </message>
    <message>
        <source>Clear Guidelines</source>
        <translation>Hilfslinien entfernen</translation>
    </message>
    <message>
        <source>GuidelinesDlg_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;&lt;b&gt;Hilfslinien&lt;/b&gt;&lt;/font&gt;&lt;br&gt;&lt;br&gt;Öffnet das Dialogfeld &lt;b&gt;Hilfslinien&lt;/b&gt;, in dem Sie neue Hilfslinien anlegen und ihre Lage ändern.</translation>
    </message>
    <message>
        <source>GuidelineDelete_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;&lt;b&gt;Hilfslinie löschen&lt;/b&gt;&lt;/font&gt;&lt;br&gt;&lt;br&gt;Löscht die gewählte Hilfslinie.</translation>
    </message>
    <message>
        <source>LockGuidelines_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;&lt;b&gt;Hilfslinien sperren&lt;/b&gt;&lt;/font&gt;&lt;br&gt;&lt;br&gt;Sperrt die Hilfslinien, damit sie nicht versehentlich verschoben werden.</translation>
    </message>
    <message>
        <source>ClearGuidelines_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;&lt;b&gt;Hilfslinien entfernen&lt;/b&gt;&lt;/font&gt;&lt;br&gt;&lt;br&gt;Entfernt alle Hilfslinien.</translation>
    </message>
</context>
</TS>
