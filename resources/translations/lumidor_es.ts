<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en_US">
<context>
    <name>BlurTools</name>
    <message>
        <source>Red Pen</source>
        <translation>Lápiz rojo</translation>
    </message>
    <message>
        <source>Blue Pen</source>
        <translation>Lápiz azul</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Borrador</translation>
    </message>
    <message>
        <source>btnRedPen_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Lápiz rojo&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Pintar trazos rojos donde se aplica el desenfoque</translation>
    </message>
    <message>
        <source>btnBluePen_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Lápiz azul&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Pintar trazos azules donde la imagen debe quedar nítida</translation>
    </message>
    <message>
        <source>btnEraser_HINT</source>
        <translation>Borrar los trazos pintados</translation>
    </message>
</context>
<context>
    <name>Brushes</name>
    <message>
        <source>Hardness, %</source>
        <comment>HistoryBrush</comment>
        <translation>Dureza, %</translation>
    </message>
    <message>
        <source>All_HINT_Hardness</source>
        <comment>HistoryBrush</comment>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Nitidez del borde del pincel.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>Strength, %</source>
        <comment>Common</comment>
        <translation>Intensidad, %</translation>
    </message>
    <message>
        <source>HistoryBrush_HINT_Strength</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Cuánto del original devuelve cada trazo del pincel de historia.&lt;/FONT&gt;</translation>
    </message>
</context>
<context>
    <name>CTX:PresetsLumidor</name>
    <message>
        <source>Default</source>
        <translation>Predeterminado</translation>
    </message>
    <message>
        <source>3-Rays Bokeh</source>
        <translation>Bokeh de 3 rayos</translation>
    </message>
    <message>
        <source>Circle Bokeh</source>
        <translation>Bokeh circular</translation>
    </message>
    <message>
        <source>Cross Bokeh</source>
        <translation>Bokeh en cruz</translation>
    </message>
    <message>
        <source>Diamond Bokeh</source>
        <translation>Bokeh de rombo</translation>
    </message>
    <message>
        <source>Hexagram Bokeh</source>
        <translation>Bokeh de hexagrama</translation>
    </message>
    <message>
        <source>Light Pictures Bokeh 01</source>
        <translation>Bokeh de imágenes de luz 01</translation>
    </message>
    <message>
        <source>Light Pictures Bokeh 02</source>
        <translation>Bokeh de imágenes de luz 02</translation>
    </message>
    <message>
        <source>Light Pictures Bokeh 03</source>
        <translation>Bokeh de imágenes de luz 03</translation>
    </message>
    <message>
        <source>Light Pictures Bokeh 04</source>
        <translation>Bokeh de imágenes de luz 04</translation>
    </message>
    <message>
        <source>Pentagon Bokeh</source>
        <translation>Bokeh pentagonal</translation>
    </message>
    <message>
        <source>Ring Bokeh</source>
        <translation>Bokeh de anillo</translation>
    </message>
    <message>
        <source>Rosette Bokeh</source>
        <translation>Bokeh de roseta</translation>
    </message>
    <message>
        <source>Snowflake Bokeh</source>
        <translation>Bokeh de copo de nieve</translation>
    </message>
    <message>
        <source>Soft Bokeh</source>
        <translation>Bokeh suave</translation>
    </message>
    <message>
        <source>Square Bokeh</source>
        <translation>Bokeh cuadrado</translation>
    </message>
    <message>
        <source>Starry Night Bokeh</source>
        <translation>Bokeh de noche estrellada</translation>
    </message>
    <message>
        <source>Strong Circle Bokeh</source>
        <translation>Bokeh circular fuerte</translation>
    </message>
    <message>
        <source>Strong Penta Bokeh</source>
        <translation>Bokeh pentagonal fuerte</translation>
    </message>
    <message>
        <source>Strong Star Bokeh</source>
        <translation>Bokeh de estrella fuerte</translation>
    </message>
    <message>
        <source>Super Penta Bokeh</source>
        <translation>Súper bokeh pentagonal</translation>
    </message>
    <message>
        <source>Super Star Bokeh</source>
        <translation>Súper bokeh de estrella</translation>
    </message>
    <message>
        <source>Triangle Bokeh</source>
        <translation>Bokeh triangular</translation>
    </message>
    <message>
        <source>Medium Blur</source>
        <translation>Desenfoque medio</translation>
    </message>
    <message>
        <source>Strong Blur</source>
        <translation>Desenfoque fuerte</translation>
    </message>
    <message>
        <source>Fantasy Bokeh</source>
        <translation>Bokeh de fantasía</translation>
    </message>
    <message>
        <source>Festive Bokeh</source>
        <translation>Bokeh festivo</translation>
    </message>
    <message>
        <source>Shield Bokeh</source>
        <translation>Bokeh de escudo</translation>
    </message>
    <message>
        <source>Soft Triangle Bokeh</source>
        <translation>Bokeh triangular suave</translation>
    </message>
    <message>
        <source>Sparkling Bokeh</source>
        <translation>Bokeh centelleante</translation>
    </message>
    <message>
        <source>Star Bokeh</source>
        <translation>Bokeh de estrella</translation>
    </message>
    <message>
        <source>Starlight Bokeh</source>
        <translation>Bokeh de luz estelar</translation>
    </message>
    <message>
        <source>Strong Diamond Bokeh</source>
        <translation>Bokeh de rombo fuerte</translation>
    </message>
    <message>
        <source>Windmill Bokeh</source>
        <translation>Bokeh de molinillo</translation>
    </message>
    <message>
        <source>X-Form Bokeh</source>
        <translation>Bokeh en forma de X</translation>
    </message>
    <message>
        <source>Xmas Bokeh</source>
        <translation>Bokeh navideño</translation>
    </message>
    <message>
        <source>Dark Halo</source>
        <translation>Halo oscuro</translation>
    </message>
    <message>
        <source>Echo</source>
        <translation>Eco</translation>
    </message>
    <message>
        <source>Rapid Motion</source>
        <translation>Movimiento rápido</translation>
    </message>
    <message>
        <source>Space Flight</source>
        <translation>Vuelo espacial</translation>
    </message>
    <message>
        <source>Twist</source>
        <translation>Torsión</translation>
    </message>
    <message>
        <source>Whirl</source>
        <translation>Remolino</translation>
    </message>
</context>
<context>
    <name>DocumentTools</name>
    <message>
        <source>HistoryBrush_HINT</source>
        <translation>Volver a pintar la imagen original sobre el resultado</translation>
    </message>
</context>
<context>
    <name>Lumidor</name>
    <message>
        <source>erase all strokes</source>
        <translation type="vanished">borrar todos los trazos</translation>
    </message>
    <message>
        <source>erase only red strokes</source>
        <translation type="vanished">borrar solo trazos rojos</translation>
    </message>
    <message>
        <source>erase only blue strokes</source>
        <translation type="vanished">borrar solo trazos azules</translation>
    </message>
    <message>
        <source>Lumidor image...</source>
        <translation>Procesando la imagen con Lumidor...</translation>
    </message>
    <message>
        <source>Applying Tilt Shift to image...</source>
        <translation>Aplicando Tilt Shift a la imagen...</translation>
    </message>
    <message>
        <source>Applying Iris Blur to image...</source>
        <translation>Aplicando desenfoque de iris a la imagen...</translation>
    </message>
    <message>
        <source>Applying Motion Blur to image...</source>
        <translation>Aplicando desenfoque de movimiento a la imagen...</translation>
    </message>
    <message>
        <source>Applying Radial Blur to image...</source>
        <translation>Aplicando desenfoque radial a la imagen...</translation>
    </message>
</context>
<context>
    <name>LumidorTools</name>
    <message>
        <source>No Effect Area</source>
        <translation>Zona sin efecto</translation>
    </message>
    <message>
        <source>Effect Area</source>
        <translation>Zona de efecto</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Borrador</translation>
    </message>
    <message>
        <source>btnNoEffectArea_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Zona sin efecto&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Pintar trazos rojos donde la imagen queda como está</translation>
    </message>
    <message>
        <source>btnEffectArea_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Zona de efecto&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Pintar trazos azules donde se aplica el enfoque</translation>
    </message>
    <message>
        <source>btnEraser_HINT</source>
        <translation>Borrar los trazos pintados</translation>
    </message>
</context>
<context>
    <name>MacMenu</name>
    <message>
        <source>Run</source>
        <translation>Ejecutar</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Ejecutar</translation>
    </message>
</context>
<context>
    <name>OptionsUIClass</name>
    <message>
        <source>Preferences</source>
        <translation>Preferencias</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Interface Scale</source>
        <translation>Escala de la interfaz</translation>
    </message>
    <message>
        <source>Interface Theme</source>
        <translation>Tema de la interfaz</translation>
    </message>
    <message>
        <source>Initial Scale:</source>
        <translation>Escala inicial:</translation>
    </message>
    <message>
        <source>Fit to view</source>
        <translation>Ajustar a la vista</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>Archivos recientes</translation>
    </message>
    <message>
        <source>Hints</source>
        <translation>Sugerencias</translation>
    </message>
    <message>
        <source>Lock the Control Panel</source>
        <translation>Bloquear el panel de control</translation>
    </message>
    <message>
        <source>Strokes:</source>
        <translation>Trazos:</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacidad</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predeterminado</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Preview window size (pixels)</source>
        <translation>Tamaño de la ventana de vista previa (píxeles)</translation>
    </message>
    <message>
        <source>Under Settings Panel</source>
        <translation>Bajo el panel de ajustes</translation>
    </message>
    <message>
        <source>Under Image Window</source>
        <translation>Bajo la ventana de la imagen</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Ocultar</translation>
    </message>
</context>
<context>
    <name>PluginErrorMessage</name>
    <message>
        <source>Installation</source>
        <translation>Instalación</translation>
    </message>
    <message>
        <source>Please drag this file into the Plugins folder of Photoshop or Photoshop Elements.</source>
        <translation>Arrastre este archivo a la carpeta Plug-ins de Photoshop o de Photoshop Elements.</translation>
    </message>
</context>
<context>
    <name>PluginUI</name>
    <message>
        <source>Strokes</source>
        <translation>Trazos</translation>
    </message>
    <message>
        <source>Import Strokes</source>
        <translation>Importar trazos</translation>
    </message>
    <message>
        <source>No strokes for saving</source>
        <translation>No hay trazos para guardar</translation>
    </message>
    <message>
        <source>Export Strokes</source>
        <translation>Exportar trazos</translation>
    </message>
    <message>
        <source>History Brush need the full result, press Run button for get it</source>
        <translation>El pincel de historia necesita el resultado completo: pulse Ejecutar para obtenerlo</translation>
    </message>
    <message>
        <source>startTEXT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Elija un modo, ajuste sus parámetros y pulse Ejecutar; Aceptar devuelve el resultado a su imagen.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>Error loading image data from host application</source>
        <translation>Error al cargar la imagen desde la aplicación anfitriona</translation>
    </message>
    <message>
        <source>Error saving image data back to host application</source>
        <translation>Error al devolver la imagen a la aplicación anfitriona</translation>
    </message>
</context>
<context>
    <name>PluginUIClass</name>
    <message>
        <source>Import presets</source>
        <comment>TOOLTIP</comment>
        <translation>Importar ajustes</translation>
    </message>
    <message>
        <source>Export presets</source>
        <comment>TOOLTIP</comment>
        <translation>Exportar ajustes</translation>
    </message>
    <message>
        <source>Lumidor</source>
        <translation>Lumidor</translation>
    </message>
    <message>
        <source>Tilt Shift</source>
        <translation>Inclinación-desplazamiento</translation>
    </message>
    <message>
        <source>Iris Blur</source>
        <translation>Desenfoque de iris</translation>
    </message>
    <message>
        <source>Motion Blur</source>
        <translation>Desenfoque de movimiento</translation>
    </message>
    <message>
        <source>Radial Blur</source>
        <translation>Desenfoque radial</translation>
    </message>
    <message>
        <source>erase all strokes</source>
        <translation>borrar todos los trazos</translation>
    </message>
    <message>
        <source>erase only red strokes</source>
        <translation>borrar solo los trazos rojos</translation>
    </message>
    <message>
        <source>erase only blue strokes</source>
        <translation>borrar solo los trazos azules</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Modo:</translation>
    </message>
    <message>
        <source>Defocus</source>
        <comment>page Focus</comment>
        <translation>Desenfoque</translation>
    </message>
    <message>
        <source>Blur</source>
        <comment>page Focus</comment>
        <translation>Desenfoque</translation>
    </message>
    <message>
        <source>Tool Option</source>
        <translation>Opciones de herramienta</translation>
    </message>
    <message>
        <source>Pen Size</source>
        <translation>Tamaño del pincel</translation>
    </message>
    <message>
        <source>Pen Opacity</source>
        <translation>Opacidad del pincel</translation>
    </message>
    <message>
        <source>Restore Original</source>
        <translation>Restaurar original</translation>
    </message>
    <message>
        <source>Red Stroke Protect</source>
        <translation>Proteger trazos rojos</translation>
    </message>
    <message>
        <source>Blue Stroke Protect</source>
        <translation>Proteger trazos azules</translation>
    </message>
    <message>
        <source>Load strokes</source>
        <translation>Cargar trazos</translation>
    </message>
    <message>
        <source>Save strokes</source>
        <translation>Guardar trazos</translation>
    </message>
    <message>
        <source>Show / Hide selection</source>
        <translation>Mostrar / ocultar trazos</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rehacer</translation>
    </message>
    <message>
        <source>ModeLumidor_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Devuelve la nitidez a una foto borrosa.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>ModeTiltShift_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Desenfoca fuera de una franja nítida, como una lente inclinada.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>ModeIrisBlur_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Desenfoca fuera de una elipse nítida.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>ModeMotionBlur_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Desenfoca a lo largo de una recta, como una cámara en movimiento.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>ModeRadialBlur_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Desenfoca en rayos desde un centro o alrededor de él.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Cargar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>BTN_LOAD_PRESET_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Importa ajustes preestablecidos de un archivo.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_SAVE_PRESET_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Exporta sus ajustes preestablecidos de este modo a un archivo.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_STROKELOAD_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Carga trazos de un archivo de trazos.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_STROKESAVE_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Guarda los trazos pintados en un archivo de trazos.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_STROKESHOW_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Muestra u oculta los trazos sobre la imagen.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_UNDO_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Deshace el último trazo.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_REDO_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Rehace el último trazo deshecho.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>MAINVIEW_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;La imagen: pinte trazos aquí o arrástrela para moverla.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>ModeCombo_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Elige el modo: enfoque o uno de los cuatro desenfoques.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>DefocusBlur_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Cuánto se desenfocan las zonas rojas antes de mezclar el resultado.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>toolPenSize_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;El tamaño del pincel en píxeles.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>toolRestoreOriginal_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Pinta de nuevo la imagen original en lugar de trazos.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>toolProtectRed_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;El pincel no toca los trazos rojos.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>toolProtectBlue_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;El pincel no toca los trazos azules.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>toolProtectMode_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Qué trazos borra el borrador.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>Mode:</source>
        <comment>Protect mode to Eraser</comment>
        <translation>Modo:</translation>
    </message>
    <message>
        <source>StrokeOpacity_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Cuánto tiñen los trazos la imagen.&lt;/FONT&gt;</translation>
    </message>
</context>
<context>
    <name>PresetBoxUIClass</name>
    <message>
        <source>Presets</source>
        <translation>Ajustes preestablecidos</translation>
    </message>
    <message>
        <source>button preset list TEXT hint</source>
        <translation>Elija un ajuste guardado para aplicar sus valores</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>button save preset TEXT hint</source>
        <translation>Guarda los valores actuales como ajuste</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>button delete preset TEXT hint</source>
        <translation>Elimina el ajuste seleccionado</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>button reset preset TEXT hint</source>
        <translation>Restablece los valores del ajuste seleccionado</translation>
    </message>
    <message>
        <source>Reset to Default Settings</source>
        <translation>Restablecer valores predeterminados</translation>
    </message>
    <message>
        <source>Reset to Default Settings Hint</source>
        <translation>Devuelve todos los parámetros a sus valores predeterminados</translation>
    </message>
</context>
<context>
    <name>PresetDlgClass</name>
    <message>
        <source>Import/Export</source>
        <translation>Importar/Exportar</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>Estilo:</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message>
        <source>Delete all before import</source>
        <translation>Eliminar todo antes de importar</translation>
    </message>
    <message>
        <source>If preset name already used, then</source>
        <translation>Si el nombre del ajuste ya existe:</translation>
    </message>
    <message>
        <source>Rename And Add</source>
        <translation>Renombrar y añadir</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Reemplazar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Lumidor preset</source>
        <translation>Ajuste de Lumidor</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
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
        <translation>Pincel de historia</translation>
    </message>
</context>
<context>
    <name>Veltrin::DataView::Navigator</name>
    <message>
        <source>Navigator</source>
        <translation>Navegador</translation>
    </message>
    <message>
        <source>NAVIGATOR_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;La imagen entera; arrastre el marco para mover la vista.&lt;/FONT&gt;</translation>
    </message>
</context>
</TS>
