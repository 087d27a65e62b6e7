<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT" sourcelanguage="en_US">
<context>
    <name>BlurTools</name>
    <message>
        <source>Red Pen</source>
        <translation>Matita rossa</translation>
    </message>
    <message>
        <source>Blue Pen</source>
        <translation>Matita blu</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Gomma</translation>
    </message>
    <message>
        <source>btnRedPen_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Matita rossa&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Dipingi in rosso dove la sfocatura agisce</translation>
    </message>
    <message>
        <source>btnBluePen_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Matita blu&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Dipingi in blu dove l&apos;immagine deve restare nitida</translation>
    </message>
    <message>
        <source>btnEraser_HINT</source>
        <translation>Cancella i tratti dipinti</translation>
    </message>
</context>
<context>
    <name>Brushes</name>
    <message>
        <source>Hardness, %</source>
        <comment>HistoryBrush</comment>
        <translation>Durezza, %</translation>
    </message>
    <message>
        <source>All_HINT_Hardness</source>
        <comment>HistoryBrush</comment>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Quanto è netto il bordo del pennello.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>Strength, %</source>
        <comment>Common</comment>
        <translation>Intensità, %</translation>
    </message>
    <message>
        <source>HistoryBrush_HINT_Strength</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Quanto dell&apos;originale riporta ogni tratto del pennello storia.&lt;/FONT&gt;</translation>
    </message>
</context>
<context>
    <name>CTX:PresetsLumidor</name>
    <message>
        <source>Default</source>
        <translation>Predefinito</translation>
    </message>
    <message>
        <source>3-Rays Bokeh</source>
        <translation>Bokeh a 3 raggi</translation>
    </message>
    <message>
        <source>Circle Bokeh</source>
        <translation>Bokeh circolare</translation>
    </message>
    <message>
        <source>Cross Bokeh</source>
        <translation>Bokeh a croce</translation>
    </message>
    <message>
        <source>Diamond Bokeh</source>
        <translation>Bokeh a rombo</translation>
    </message>
    <message>
        <source>Hexagram Bokeh</source>
        <translation>Bokeh a esagramma</translation>
    </message>
    <message>
        <source>Light Pictures Bokeh 01</source>
        <translation>Bokeh immagini di luce 01</translation>
    </message>
    <message>
        <source>Light Pictures Bokeh 02</source>
        <translation>Bokeh immagini di luce 02</translation>
    </message>
    <message>
        <source>Light Pictures Bokeh 03</source>
        <translation>Bokeh immagini di luce 03</translation>
    </message>
    <message>
        <source>Light Pictures Bokeh 04</source>
        <translation>Bokeh immagini di luce 04</translation>
    </message>
    <message>
        <source>Pentagon Bokeh</source>
        <translation>Bokeh pentagonale</translation>
    </message>
    <message>
        <source>Ring Bokeh</source>
        <translation>Bokeh ad anello</translation>
    </message>
    <message>
        <source>Rosette Bokeh</source>
        <translation>Bokeh a rosetta</translation>
    </message>
    <message>
        <source>Snowflake Bokeh</source>
        <translation>Bokeh a fiocco di neve</translation>
    </message>
    <message>
        <source>Soft Bokeh</source>
        <translation>Bokeh morbido</translation>
    </message>
    <message>
        <source>Square Bokeh</source>
        <translation>Bokeh quadrato</translation>
    </message>
    <message>
        <source>Starry Night Bokeh</source>
        <translation>Bokeh notte stellata</translation>
    </message>
    <message>
        <source>Strong Circle Bokeh</source>
        <translation>Bokeh circolare forte</translation>
    </message>
    <message>
        <source>Strong Penta Bokeh</source>
        <translation>Bokeh pentagonale forte</translation>
    </message>
    <message>
        <source>Strong Star Bokeh</source>
        <translation>Bokeh a stella forte</translation>
    </message>
    <message>
        <source>Super Penta Bokeh</source>
        <translation>Super bokeh pentagonale</translation>
    </message>
    <message>
        <source>Super Star Bokeh</source>
        <translation>Super bokeh a stella</translation>
    </message>
    <message>
        <source>Triangle Bokeh</source>
        <translation>Bokeh triangolare</translation>
    </message>
    <message>
        <source>Medium Blur</source>
        <translation>Sfocatura media</translation>
    </message>
    <message>
        <source>Strong Blur</source>
        <translation>Sfocatura forte</translation>
    </message>
    <message>
        <source>Fantasy Bokeh</source>
        <translation>Bokeh fantasia</translation>
    </message>
    <message>
        <source>Festive Bokeh</source>
        <translation>Bokeh festivo</translation>
    </message>
    <message>
        <source>Shield Bokeh</source>
        <translation>Bokeh a scudo</translation>
    </message>
    <message>
        <source>Soft Triangle Bokeh</source>
        <translation>Bokeh triangolare morbido</translation>
    </message>
    <message>
        <source>Sparkling Bokeh</source>
        <translation>Bokeh scintillante</translation>
    </message>
    <message>
        <source>Star Bokeh</source>
        <translation>Bokeh a stella</translation>
    </message>
    <message>
        <source>Starlight Bokeh</source>
        <translation>Bokeh luce di stelle</translation>
    </message>
    <message>
        <source>Strong Diamond Bokeh</source>
        <translation>Bokeh a rombo forte</translation>
    </message>
    <message>
        <source>Windmill Bokeh</source>
        <translation>Bokeh a mulino a vento</translation>
    </message>
    <message>
        <source>X-Form Bokeh</source>
        <translation>Bokeh a X</translation>
    </message>
    <message>
        <source>Xmas Bokeh</source>
        <translation>Bokeh natalizio</translation>
    </message>
    <message>
        <source>Dark Halo</source>
        <translation>Alone scuro</translation>
    </message>
    <message>
        <source>Echo</source>
        <translation>Eco</translation>
    </message>
    <message>
        <source>Rapid Motion</source>
        <translation>Movimento rapido</translation>
    </message>
    <message>
        <source>Space Flight</source>
        <translation>Volo spaziale</translation>
    </message>
    <message>
        <source>Twist</source>
        <translation>Torsione</translation>
    </message>
    <message>
        <source>Whirl</source>
        <translation>Vortice</translation>
    </message>
</context>
<context>
    <name>DocumentTools</name>
    <message>
        <source>HistoryBrush_HINT</source>
        <translation>Ridipingi l&apos;immagine originale sopra il risultato</translation>
    </message>
</context>
<context>
    <name>Lumidor</name>
    <message>
        <source>erase all strokes</source>
        <translation type="vanished">cancella tutti i tratti</translation>
    </message>
    <message>
        <source>erase only red strokes</source>
        <translation type="vanished">cancella solo i tratti rossi</translation>
    </message>
    <message>
        <source>erase only blue strokes</source>
        <translation type="vanished">cancella solo i tratti blu</translation>
    </message>
    <message>
        <source>Lumidor image...</source>
        <translation>Elaborazione dell’immagine con Lumidor...</translation>
    </message>
    <message>
        <source>Applying Tilt Shift to image...</source>
        <translation>Applicazione di Tilt Shift all’immagine...</translation>
    </message>
    <message>
        <source>Applying Iris Blur to image...</source>
        <translation>Applicazione della sfocatura diaframma all’immagine...</translation>
    </message>
    <message>
        <source>Applying Motion Blur to image...</source>
        <translation>Applicazione della sfocatura di movimento all’immagine...</translation>
    </message>
    <message>
        <source>Applying Radial Blur to image...</source>
        <translation>Applicazione della sfocatura radiale all’immagine...</translation>
    </message>
</context>
<context>
    <name>LumidorTools</name>
    <message>
        <source>No Effect Area</source>
        <translation>Area senza effetto</translation>
    </message>
    <message>
        <source>Effect Area</source>
        <translation>Area dell&apos;effetto</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Gomma</translation>
    </message>
    <message>
        <source>btnNoEffectArea_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Area senza effetto&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Dipingi in rosso dove l&apos;immagine resta com&apos;è</translation>
    </message>
    <message>
        <source>btnEffectArea_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Area dell&apos;effetto&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Dipingi in blu dove agisce la nitidezza</translation>
    </message>
    <message>
        <source>btnEraser_HINT</source>
        <translation>Cancella i tratti dipinti</translation>
    </message>
</context>
<context>
    <name>MacMenu</name>
    <message>
        <source>Run</source>
        <translation>Esegui</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Esegui</translation>
    </message>
</context>
<context>
    <name>OptionsUIClass</name>
    <message>
        <source>Preferences</source>
        <translation>Preferenze</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Lingua</translation>
    </message>
    <message>
        <source>Interface Scale</source>
        <translation>Scala dell&apos;interfaccia</translation>
    </message>
    <message>
        <source>Interface Theme</source>
        <translation>Tema dell&apos;interfaccia</translation>
    </message>
    <message>
        <source>Initial Scale:</source>
        <translation>Scala iniziale:</translation>
    </message>
    <message>
        <source>Fit to view</source>
        <translation>Adatta alla vista</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>File recenti</translation>
    </message>
    <message>
        <source>Hints</source>
        <translation>Suggerimenti</translation>
    </message>
    <message>
        <source>Lock the Control Panel</source>
        <translation>Blocca il pannello di controllo</translation>
    </message>
    <message>
        <source>Strokes:</source>
        <translation>Tratti:</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacità</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predefinito</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Preview window size (pixels)</source>
        <translation>Dimensione della finestra di anteprima (pixel)</translation>
    </message>
    <message>
        <source>Under Settings Panel</source>
        <translation>Sotto il pannello delle impostazioni</translation>
    </message>
    <message>
        <source>Under Image Window</source>
        <translation>Sotto la finestra dell&apos;immagine</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Nascondi</translation>
    </message>
</context>
<context>
    <name>PluginErrorMessage</name>
    <message>
        <source>Installation</source>
        <translation>Installazione</translation>
    </message>
    <message>
        <source>Please drag this file into the Plugins folder of Photoshop or Photoshop Elements.</source>
        <translation>Trascina questo file nella cartella Plug-in di Photoshop o di Photoshop Elements.</translation>
    </message>
</context>
<context>
    <name>PluginUI</name>
    <message>
        <source>Strokes</source>
        <translation>Tratti</translation>
    </message>
    <message>
        <source>Import Strokes</source>
        <translation>Importa tratti</translation>
    </message>
    <message>
        <source>No strokes for saving</source>
        <translation>Nessun tratto da salvare</translation>
    </message>
    <message>
        <source>Export Strokes</source>
        <translation>Esporta tratti</translation>
    </message>
    <message>
        <source>History Brush need the full result, press Run button for get it</source>
        <translation>Il pennello storia richiede il risultato completo: premi Esegui per ottenerlo</translation>
    </message>
    <message>
        <source>startTEXT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Scegliete una modalità, regolate le impostazioni e premete Esegui; OK riporta il risultato nell&apos;immagine.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>Error loading image data from host application</source>
        <translation>Errore nel caricamento dell&apos;immagine dall&apos;applicazione host</translation>
    </message>
    <message>
        <source>Error saving image data back to host application</source>
        <translation>Errore nel salvataggio dell&apos;immagine nell&apos;applicazione host</translation>
    </message>
</context>
<context>
    <name>PluginUIClass</name>
    <message>
        <source>Import presets</source>
        <comment>TOOLTIP</comment>
        <translation>Importa preimpostazioni</translation>
    </message>
    <message>
        <source>Export presets</source>
        <comment>TOOLTIP</comment>
        <translation>Esporta preimpostazioni</translation>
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
        <translation>Sfocatura diaframma</translation>
    </message>
    <message>
        <source>Motion Blur</source>
        <translation>Sfocatura di movimento</translation>
    </message>
    <message>
        <source>Radial Blur</source>
        <translation>Sfocatura radiale</translation>
    </message>
    <message>
        <source>erase all strokes</source>
        <translation>cancella tutti i tratti</translation>
    </message>
    <message>
        <source>erase only red strokes</source>
        <translation>cancella solo i tratti rossi</translation>
    </message>
    <message>
        <source>erase only blue strokes</source>
        <translation>cancella solo i tratti blu</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Modalità:</translation>
    </message>
    <message>
        <source>Defocus</source>
        <comment>page Focus</comment>
        <translation>Sfocatura</translation>
    </message>
    <message>
        <source>Blur</source>
        <comment>page Focus</comment>
        <translation>Sfocatura</translation>
    </message>
    <message>
        <source>Tool Option</source>
        <translation>Opzioni strumento</translation>
    </message>
    <message>
        <source>Pen Size</source>
        <translation>Dimensione pennello</translation>
    </message>
    <message>
        <source>Pen Opacity</source>
        <translation>Opacità pennello</translation>
    </message>
    <message>
        <source>Restore Original</source>
        <translation>Ripristina originale</translation>
    </message>
    <message>
        <source>Red Stroke Protect</source>
        <translation>Proteggi tratti rossi</translation>
    </message>
    <message>
        <source>Blue Stroke Protect</source>
        <translation>Proteggi tratti blu</translation>
    </message>
    <message>
        <source>Load strokes</source>
        <translation>Carica tratti</translation>
    </message>
    <message>
        <source>Save strokes</source>
        <translation>Salva tratti</translation>
    </message>
    <message>
        <source>Show / Hide selection</source>
        <translation>Mostra / nascondi tratti</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Ripeti</translation>
    </message>
    <message>
        <source>ModeLumidor_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Restituisce nitidezza a una foto sfocata.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>ModeTiltShift_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Sfoca fuori da una fascia nitida, come un obiettivo basculante.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>ModeIrisBlur_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Sfoca fuori da un&apos;ellisse nitida.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>ModeMotionBlur_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Sfoca lungo una retta, come una fotocamera in movimento.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>ModeRadialBlur_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Sfoca lungo raggi da un centro o attorno a esso.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Carica</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>BTN_LOAD_PRESET_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Importa preimpostazioni da un file.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_SAVE_PRESET_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Esporta le tue preimpostazioni di questa modalità in un file.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_STROKELOAD_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Carica i tratti da un file di tratti.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_STROKESAVE_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Salva i tratti dipinti in un file di tratti.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_STROKESHOW_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Mostra o nasconde i tratti sull’immagine.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_UNDO_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Annulla l’ultimo tratto.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_REDO_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Ripristina l’ultimo tratto annullato.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>MAINVIEW_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;L’immagine: dipingi i tratti qui o trascinala per spostarla.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>ModeCombo_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Sceglie la modalità: nitidezza o una delle quattro sfocature.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>DefocusBlur_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Quanto vengono sfocate le aree rosse prima di mescolare il risultato.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>toolPenSize_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;La dimensione del pennello in pixel.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>toolRestoreOriginal_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Ridipinge l’immagine originale invece dei tratti.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>toolProtectRed_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Il pennello non tocca i tratti rossi.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>toolProtectBlue_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Il pennello non tocca i tratti blu.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>toolProtectMode_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Quali tratti cancella la gomma.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>Mode:</source>
        <comment>Protect mode to Eraser</comment>
        <translation>Modalità:</translation>
    </message>
    <message>
        <source>StrokeOpacity_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Quanto i tratti colorano l’immagine.&lt;/FONT&gt;</translation>
    </message>
</context>
<context>
    <name>PresetBoxUIClass</name>
    <message>
        <source>Presets</source>
        <translation>Preimpostazioni</translation>
    </message>
    <message>
        <source>button preset list TEXT hint</source>
        <translation>Scegliete una preimpostazione salvata per applicarne le impostazioni</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>button save preset TEXT hint</source>
        <translation>Salva le impostazioni correnti come preimpostazione</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>button delete preset TEXT hint</source>
        <translation>Elimina la preimpostazione selezionata</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Ripristina</translation>
    </message>
    <message>
        <source>button reset preset TEXT hint</source>
        <translation>Ripristina le impostazioni della preimpostazione selezionata</translation>
    </message>
    <message>
        <source>Reset to Default Settings</source>
        <translation>Ripristina impostazioni predefinite</translation>
    </message>
    <message>
        <source>Reset to Default Settings Hint</source>
        <translation>Riporta tutti i parametri ai valori predefiniti</translation>
    </message>
</context>
<context>
    <name>PresetDlgClass</name>
    <message>
        <source>Import/Export</source>
        <translation>Importa/Esporta</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>Stile:</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Seleziona tutto</translation>
    </message>
    <message>
        <source>Delete all before import</source>
        <translation>Elimina tutto prima dell&apos;importazione</translation>
    </message>
    <message>
        <source>If preset name already used, then</source>
        <translation>Se il nome della preimpostazione esiste già:</translation>
    </message>
    <message>
        <source>Rename And Add</source>
        <translation>Rinomina e aggiungi</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Sostituisci</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Lumidor preset</source>
        <translation>Preimpostazione Lumidor</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importa</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Esporta</translation>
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
        <translation>Pennello storia</translation>
    </message>
</context>
<context>
    <name>Veltrin::DataView::Navigator</name>
    <message>
        <source>Navigator</source>
        <translation>Navigatore</translation>
    </message>
    <message>
        <source>NAVIGATOR_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;L&apos;intera immagine; trascinate la cornice per spostare la vista.&lt;/FONT&gt;</translation>
    </message>
</context>
</TS>
