<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT" sourcelanguage="en_US">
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
</TS>
