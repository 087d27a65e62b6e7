<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT" sourcelanguage="en_US">
<context>
    <name>AboutDlg</name>
    <message>
        <source>version</source>
        <translation>versione</translation>
    </message>
    <message>
        <source>build</source>
        <translation>build</translation>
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
        <translation>Tutti i diritti riservati.</translation>
    </message>
</context>
<context>
    <name>BlurMotion</name>
    <message>
        <source>Angle</source>
        <translation>Angolo</translation>
    </message>
    <message>
        <source>MotionAngle_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Angolo&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Direzione del movimento in gradi, in senso antiorario dall&apos;orizzontale</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distanza</translation>
    </message>
    <message>
        <source>MotionDistance_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Distanza&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Lunghezza del movimento in pixel</translation>
    </message>
</context>
<context>
    <name>BlurRadial</name>
    <message>
        <source>Center</source>
        <translation>Centro</translation>
    </message>
    <message>
        <source>RadialCenterGroup_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Centro&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Centro della sfocatura in percentuale di metà immagine dal suo centro</translation>
    </message>
    <message>
        <source>Set Center</source>
        <translation>Imposta il centro</translation>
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
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Zoom / Rotazione&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Zoom sfoca lungo i raggi, Rotazione lungo i cerchi attorno al centro</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Spin</source>
        <translation>Rotazione</translation>
    </message>
    <message>
        <source>Amount Light</source>
        <translation>Quantità chiaro</translation>
    </message>
    <message>
        <source>RadialAmountLight_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Quantità chiaro&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Lunghezza della sfocatura assunta dai pixel scuri</translation>
    </message>
    <message>
        <source>Amount Dark</source>
        <translation>Quantità scuro</translation>
    </message>
    <message>
        <source>RadialAmountDark_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Quantità scuro&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Lunghezza della sfocatura assunta dai pixel chiari</translation>
    </message>
</context>
<context>
    <name>CTX:PresetsLumidor</name>
    <message>
        <source>Default AI</source>
        <translation>IA predefinita</translation>
    </message>
    <message>
        <source>Adjustment AI</source>
        <translation>IA regolazione</translation>
    </message>
    <message>
        <source>Clarity AI</source>
        <translation>IA nitidezza</translation>
    </message>
    <message>
        <source>Dramatic</source>
        <translation>Drammatico</translation>
    </message>
    <message>
        <source>Fix Extreme Blur AI</source>
        <translation>IA sfocatura estrema</translation>
    </message>
    <message>
        <source>In Focus</source>
        <translation>A fuoco</translation>
    </message>
    <message>
        <source>Natural</source>
        <translation>Naturale</translation>
    </message>
    <message>
        <source>Lumidoring</source>
        <translation>Lumidoring</translation>
    </message>
    <message>
        <source>Sharpen AI</source>
        <translation>IA contrasto</translation>
    </message>
    <message>
        <source>Strong</source>
        <translation>Forte</translation>
    </message>
    <message>
        <source>Total Sharpen</source>
        <translation>Nitidezza totale</translation>
    </message>
</context>
<context>
    <name>ColorComponentClass</name>
    <message>
        <source>ColorComponent_Sliders_HINT</source>
        <translation>Trascina il cursore o digita un valore per modificare questa componente del colore</translation>
    </message>
</context>
<context>
    <name>ColorDialog</name>
    <message>
        <source>Select Color</source>
        <translation>Seleziona colore</translation>
    </message>
    <message>
        <source>ColorDialog</source>
        <translation>Colore</translation>
    </message>
    <message>
        <source>Web Colors #</source>
        <translation>Colore web #</translation>
    </message>
    <message>
        <source>Current color</source>
        <translation>Colore attuale</translation>
    </message>
    <message>
        <source>Previous color</source>
        <translation>Colore precedente</translation>
    </message>
    <message>
        <source>Before the previous color</source>
        <translation>Colore prima del precedente</translation>
    </message>
    <message>
        <source>Add to Custom Colors</source>
        <translation>Aggiungi ai colori personali</translation>
    </message>
    <message>
        <source>Custom colors</source>
        <translation>Colori personalizzati</translation>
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
        <translation>Scala di grigi</translation>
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
        <translation>Generale</translation>
    </message>
    <message>
        <source>Blend Mode</source>
        <translation>Metodo di fusione</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacità</translation>
    </message>
    <message>
        <source>Fill Opacity</source>
        <translation>Opacità riempimento</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Canali</translation>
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
        <translation>Fondi se</translation>
    </message>
    <message>
        <source>This Layer</source>
        <translation>Questo livello</translation>
    </message>
    <message>
        <source>255 / 255</source>
        <translation>255 / 255</translation>
    </message>
    <message>
        <source>Underlying Layer</source>
        <translation>Livello sottostante</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Grigio</translation>
    </message>
    <message>
        <source>Blend Property</source>
        <translation>Proprietà di fusione</translation>
    </message>
</context>
<context>
    <name>Combiners</name>
    <message>
        <source>Pass Through</source>
        <translation>Passante</translation>
    </message>
    <message>
        <source>PassThrough_HINT</source>
        <translation>I livelli del gruppo si fondono con i livelli sottostanti come se non fossero raggruppati</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normale</translation>
    </message>
    <message>
        <source>Normal_HINT</source>
        <translation>Mostra i pixel del livello così come sono, sopra i livelli sottostanti</translation>
    </message>
    <message>
        <source>Dissolve</source>
        <translation>Dissolvi</translation>
    </message>
    <message>
        <source>Dissolve_HINT</source>
        <translation>Sostituisce pixel casuali con i pixel del livello in base all’opacità</translation>
    </message>
    <message>
        <source>Darken</source>
        <translation>Scurisci</translation>
    </message>
    <message>
        <source>Darken_HINT</source>
        <translation>Mantiene il più scuro dei due colori in ogni canale</translation>
    </message>
    <message>
        <source>Multiply</source>
        <translation>Moltiplica</translation>
    </message>
    <message>
        <source>Multiply_HINT</source>
        <translation>Moltiplica i colori: il risultato è sempre più scuro, il bianco lascia l’immagine invariata</translation>
    </message>
    <message>
        <source>Color Burn</source>
        <translation>Brucia colore</translation>
    </message>
    <message>
        <source>ColorBurn_HINT</source>
        <translation>Scurisce i colori sottostanti aumentando il contrasto</translation>
    </message>
    <message>
        <source>Linear Burn</source>
        <translation>Brucia lineare</translation>
    </message>
    <message>
        <source>LinearBurn_HINT</source>
        <translation>Scurisce i colori sottostanti riducendo la luminosità</translation>
    </message>
    <message>
        <source>Darker Color</source>
        <translation>Colore più scuro</translation>
    </message>
    <message>
        <source>DarkerColor_HINT</source>
        <translation>Mantiene il più scuro dei due colori nel complesso, confrontando tutti i canali insieme</translation>
    </message>
    <message>
        <source>Lighten</source>
        <translation>Schiarisci</translation>
    </message>
    <message>
        <source>Lighten_HINT</source>
        <translation>Mantiene il più chiaro dei due colori in ogni canale</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Scolora</translation>
    </message>
    <message>
        <source>Screen_HINT</source>
        <translation>Moltiplica i colori invertiti: il risultato è sempre più chiaro, il nero lascia l’immagine invariata</translation>
    </message>
    <message>
        <source>Color Dodge</source>
        <translation>Colore scherma</translation>
    </message>
    <message>
        <source>ColorDodge_HINT</source>
        <translation>Schiarisce i colori sottostanti riducendo il contrasto</translation>
    </message>
    <message>
        <source>Linear Dodge</source>
        <translation>Scherma lineare</translation>
    </message>
    <message>
        <source>LinearDodge_HINT</source>
        <translation>Schiarisce i colori sottostanti aumentando la luminosità (somma i colori)</translation>
    </message>
    <message>
        <source>Lighter Color</source>
        <translation>Colore più chiaro</translation>
    </message>
    <message>
        <source>LighterColor_HINT</source>
        <translation>Mantiene il più chiaro dei due colori nel complesso, confrontando tutti i canali insieme</translation>
    </message>
    <message>
        <source>Overlay</source>
        <translation>Sovrapponi</translation>
    </message>
    <message>
        <source>Overlay_HINT</source>
        <translation>Moltiplica o scolora in base ai colori sottostanti, mantenendone luci e ombre</translation>
    </message>
    <message>
        <source>Soft Light</source>
        <translation>Luce soffusa</translation>
    </message>
    <message>
        <source>SoftLight_HINT</source>
        <translation>Scurisce o schiarisce delicatamente in base al colore del livello</translation>
    </message>
    <message>
        <source>Hard Light</source>
        <translation>Luce intensa</translation>
    </message>
    <message>
        <source>HardLight_HINT</source>
        <translation>Moltiplica o scolora in base al colore del livello</translation>
    </message>
    <message>
        <source>Linear Light</source>
        <translation>Luce lineare</translation>
    </message>
    <message>
        <source>LinearLight_HINT</source>
        <translation>Brucia o scherma modificando la luminosità, in base al colore del livello</translation>
    </message>
    <message>
        <source>Vivid Light</source>
        <translation>Luce vivida</translation>
    </message>
    <message>
        <source>VividLight_HINT</source>
        <translation>Brucia o scherma modificando il contrasto, in base al colore del livello</translation>
    </message>
    <message>
        <source>Pin Light</source>
        <translation>Luce puntiforme</translation>
    </message>
    <message>
        <source>PinLight_HINT</source>
        <translation>Sostituisce i colori sottostanti con colori più chiari o più scuri, in base al colore del livello</translation>
    </message>
    <message>
        <source>Hard Mix</source>
        <translation>Miscela dura</translation>
    </message>
    <message>
        <source>HardMix_HINT</source>
        <translation>Porta ogni canale al valore minimo o massimo, lasciando solo colori puri</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>Differenza</translation>
    </message>
    <message>
        <source>Difference_HINT</source>
        <translation>Sottrae il colore più scuro da quello più chiaro in ogni canale</translation>
    </message>
    <message>
        <source>Exclusion</source>
        <translation>Esclusione</translation>
    </message>
    <message>
        <source>Exclusion_HINT</source>
        <translation>Come Differenza, ma con un contrasto minore</translation>
    </message>
    <message>
        <source>Subtract</source>
        <translation>Sottrai</translation>
    </message>
    <message>
        <source>Subtract_HINT</source>
        <translation>Sottrae il colore del livello dai colori sottostanti</translation>
    </message>
    <message>
        <source>Divide</source>
        <translation>Dividi</translation>
    </message>
    <message>
        <source>Divide_HINT</source>
        <translation>Divide i colori sottostanti per il colore del livello</translation>
    </message>
    <message>
        <source>Hue</source>
        <translation>Tonalità</translation>
    </message>
    <message>
        <source>Hue_HINT</source>
        <translation>Prende la tonalità del livello e la luminanza e la saturazione dei colori sottostanti</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturazione</translation>
    </message>
    <message>
        <source>Saturation_HINT</source>
        <translation>Prende la saturazione del livello e la luminanza e la tonalità dei colori sottostanti</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Colore</translation>
    </message>
    <message>
        <source>Color_HINT</source>
        <translation>Prende la tonalità e la saturazione del livello e la luminanza dei colori sottostanti</translation>
    </message>
    <message>
        <source>Luminosity</source>
        <translation>Luminosità</translation>
    </message>
    <message>
        <source>Luminosity_HINT</source>
        <translation>Prende la luminanza del livello e la tonalità e la saturazione dei colori sottostanti</translation>
    </message>
    <message>
        <source>Linear Height</source>
        <translation>Altezza lineare</translation>
    </message>
    <message>
        <source>LinearHeight_HINT</source>
        <translation>Usa il livello come mappa di altezza su scala lineare</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Altezza</translation>
    </message>
    <message>
        <source>Height_HINT</source>
        <translation>Usa il livello come mappa di altezza</translation>
    </message>
</context>
<context>
    <name>CommonText</name>
    <message>
        <source>Load image from file</source>
        <translation>Carica immagine da file</translation>
    </message>
    <message>
        <source>LoadImage_HINT</source>
        <translation>Apre un file immagine</translation>
    </message>
    <message>
        <source>Save result image into file</source>
        <translation>Salva l&apos;immagine risultante su file</translation>
    </message>
    <message>
        <source>SaveImage_HINT</source>
        <translation>Salva il risultato in un file immagine</translation>
    </message>
    <message>
        <source>Print result image on printer</source>
        <translation>Stampa l&apos;immagine risultante</translation>
    </message>
    <message>
        <source>Print_HINT</source>
        <translation>Stampa il risultato</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Guida</translation>
    </message>
    <message>
        <source>Help_HINT</source>
        <translation>Apre la guida utente</translation>
    </message>
    <message>
        <source>About the program</source>
        <translation>Informazioni sul programma</translation>
    </message>
    <message>
        <source>Info_HINT</source>
        <translation>Mostra la versione e il copyright</translation>
    </message>
    <message>
        <source>Apply the result to the image</source>
        <translation>Applica il risultato all&apos;immagine</translation>
    </message>
    <message>
        <source>Apply_HINT</source>
        <translation>Applica il risultato e chiude la finestra</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferenze</translation>
    </message>
    <message>
        <source>BTN_OPTION_HINT</source>
        <translation>Apre le impostazioni del programma</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Esegui</translation>
    </message>
    <message>
        <source>Run_HINT</source>
        <translation>Calcola il risultato per l&apos;intera immagine</translation>
    </message>
    <message>
        <source>Cancel the result</source>
        <translation>Annulla il risultato</translation>
    </message>
    <message>
        <source>Cancel_HINT</source>
        <translation>Chiude la finestra senza modificare l&apos;immagine</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>BTN_UNDO_HINT</source>
        <translation>Annulla l&apos;ultimo passaggio</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Ripeti</translation>
    </message>
    <message>
        <source>BTN_REDO_HINT</source>
        <translation>Ripete il passaggio annullato</translation>
    </message>
    <message>
        <source>Batch processing</source>
        <translation>Elaborazione in serie</translation>
    </message>
    <message>
        <source>BTN_BATCH_HINT</source>
        <translation>Elabora molti file con le impostazioni correnti</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Condividi</translation>
    </message>
    <message>
        <source>BTN_SHARE_HINT</source>
        <translation>Condivide il risultato</translation>
    </message>
</context>
<context>
    <name>Document</name>
    <message>
        <source>copy</source>
        <translation>copia</translation>
    </message>
    <message>
        <source>Layer %1</source>
        <translation>Livello %1</translation>
    </message>
    <message>
        <source>Group %1</source>
        <translation>Gruppo %1</translation>
    </message>
    <message>
        <source>Selection %1</source>
        <translation>Selezione %1</translation>
    </message>
    <message>
        <source>This filter does not work on the smart object.</source>
        <translation>Questo filtro non funziona sugli oggetti avanzati.</translation>
    </message>
    <message>
        <source>Smart Filter</source>
        <translation>Filtro avanzato</translation>
    </message>
</context>
<context>
    <name>DocumentFilters</name>
    <message>
        <source>Work Space not defined</source>
        <translation>L&apos;area di lavoro non è definita</translation>
    </message>
    <message>
        <source>Work Space in transaction</source>
        <translation>Area di lavoro in una transazione</translation>
    </message>
    <message>
        <source>Smart Filters only work on the full set of color channels.</source>
        <translation>I filtri avanzati funzionano solo con l&apos;insieme completo dei canali colore.</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizzato</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predefinito</translation>
    </message>
    <message>
        <source>Delete custom preset</source>
        <translation>Elimina preimpostazione personalizzata</translation>
    </message>
    <message>
        <source>Save custom preset</source>
        <translation>Salva preimpostazione personalizzata</translation>
    </message>
    <message>
        <source>Cancel save custom preset</source>
        <translation>Annulla il salvataggio della preimpostazione</translation>
    </message>
    <message>
        <source>Preset name &quot;%1&quot; reservied</source>
        <translation>Il nome di preimpostazione &quot;%1&quot; è riservato</translation>
    </message>
    <message>
        <source>Preset name &quot;%1&quot; already exist, override ?</source>
        <translation>Esiste già una preimpostazione &quot;%1&quot;. Sostituirla?</translation>
    </message>
    <message>
        <source>The presets file is designed for another effect</source>
        <translation>Il file di preimpostazioni è di un altro effetto.</translation>
    </message>
    <message>
        <source>The presets file &quot;%1&quot; could not be written: %2</source>
        <translation>Impossibile scrivere il file di preimpostazioni &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Memory insufficient.</source>
        <translation>Memoria insufficiente.</translation>
    </message>
    <message>
        <source>The neural network answered with non-finite values.</source>
        <translation>La rete neurale ha risposto con valori non finiti.</translation>
    </message>
    <message>
        <source>The centre lies too far from the image: Radial Blur follows rays of at most %1 pixels.</source>
        <translation>Il centro è troppo lontano dall’immagine: la sfocatura radiale segue raggi di al massimo %1 pixel.</translation>
    </message>
    <message>
        <source>No layer selected</source>
        <translation>Nessun livello selezionato</translation>
    </message>
    <message>
        <source>More than one layer selected</source>
        <translation>Più di un livello selezionato</translation>
    </message>
    <message>
        <source>Layer data has non-raster type</source>
        <translation>Il livello non contiene dati raster</translation>
    </message>
    <message>
        <source>Layer inaccessible</source>
        <translation>Livello non accessibile</translation>
    </message>
    <message>
        <source>All layer data locked</source>
        <translation>Tutti i dati del livello sono bloccati</translation>
    </message>
    <message>
        <source>No selection found</source>
        <translation>Nessuna selezione trovata</translation>
    </message>
    <message>
        <source>Layer color data locked</source>
        <translation>I dati colore del livello sono bloccati</translation>
    </message>
    <message>
        <source>Layer alpha channel locked</source>
        <translation>Il canale alfa del livello è bloccato</translation>
    </message>
    <message>
        <source>Layer mask data locked</source>
        <translation>I dati della maschera del livello sono bloccati</translation>
    </message>
    <message>
        <source>The filter works on layer pixels only</source>
        <translation>Il filtro agisce solo sui pixel del livello</translation>
    </message>
    <message>
        <source>Layer has no mask</source>
        <translation>Il livello non ha una maschera</translation>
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
        <source>Not applicable to the mask</source>
        <translation>Non applicabile alla maschera</translation>
    </message>
    <message>
        <source>Not applicable to current channel set</source>
        <translation>Non applicabile ai canali attuali</translation>
    </message>
    <message>
        <source>Iris Blur</source>
        <translation>Sfocatura iride</translation>
    </message>
    <message>
        <source>Tilt Shift</source>
        <translation>Tilt-shift</translation>
    </message>
</context>
<context>
    <name>DocumentTools</name>
    <message>
        <source>HandTool_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Strumento Mano&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Sposta la vista; doppio clic adatta l&apos;immagine</translation>
    </message>
    <message>
        <source>ZoomTool_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Strumento Zoom&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Ingrandisce la vista, con Alt la riduce; doppio clic la ripristina</translation>
    </message>
</context>
<context>
    <name>EvalProgressBar</name>
    <message>
        <source>Stop</source>
        <translation>Interrompi</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>FilterFooter</name>
    <message>
        <source>Preview Fixed Box</source>
        <translation>Anteprima in riquadro fisso</translation>
    </message>
    <message>
        <source>Autorun</source>
        <translation>Esecuzione automatica</translation>
    </message>
    <message>
        <source>Run full processing</source>
        <translation>Esegui l&apos;elaborazione completa</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Ripristina predefiniti</translation>
    </message>
</context>
<context>
    <name>GradientEditor</name>
    <message>
        <source>Color</source>
        <translation>Colore</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacità</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posizione</translation>
    </message>
</context>
<context>
    <name>Guidelines</name>
    <message>
        <source>Guidelines is locked</source>
        <translation>Le guide sono bloccate.</translation>
    </message>
</context>
<context>
    <name>GuidelinesUIClass</name>
    <message>
        <source>GuidelinesUI</source>
        <translation>Guide</translation>
    </message>
    <message>
        <source>Guidelines</source>
        <translation>Guide</translation>
    </message>
    <message>
        <source>IMG</source>
        <translation>IMG</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Angolo</translation>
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
        <translation>Aggiungi</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Rimuovi</translation>
    </message>
</context>
<context>
    <name>ImageWindow</name>
    <message>
        <source>After</source>
        <translation>Dopo</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Prima</translation>
    </message>
</context>
<context>
    <name>LensBlur</name>
    <message>
        <source>Radius</source>
        <translation>Raggio</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Anteprima</translation>
    </message>
    <message>
        <source>Fast preview</source>
        <translation>Anteprima rapida</translation>
    </message>
    <message>
        <source>BlurLensFastPreview_HINT</source>
        <translation>Mostra la sfocatura calcolata allo zoom della vista, più rapida con la vista ridotta</translation>
    </message>
    <message>
        <source>Full size</source>
        <translation>Dimensione piena</translation>
    </message>
    <message>
        <source>BlurLensFullSize_HINT</source>
        <translation>Mostra la sfocatura calcolata su ogni pixel dell&apos;immagine, esattamente come il risultato</translation>
    </message>
    <message>
        <source>BlurLensRadius_HINT</source>
        <translation>Il raggio di sfocatura massimo in pixel, raggiunto dove la sfocatura è piena</translation>
    </message>
    <message>
        <source>Bokeh</source>
        <translation>Bokeh</translation>
    </message>
    <message>
        <source>BlurLensShape_HINT</source>
        <translation>La forma delle luci sfocate: fare clic per scegliere un disco o un poligono</translation>
    </message>
    <message>
        <source>Creamy</source>
        <translation>Morbidezza</translation>
    </message>
    <message>
        <source>BlurLensCreamy_HINT</source>
        <translation>Sopra 0 il bordo del bokeh si ammorbidisce, sotto 0 prende un anello luminoso</translation>
    </message>
    <message>
        <source>Blade Curvature</source>
        <translation>Curvatura delle lamelle</translation>
    </message>
    <message>
        <source>BlurLensBladeCurvature_HINT</source>
        <translation>Curva i lati del poligono verso l&apos;esterno (sopra 0) o verso l&apos;interno a stella (sotto 0)</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Angolo</translation>
    </message>
    <message>
        <source>BlurLensAngle_HINT</source>
        <translation>Ruota il poligono, in gradi</translation>
    </message>
    <message>
        <source>Light Spots</source>
        <translation>Punti luce</translation>
    </message>
    <message>
        <source>Light Bokeh</source>
        <translation>Bokeh luminoso</translation>
    </message>
    <message>
        <source>BlurLensLightBokeh_HINT</source>
        <translation>Quanto le parti chiare dell&apos;immagine brillano attraverso la sfocatura; 0 spegne i punti luce</translation>
    </message>
    <message>
        <source>Bokeh Color</source>
        <translation>Colore del bokeh</translation>
    </message>
    <message>
        <source>BlurLensBokehColor_HINT</source>
        <translation>Rafforza i colori dei punti luce</translation>
    </message>
    <message>
        <source>Light Range</source>
        <translation>Gamma di luce</translation>
    </message>
    <message>
        <source>BlurLensLightRange_HINT</source>
        <translation>L&apos;intervallo di luminosità, da 0 a 255, i cui pixel diventano punti luce</translation>
    </message>
</context>
<context>
    <name>Lumidor</name>
    <message>
        <source>Applying Tilt Shift to image...</source>
        <translation type="vanished">Applicazione di Tilt Shift all’immagine...</translation>
    </message>
    <message>
        <source>Applying Iris Blur to image...</source>
        <translation type="vanished">Applicazione della sfocatura diaframma all’immagine...</translation>
    </message>
    <message>
        <source>Applying Motion Blur to image...</source>
        <translation type="vanished">Applicazione della sfocatura di movimento all’immagine...</translation>
    </message>
    <message>
        <source>Applying Radial Blur to image...</source>
        <translation type="vanished">Applicazione della sfocatura radiale all’immagine...</translation>
    </message>
    <message>
        <source>Lumidor image...</source>
        <translation type="vanished">Elaborazione dell’immagine con Lumidor...</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>ERRORE</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Preset</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Ripristina</translation>
    </message>
    <message>
        <source>Focus</source>
        <comment>groupbox</comment>
        <translation>Correzione della messa a fuoco</translation>
    </message>
    <message>
        <source>Lumidor AI</source>
        <translation>IA mosso</translation>
    </message>
    <message>
        <source>Blur Sigma AI</source>
        <comment>page Focus</comment>
        <translation>Rimuovi artefatti</translation>
    </message>
    <message>
        <source>Levels Deblur</source>
        <comment>page Focus</comment>
        <translation>Messa a fuoco</translation>
    </message>
    <message>
        <source>Traditional alghorithm</source>
        <translation>Nitidezza dell&apos;immagine</translation>
    </message>
    <message>
        <source>Smoothing</source>
        <comment>page Focus</comment>
        <translation>Levigatura</translation>
    </message>
    <message>
        <source>Color Blur</source>
        <comment>page Focus</comment>
        <translation>Sfocatura colore</translation>
    </message>
    <message>
        <source>Level of Detail</source>
        <comment>page Focus</comment>
        <translation>Livello di dettaglio</translation>
    </message>
    <message>
        <source>Sharpness</source>
        <comment>page Focus</comment>
        <translation>Nitidezza</translation>
    </message>
    <message>
        <source>Remove Noise</source>
        <translation>Rimuovi rumore</translation>
    </message>
    <message>
        <source>Blending</source>
        <comment>page Focus</comment>
        <translation>Fusione</translation>
    </message>
    <message>
        <source>Darken</source>
        <comment>page Focus</comment>
        <translation>Scurisci</translation>
    </message>
    <message>
        <source>Lighten</source>
        <comment>page Focus</comment>
        <translation>Schiarisci</translation>
    </message>
    <message>
        <source>Reset to Default Settings</source>
        <translation>Impostazioni predefinite</translation>
    </message>
    <message>
        <source>Preview window size (pixels)</source>
        <translation>Dimensione dell&apos;anteprima (pixel)</translation>
    </message>
    <message>
        <source>button preset list TEXT hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Elenco dei preset&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Nel campo &lt;b&gt;Preset&lt;/b&gt; puoi salvare le impostazioni preferite per usarle in futuro. All&apos;avvio il programma usa le ultime impostazioni usate.</translation>
    </message>
    <message>
        <source>button save preset TEXT hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Salva preset&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Salva le impostazioni attuali come preset. &lt;br&gt;Scrivi il nome nel campo &lt;b&gt;Preset&lt;/b&gt; e premi &lt;b&gt;Salva&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>button delete preset TEXT hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Elimina preset&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Elimina il preset selezionato.</translation>
    </message>
    <message>
        <source>button reset preset TEXT hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Ripristina preset&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Ripristina i valori del preset attuale.</translation>
    </message>
    <message>
        <source>Lumidor AI_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;IA mosso&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;La modalità IA corregge le immagini sfocate con una rete neurale addestrata, soprattutto se si sono mossi la fotocamera o il soggetto.</translation>
    </message>
    <message>
        <source>Bliur Sigma AI_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Rimuovi artefatti&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Riduce artefatti e dettagli inesistenti. Valori alti possono ammorbidire il risultato.</translation>
    </message>
    <message>
        <source>Levels Deblur_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Messa a fuoco&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Elimina la sfocatura e migliora la nitidezza. Più forte è il mosso, più alto il valore.</translation>
    </message>
    <message>
        <source>Traditional alghorithm_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Nitidezza dell&apos;immagine&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Il metodo regola vari tipi di nitidezza e sfocatura e rimette a fuoco le foto.</translation>
    </message>
    <message>
        <source>Smoothing_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Levigatura&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Imposta la levigatura. Più alto il valore, più agiscono gli altri parametri.</translation>
    </message>
    <message>
        <source>ColorBlur_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Sfocatura colore&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Uniforma i colori eliminando frange e aloni; efficace soprattutto con la levigatura.</translation>
    </message>
    <message>
        <source>LevelOfDetail_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Livello di dettaglio&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Rafforza i dettagli. Valori alti possono produrre rumore.</translation>
    </message>
    <message>
        <source>Sharpness_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Nitidezza&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Cambia l&apos;intensità dell&apos;effetto di nitidezza.</translation>
    </message>
    <message>
        <source>RemoveNoise_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Rimuovi rumore&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Riduce gli effetti collaterali nell&apos;immagine (rumore, grana, artefatti).</translation>
    </message>
    <message>
        <source>Darken_HINT</source>
        <comment>page Focus</comment>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Scurisci&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Quota di ogni modifica che scurisce mantenuta nel risultato, in percentuale.</translation>
    </message>
    <message>
        <source>Lighten_HINT</source>
        <comment>page Focus</comment>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Schiarisci&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Quota di ogni modifica che schiarisce mantenuta nel risultato, in percentuale.</translation>
    </message>
    <message>
        <source>Reset to Default Settings Hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Impostazioni predefinite&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Ripristina le impostazioni predefinite.</translation>
    </message>
    <message>
        <source>Overwrite this preset?</source>
        <translation>Sovrascrivere questo preset?</translation>
    </message>
    <message>
        <source>Delete this preset?</source>
        <translation>Eliminare questo preset?</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avviso</translation>
    </message>
</context>
<context>
    <name>LumidorTools</name>
    <message>
        <source>Preview Box</source>
        <translation>Anteprima</translation>
    </message>
    <message>
        <source>btnPreviewBox_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Anteprima&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Attiva o disattiva l&apos;area di anteprima rapida. Trascina il riquadro su qualsiasi parte dell&apos;immagine per esaminarla. La dimensione si cambia nelle &lt;b&gt;Preferenze&lt;/b&gt;.</translation>
    </message>
</context>
<context>
    <name>MacMenu</name>
    <message>
        <source>%1 home page...</source>
        <translation>Home page di %1...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Guida</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Applica</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Apri...</translation>
    </message>
    <message>
        <source>&amp;Save...</source>
        <translation>&amp;Salva...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>Stam&amp;pa...</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Esegui</translation>
    </message>
    <message>
        <source>VELTRIN web-site</source>
        <translation>Sito web di VELTRIN</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation>Preferenze...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>&amp;help...</source>
        <translation>&amp;guida...</translation>
    </message>
    <message>
        <source>About VELTRIN</source>
        <translation>Informazioni su VELTRIN</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Esci da</translation>
    </message>
    <message>
        <source>Batch processing...</source>
        <translation>Elaborazione batch...</translation>
    </message>
</context>
<context>
    <name>MacMenuBar</name>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
</context>
<context>
    <name>Measure</name>
    <message>
        <source>pixels</source>
        <translation>pixel</translation>
    </message>
    <message>
        <source>inches</source>
        <translation>pollici</translation>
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
        <translation>punti</translation>
    </message>
    <message>
        <source>picas</source>
        <translation>pica</translation>
    </message>
    <message>
        <source>percent</source>
        <translation>percentuale</translation>
    </message>
    <message>
        <source>px</source>
        <comment>Short</comment>
        <translation>px</translation>
    </message>
    <message>
        <source>in</source>
        <comment>Short</comment>
        <translation>poll</translation>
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
        <translation>pt</translation>
    </message>
    <message>
        <source>pc</source>
        <comment>Short</comment>
        <translation>pc</translation>
    </message>
</context>
<context>
    <name>Navigator</name>
    <message>
        <source>Fit image</source>
        <translation>Adatta immagine</translation>
    </message>
    <message>
        <source>Navigator</source>
        <translation>Navigatore</translation>
    </message>
    <message>
        <source>Scaling</source>
        <translation>Scala</translation>
    </message>
    <message>
        <source>Reduce Scale</source>
        <translation>Riduci scala</translation>
    </message>
    <message>
        <source>Increase Scale</source>
        <translation>Aumenta scala</translation>
    </message>
    <message>
        <source>NAVIGATOR_HINT</source>
        <translation>Navigatore: trascina il riquadro o fai clic per scegliere la parte visibile dell&apos;immagine</translation>
    </message>
</context>
<context>
    <name>NewsButton</name>
    <message>
        <source>Notifications</source>
        <translation>Notifiche</translation>
    </message>
    <message>
        <source>Notifications_HINT</source>
        <translation>Mostra novità e notifiche sul programma</translation>
    </message>
</context>
<context>
    <name>OptionsUIClass</name>
    <message>
        <source>Recent Files</source>
        <translation>File recenti</translation>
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
        <translation>Preimpostazioni</translation>
    </message>
    <message>
        <source>Export Preset</source>
        <translation>Esporta preimpostazioni</translation>
    </message>
    <message>
        <source>Import Preset</source>
        <translation>Importa preimpostazioni</translation>
    </message>
    <message>
        <source>presets</source>
        <translation>Preimpostazioni</translation>
    </message>
</context>
<context>
    <name>PresetsDialog</name>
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
</context>
<context>
    <name>PresetsDialogUIClass</name>
    <message>
        <source>User presets</source>
        <translation>Preimpostazioni utente</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Carica</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Import presets</source>
        <translation>Importa preimpostazioni</translation>
    </message>
    <message>
        <source>Export presets</source>
        <translation>Esporta preimpostazioni</translation>
    </message>
</context>
<context>
    <name>Profiles</name>
    <message>
        <source>Import profile</source>
        <translation>Importa profilo</translation>
    </message>
    <message>
        <source>Incompatible profile color space</source>
        <translation>Spazio colore del profilo non compatibile</translation>
    </message>
</context>
<context>
    <name>QApplication</name>
    <message>
        <source>Auto</source>
        <translation>Automatico</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Error loading image data from host application</source>
        <translation>Errore durante il caricamento dei dati immagine dall’applicazione host</translation>
    </message>
    <message>
        <source>Error saving image data back to host application</source>
        <translation>Errore durante il salvataggio dei dati immagine nell’applicazione host</translation>
    </message>
</context>
<context>
    <name>QuitDialog</name>
    <message>
        <source>Attention</source>
        <translation>Attenzione</translation>
    </message>
    <message>
        <source>&amp;Don&apos;t save</source>
        <translation>&amp;Non salvare</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Salva</translation>
    </message>
    <message>
        <source>Do you want to save the changes?</source>
        <translation>Salvare le modifiche?</translation>
    </message>
    <message>
        <source>Do you want to save the changes to %1?</source>
        <translation>Salvare le modifiche a %1?</translation>
    </message>
    <message>
        <source>&amp;Don&apos;t apply</source>
        <translation>&amp;Non applicare</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Applica</translation>
    </message>
    <message>
        <source>Do you want to apply the changes?</source>
        <translation>Applicare le modifiche?</translation>
    </message>
    <message>
        <source>Do you want to apply the changes to %1?</source>
        <translation>Applicare le modifiche a %1?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>ShapesFS_UIClass</name>
    <message>
        <source>Shapes Layer Property</source>
        <translation>Proprietà del livello forma</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>Riempimento</translation>
    </message>
    <message>
        <source>Stroke</source>
        <translation>Traccia</translation>
    </message>
</context>
<context>
    <name>ShapesFillUIClass</name>
    <message>
        <source>Linear</source>
        <translation>Lineare</translation>
    </message>
    <message>
        <source>Radial</source>
        <translation>Radiale</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Angolo</translation>
    </message>
    <message>
        <source>Reflected</source>
        <translation>Riflesso</translation>
    </message>
    <message>
        <source>Diamond</source>
        <translation>Rombo</translation>
    </message>
    <message>
        <source>No Fill</source>
        <translation>Nessun riempimento</translation>
    </message>
    <message>
        <source>Solid Color</source>
        <translation>Colore pieno</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>Sfumatura</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Colore</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacità</translation>
    </message>
    <message>
        <source>Font Color</source>
        <translation>Colore carattere</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>Il colore attuale; fai clic per sceglierne un altro nella finestra dei colori</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Inverti</translation>
    </message>
    <message>
        <source>Align with Layer</source>
        <translation>Allinea al livello</translation>
    </message>
    <message>
        <source>Dither</source>
        <translation>Dithering</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Scala</translation>
    </message>
    <message>
        <source>MotionAngle_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Angolo&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Direzione del movimento in gradi, in senso antiorario dall&apos;orizzontale</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Morbidezza</translation>
    </message>
    <message>
        <source>Defaults</source>
        <translation>Predefiniti</translation>
    </message>
</context>
<context>
    <name>ShapesStrokeUIClass</name>
    <message>
        <source>Solid Line</source>
        <translation>Linea continua</translation>
    </message>
    <message>
        <source>Dashed Line</source>
        <translation>Linea tratteggiata</translation>
    </message>
    <message>
        <source>Dotted Line</source>
        <translation>Linea punteggiata</translation>
    </message>
    <message>
        <source>Dash-Dot Line</source>
        <translation>Linea tratto-punto</translation>
    </message>
    <message>
        <source>Dash-Dot-Dot Line</source>
        <translation>Linea tratto-punto-punto</translation>
    </message>
    <message>
        <source>Flat Cap</source>
        <translation>Estremità piatta</translation>
    </message>
    <message>
        <source>Square Cap</source>
        <translation>Estremità quadrata</translation>
    </message>
    <message>
        <source>Round Cap</source>
        <translation>Estremità arrotondata</translation>
    </message>
    <message>
        <source>Miter Join</source>
        <translation>Unione a spigolo</translation>
    </message>
    <message>
        <source>Bevel Join</source>
        <translation>Unione smussata</translation>
    </message>
    <message>
        <source>Round Join</source>
        <translation>Unione arrotondata</translation>
    </message>
    <message>
        <source>No Stroke</source>
        <translation>Nessuna traccia</translation>
    </message>
    <message>
        <source>Solid Color</source>
        <translation>Colore pieno</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Colore</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacità</translation>
    </message>
    <message>
        <source>Font Color</source>
        <translation>Colore carattere</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>Il colore attuale; fai clic per sceglierne un altro nella finestra dei colori</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Larghezza</translation>
    </message>
    <message>
        <source>Defaults</source>
        <translation>Predefiniti</translation>
    </message>
</context>
<context>
    <name>SmartObjectLayerUIClass</name>
    <message>
        <source>Linked Smart Object</source>
        <translation>Oggetto avanzato collegato</translation>
    </message>
    <message>
        <source>⚠ File Not Exist</source>
        <translation>⚠ File non trovato!</translation>
    </message>
    <message>
        <source>Relink...</source>
        <translation>Ricollega al file...</translation>
    </message>
    <message>
        <source>Update Modified Content</source>
        <translation>Aggiorna contenuto modificato</translation>
    </message>
    <message>
        <source>Edit Contents</source>
        <translation>Modifica contenuto</translation>
    </message>
    <message>
        <source>Embed</source>
        <translation>Incorpora</translation>
    </message>
    <message>
        <source>Convert to Layers</source>
        <translation>Converti in livelli</translation>
    </message>
    <message>
        <source>Embeded Smart Object</source>
        <translation>Oggetto avanzato incorporato</translation>
    </message>
    <message>
        <source>Convert to Linked...</source>
        <translation>Converti in collegato...</translation>
    </message>
</context>
<context>
    <name>SplitPanel</name>
    <message>
        <source>To set a tab mode or anything split mode</source>
        <translation>Scegli le schede o una vista divisa</translation>
    </message>
    <message>
        <source>To swap views in split mode</source>
        <translation>Scambia le viste nella vista divisa</translation>
    </message>
    <message>
        <source>To set a color of view background</source>
        <translation>Scegli il colore di sfondo della vista</translation>
    </message>
</context>
<context>
    <name>StyleName</name>
    <message>
        <source>VeltrinStyle</source>
        <translation>Classico chiaro</translation>
    </message>
    <message>
        <source>MidStyle</source>
        <translation>Classico grigio</translation>
    </message>
    <message>
        <source>DarkStyle</source>
        <translation>Classico scuro</translation>
    </message>
    <message>
        <source>ModernStyle</source>
        <translation>Moderno chiaro</translation>
    </message>
    <message>
        <source>ModernGray</source>
        <translation>Moderno grigio</translation>
    </message>
    <message>
        <source>ModernDarkShadow</source>
        <translation>Scuro</translation>
    </message>
    <message>
        <source>ModernLightShadow</source>
        <translation>Chiaro</translation>
    </message>
    <message>
        <source>ModernMidShadow</source>
        <translation>Grigio</translation>
    </message>
</context>
<context>
    <name>TiltShiftTools</name>
    <message>
        <source>Markup</source>
        <translation>Marcatura</translation>
    </message>
    <message>
        <source>btnMarkup_HINT</source>
        <translation>Posiziona l&apos;area nitida sull&apos;immagine: trascinare linee e maniglie; un clic destro imposta il raggio</translation>
    </message>
</context>
<context>
    <name>UndoRedo</name>
    <message>
        <source>Open</source>
        <translation>Apri</translation>
    </message>
    <message>
        <source>Open As Smart Object</source>
        <translation>Apri come oggetto avanzato</translation>
    </message>
    <message>
        <source>Auto Save</source>
        <translation>Salvataggio automatico</translation>
    </message>
    <message>
        <source>Edit Smart Filter ( %1 )</source>
        <translation>Modifica filtro avanzato ( %1 )</translation>
    </message>
    <message>
        <source>Clear Guidelines</source>
        <translation>Cancella guide</translation>
    </message>
    <message>
        <source>Delete Guideline</source>
        <translation>Elimina guida</translation>
    </message>
    <message>
        <source>Refresh Guidelines</source>
        <translation>Sposta guida</translation>
    </message>
    <message>
        <source>New Guidelines</source>
        <translation>Crea guida</translation>
    </message>
    <message>
        <source>Changing Guidelines</source>
        <translation>Modifica guide</translation>
    </message>
    <message>
        <source>Hand Tool</source>
        <translation>Strumento Mano</translation>
    </message>
    <message>
        <source>Zoom Tool</source>
        <translation>Strumento Zoom</translation>
    </message>
    <message>
        <source>Lumidor</source>
        <translation>Lumidor IA</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Risultato</translation>
    </message>
</context>
<context>
    <name>Veltrin::GPU::GPUWidget</name>
    <message>
        <source>Please send us the log file &quot;%1&quot; to %2</source>
        <translation>Inviateci il file di registro &quot;%1&quot; all’indirizzo %2</translation>
    </message>
    <message>
        <source>Videocard &lt;%1&gt; not supported required caps:
</source>
        <translation>La scheda video &lt;%1&gt; non supporta le funzioni richieste:
</translation>
    </message>
    <message>
        <source> Too small texture size: %1x%1
</source>
        <translation> Dimensione delle texture troppo piccola: %1x%1
</translation>
    </message>
    <message>
        <source> Not enough blend stages: %1
</source>
        <translation> Stadi di fusione insufficienti: %1
</translation>
    </message>
    <message>
        <source> Not supported texture format: %1
</source>
        <translation> Formato di texture non supportato: %1
</translation>
    </message>
    <message>
        <source>No graphic 3d accelerator has been found.
</source>
        <translation>Non è stato trovato alcun acceleratore grafico 3D.
</translation>
    </message>
</context>
<context>
    <name>VeltrinAngleParamClass</name>
    <message>
        <source>Angle</source>
        <translation>Angolo</translation>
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
        <translation>Nome</translation>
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
        <translation>Avviso</translation>
    </message>
    <message>
        <source>Question, Warning or Message</source>
        <translation>Domanda, avviso o messaggio</translation>
    </message>
</context>
<context>
    <name>WorkSpace</name>
    <message>
        <source>Guidelines Dialog...</source>
        <translation>Guide...</translation>
    </message>
    <message>
        <source>Guideline Delete</source>
        <translation>Elimina guida</translation>
    </message>
    <message>
        <source>Lock Guidelines</source>
        <translation>Blocca guide</translation>
    </message>
    <message>
        <source>Clear Guidelines</source>
        <translation>Cancella guide</translation>
    </message>
    <message>
        <source>GuidelinesDlg_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;&lt;b&gt;Guide&lt;/b&gt;&lt;/font&gt;&lt;br&gt;&lt;br&gt;Apre la finestra &lt;b&gt;Guide&lt;/b&gt; in cui creare nuove guide e cambiarne la posizione.</translation>
    </message>
    <message>
        <source>GuidelineDelete_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;&lt;b&gt;Elimina guida&lt;/b&gt;&lt;/font&gt;&lt;br&gt;&lt;br&gt;Elimina la guida selezionata.</translation>
    </message>
    <message>
        <source>LockGuidelines_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;&lt;b&gt;Blocca guide&lt;/b&gt;&lt;/font&gt;&lt;br&gt;&lt;br&gt;Blocca le guide per evitare spostamenti accidentali.</translation>
    </message>
    <message>
        <source>ClearGuidelines_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;&lt;b&gt;Cancella guide&lt;/b&gt;&lt;/font&gt;&lt;br&gt;&lt;br&gt;Rimuove tutte le guide.</translation>
    </message>
</context>
</TS>
