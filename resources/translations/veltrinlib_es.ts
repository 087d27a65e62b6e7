<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en_US">
<context>
    <name>AboutDlg</name>
    <message>
        <source>version</source>
        <translation>versión</translation>
    </message>
    <message>
        <source>build</source>
        <translation>compilación</translation>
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
        <translation>Todos los derechos reservados.</translation>
    </message>
</context>
<context>
    <name>BlurMotion</name>
    <message>
        <source>Angle</source>
        <translation>Ángulo</translation>
    </message>
    <message>
        <source>MotionAngle_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Ángulo&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Dirección del movimiento en grados, en sentido antihorario desde la horizontal</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distancia</translation>
    </message>
    <message>
        <source>MotionDistance_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Distancia&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Longitud del movimiento en píxeles</translation>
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
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Centro&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Centro del desenfoque en porcentaje de la mitad de la imagen desde su centro</translation>
    </message>
    <message>
        <source>Set Center</source>
        <translation>Fijar el centro</translation>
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
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Zoom / Giro&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Zoom desenfoca a lo largo de los rayos, Giro a lo largo de los círculos alrededor del centro</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Spin</source>
        <translation>Giro</translation>
    </message>
    <message>
        <source>Amount Light</source>
        <translation>Cantidad claro</translation>
    </message>
    <message>
        <source>RadialAmountLight_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Cantidad claro&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Longitud del desenfoque que toman los píxeles oscuros</translation>
    </message>
    <message>
        <source>Amount Dark</source>
        <translation>Cantidad oscuro</translation>
    </message>
    <message>
        <source>RadialAmountDark_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Cantidad oscuro&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Longitud del desenfoque que toman los píxeles claros</translation>
    </message>
</context>
<context>
    <name>CTX:PresetsLumidor</name>
    <message>
        <source>Default AI</source>
        <translation>IA predeterminada</translation>
    </message>
    <message>
        <source>Adjustment AI</source>
        <translation>IA de ajuste</translation>
    </message>
    <message>
        <source>Clarity AI</source>
        <translation>IA claridad</translation>
    </message>
    <message>
        <source>Dramatic</source>
        <translation>Dramático</translation>
    </message>
    <message>
        <source>Fix Extreme Blur AI</source>
        <translation>IA desenfoque extremo</translation>
    </message>
    <message>
        <source>In Focus</source>
        <translation>Enfocado</translation>
    </message>
    <message>
        <source>Natural</source>
        <translation>Natural</translation>
    </message>
    <message>
        <source>Lumidoring</source>
        <translation>Lumidoring</translation>
    </message>
    <message>
        <source>Sharpen AI</source>
        <translation>IA enfoque</translation>
    </message>
    <message>
        <source>Strong</source>
        <translation>Fuerte</translation>
    </message>
    <message>
        <source>Total Sharpen</source>
        <translation>Enfoque total</translation>
    </message>
</context>
<context>
    <name>ColorComponentClass</name>
    <message>
        <source>ColorComponent_Sliders_HINT</source>
        <translation>Arrastre el control o escriba un valor para cambiar este componente del color</translation>
    </message>
</context>
<context>
    <name>ColorDialog</name>
    <message>
        <source>Select Color</source>
        <translation>Seleccionar color</translation>
    </message>
    <message>
        <source>ColorDialog</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Web Colors #</source>
        <translation>Color web #</translation>
    </message>
    <message>
        <source>Current color</source>
        <translation>Color actual</translation>
    </message>
    <message>
        <source>Previous color</source>
        <translation>Color anterior</translation>
    </message>
    <message>
        <source>Before the previous color</source>
        <translation>Color anterior al anterior</translation>
    </message>
    <message>
        <source>Add to Custom Colors</source>
        <translation>Añadir a colores propios</translation>
    </message>
    <message>
        <source>Custom colors</source>
        <translation>Colores personalizados</translation>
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
        <translation>Escala de grises</translation>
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
        <translation>General</translation>
    </message>
    <message>
        <source>Blend Mode</source>
        <translation>Modo de fusión</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacidad</translation>
    </message>
    <message>
        <source>Fill Opacity</source>
        <translation>Opacidad de relleno</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Canales</translation>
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
        <translation>Fusionar si</translation>
    </message>
    <message>
        <source>This Layer</source>
        <translation>Esta capa</translation>
    </message>
    <message>
        <source>255 / 255</source>
        <translation>255 / 255</translation>
    </message>
    <message>
        <source>Underlying Layer</source>
        <translation>Capa subyacente</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Gris</translation>
    </message>
    <message>
        <source>Blend Property</source>
        <translation>Propiedades de fusión</translation>
    </message>
</context>
<context>
    <name>Combiners</name>
    <message>
        <source>Pass Through</source>
        <translation>Pasar</translation>
    </message>
    <message>
        <source>PassThrough_HINT</source>
        <translation>Las capas del grupo se fusionan con las capas inferiores como si no estuvieran agrupadas</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Normal_HINT</source>
        <translation>Muestra los píxeles de la capa tal cual, sobre las capas inferiores</translation>
    </message>
    <message>
        <source>Dissolve</source>
        <translation>Disolver</translation>
    </message>
    <message>
        <source>Dissolve_HINT</source>
        <translation>Sustituye píxeles aleatorios por los píxeles de la capa según la opacidad</translation>
    </message>
    <message>
        <source>Darken</source>
        <translation>Oscurecer</translation>
    </message>
    <message>
        <source>Darken_HINT</source>
        <translation>Conserva el más oscuro de los dos colores en cada canal</translation>
    </message>
    <message>
        <source>Multiply</source>
        <translation>Multiplicar</translation>
    </message>
    <message>
        <source>Multiply_HINT</source>
        <translation>Multiplica los colores: el resultado siempre es más oscuro; el blanco no cambia la imagen</translation>
    </message>
    <message>
        <source>Color Burn</source>
        <translation>Subexponer color</translation>
    </message>
    <message>
        <source>ColorBurn_HINT</source>
        <translation>Oscurece los colores inferiores aumentando el contraste</translation>
    </message>
    <message>
        <source>Linear Burn</source>
        <translation>Subexposición lineal</translation>
    </message>
    <message>
        <source>LinearBurn_HINT</source>
        <translation>Oscurece los colores inferiores reduciendo el brillo</translation>
    </message>
    <message>
        <source>Darker Color</source>
        <translation>Color más oscuro</translation>
    </message>
    <message>
        <source>DarkerColor_HINT</source>
        <translation>Conserva el más oscuro de los dos colores en conjunto, comparando todos los canales a la vez</translation>
    </message>
    <message>
        <source>Lighten</source>
        <translation>Aclarar</translation>
    </message>
    <message>
        <source>Lighten_HINT</source>
        <translation>Conserva el más claro de los dos colores en cada canal</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Trama</translation>
    </message>
    <message>
        <source>Screen_HINT</source>
        <translation>Multiplica los colores invertidos: el resultado siempre es más claro; el negro no cambia la imagen</translation>
    </message>
    <message>
        <source>Color Dodge</source>
        <translation>Sobreexponer color</translation>
    </message>
    <message>
        <source>ColorDodge_HINT</source>
        <translation>Aclara los colores inferiores reduciendo el contraste</translation>
    </message>
    <message>
        <source>Linear Dodge</source>
        <translation>Sobreexposición lineal</translation>
    </message>
    <message>
        <source>LinearDodge_HINT</source>
        <translation>Aclara los colores inferiores aumentando el brillo (suma los colores)</translation>
    </message>
    <message>
        <source>Lighter Color</source>
        <translation>Color más claro</translation>
    </message>
    <message>
        <source>LighterColor_HINT</source>
        <translation>Conserva el más claro de los dos colores en conjunto, comparando todos los canales a la vez</translation>
    </message>
    <message>
        <source>Overlay</source>
        <translation>Superponer</translation>
    </message>
    <message>
        <source>Overlay_HINT</source>
        <translation>Multiplica o aplica trama según los colores inferiores, conservando sus luces y sombras</translation>
    </message>
    <message>
        <source>Soft Light</source>
        <translation>Luz suave</translation>
    </message>
    <message>
        <source>SoftLight_HINT</source>
        <translation>Oscurece o aclara suavemente según el color de la capa</translation>
    </message>
    <message>
        <source>Hard Light</source>
        <translation>Luz fuerte</translation>
    </message>
    <message>
        <source>HardLight_HINT</source>
        <translation>Multiplica o aplica trama según el color de la capa</translation>
    </message>
    <message>
        <source>Linear Light</source>
        <translation>Luz lineal</translation>
    </message>
    <message>
        <source>LinearLight_HINT</source>
        <translation>Subexpone o sobreexpone cambiando el brillo, según el color de la capa</translation>
    </message>
    <message>
        <source>Vivid Light</source>
        <translation>Luz intensa</translation>
    </message>
    <message>
        <source>VividLight_HINT</source>
        <translation>Subexpone o sobreexpone cambiando el contraste, según el color de la capa</translation>
    </message>
    <message>
        <source>Pin Light</source>
        <translation>Luz focal</translation>
    </message>
    <message>
        <source>PinLight_HINT</source>
        <translation>Sustituye los colores inferiores por otros más claros u oscuros, según el color de la capa</translation>
    </message>
    <message>
        <source>Hard Mix</source>
        <translation>Mezcla definida</translation>
    </message>
    <message>
        <source>HardMix_HINT</source>
        <translation>Lleva cada canal a su valor mínimo o máximo y deja solo colores puros</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>Diferencia</translation>
    </message>
    <message>
        <source>Difference_HINT</source>
        <translation>Resta el color más oscuro del más claro en cada canal</translation>
    </message>
    <message>
        <source>Exclusion</source>
        <translation>Exclusión</translation>
    </message>
    <message>
        <source>Exclusion_HINT</source>
        <translation>Como Diferencia, pero con menos contraste</translation>
    </message>
    <message>
        <source>Subtract</source>
        <translation>Restar</translation>
    </message>
    <message>
        <source>Subtract_HINT</source>
        <translation>Resta el color de la capa de los colores inferiores</translation>
    </message>
    <message>
        <source>Divide</source>
        <translation>Dividir</translation>
    </message>
    <message>
        <source>Divide_HINT</source>
        <translation>Divide los colores inferiores entre el color de la capa</translation>
    </message>
    <message>
        <source>Hue</source>
        <translation>Tono</translation>
    </message>
    <message>
        <source>Hue_HINT</source>
        <translation>Toma el tono de la capa y la luminancia y la saturación de los colores inferiores</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturación</translation>
    </message>
    <message>
        <source>Saturation_HINT</source>
        <translation>Toma la saturación de la capa y la luminancia y el tono de los colores inferiores</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Color_HINT</source>
        <translation>Toma el tono y la saturación de la capa y la luminancia de los colores inferiores</translation>
    </message>
    <message>
        <source>Luminosity</source>
        <translation>Luminosidad</translation>
    </message>
    <message>
        <source>Luminosity_HINT</source>
        <translation>Toma la luminancia de la capa y el tono y la saturación de los colores inferiores</translation>
    </message>
    <message>
        <source>Linear Height</source>
        <translation>Altura lineal</translation>
    </message>
    <message>
        <source>LinearHeight_HINT</source>
        <translation>Usa la capa como mapa de alturas con escala lineal</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Altura</translation>
    </message>
    <message>
        <source>Height_HINT</source>
        <translation>Usa la capa como mapa de alturas</translation>
    </message>
</context>
<context>
    <name>CommonText</name>
    <message>
        <source>Load image from file</source>
        <translation>Cargar imagen desde archivo</translation>
    </message>
    <message>
        <source>LoadImage_HINT</source>
        <translation>Abre un archivo de imagen</translation>
    </message>
    <message>
        <source>Save result image into file</source>
        <translation>Guardar la imagen resultante en un archivo</translation>
    </message>
    <message>
        <source>SaveImage_HINT</source>
        <translation>Guarda el resultado en un archivo de imagen</translation>
    </message>
    <message>
        <source>Print result image on printer</source>
        <translation>Imprimir la imagen resultante</translation>
    </message>
    <message>
        <source>Print_HINT</source>
        <translation>Imprime el resultado</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Help_HINT</source>
        <translation>Abre la guía del usuario</translation>
    </message>
    <message>
        <source>About the program</source>
        <translation>Acerca del programa</translation>
    </message>
    <message>
        <source>Info_HINT</source>
        <translation>Muestra la versión y los derechos de autor</translation>
    </message>
    <message>
        <source>Apply the result to the image</source>
        <translation>Aplicar el resultado a la imagen</translation>
    </message>
    <message>
        <source>Apply_HINT</source>
        <translation>Aplica el resultado y cierra la ventana</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferencias</translation>
    </message>
    <message>
        <source>BTN_OPTION_HINT</source>
        <translation>Abre los ajustes del programa</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Ejecutar</translation>
    </message>
    <message>
        <source>Run_HINT</source>
        <translation>Calcula el resultado para toda la imagen</translation>
    </message>
    <message>
        <source>Cancel the result</source>
        <translation>Cancelar el resultado</translation>
    </message>
    <message>
        <source>Cancel_HINT</source>
        <translation>Cierra la ventana sin cambiar la imagen</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>BTN_UNDO_HINT</source>
        <translation>Deshace el último paso</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rehacer</translation>
    </message>
    <message>
        <source>BTN_REDO_HINT</source>
        <translation>Rehace el paso deshecho</translation>
    </message>
    <message>
        <source>Batch processing</source>
        <translation>Procesamiento por lotes</translation>
    </message>
    <message>
        <source>BTN_BATCH_HINT</source>
        <translation>Procesa muchos archivos con los ajustes actuales</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Compartir</translation>
    </message>
    <message>
        <source>BTN_SHARE_HINT</source>
        <translation>Comparte el resultado</translation>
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
        <translation>Capa %1</translation>
    </message>
    <message>
        <source>Group %1</source>
        <translation>Grupo %1</translation>
    </message>
    <message>
        <source>Selection %1</source>
        <translation>Selección %1</translation>
    </message>
    <message>
        <source>This filter does not work on the smart object.</source>
        <translation>Este filtro no funciona con objetos inteligentes.</translation>
    </message>
    <message>
        <source>Smart Filter</source>
        <translation>Filtro inteligente</translation>
    </message>
</context>
<context>
    <name>DocumentFilters</name>
    <message>
        <source>Work Space not defined</source>
        <translation>El espacio de trabajo no está definido</translation>
    </message>
    <message>
        <source>Work Space in transaction</source>
        <translation>Espacio de trabajo en una transacción</translation>
    </message>
    <message>
        <source>Smart Filters only work on the full set of color channels.</source>
        <translation>Los filtros inteligentes solo funcionan con el conjunto completo de canales de color.</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizado</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predeterminado</translation>
    </message>
    <message>
        <source>Delete custom preset</source>
        <translation>Eliminar ajuste personalizado</translation>
    </message>
    <message>
        <source>Save custom preset</source>
        <translation>Guardar ajuste personalizado</translation>
    </message>
    <message>
        <source>Cancel save custom preset</source>
        <translation>Cancelar el guardado del ajuste</translation>
    </message>
    <message>
        <source>Preset name &quot;%1&quot; reservied</source>
        <translation>El nombre de ajuste &quot;%1&quot; está reservado</translation>
    </message>
    <message>
        <source>Preset name &quot;%1&quot; already exist, override ?</source>
        <translation>Ya existe un ajuste llamado &quot;%1&quot;. ¿Reemplazarlo?</translation>
    </message>
    <message>
        <source>The presets file is designed for another effect</source>
        <translation>El archivo de ajustes es de otro efecto.</translation>
    </message>
    <message>
        <source>The presets file &quot;%1&quot; could not be written: %2</source>
        <translation>No se pudo escribir el archivo de ajustes &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Memory insufficient.</source>
        <translation>Memoria insuficiente.</translation>
    </message>
    <message>
        <source>The neural network answered with non-finite values.</source>
        <translation>La red neuronal respondió con valores no finitos.</translation>
    </message>
    <message>
        <source>The centre lies too far from the image: Radial Blur follows rays of at most %1 pixels.</source>
        <translation>El centro está demasiado lejos de la imagen: el desenfoque radial sigue rayos de %1 píxeles como máximo.</translation>
    </message>
    <message>
        <source>No layer selected</source>
        <translation>No hay ninguna capa seleccionada</translation>
    </message>
    <message>
        <source>More than one layer selected</source>
        <translation>Hay más de una capa seleccionada</translation>
    </message>
    <message>
        <source>Layer data has non-raster type</source>
        <translation>La capa no contiene datos rasterizados</translation>
    </message>
    <message>
        <source>Layer inaccessible</source>
        <translation>Capa inaccesible</translation>
    </message>
    <message>
        <source>All layer data locked</source>
        <translation>Todos los datos de la capa están bloqueados</translation>
    </message>
    <message>
        <source>No selection found</source>
        <translation>No se encontró ninguna selección</translation>
    </message>
    <message>
        <source>Layer color data locked</source>
        <translation>Los datos de color de la capa están bloqueados</translation>
    </message>
    <message>
        <source>Layer alpha channel locked</source>
        <translation>El canal alfa de la capa está bloqueado</translation>
    </message>
    <message>
        <source>Layer mask data locked</source>
        <translation>Los datos de la máscara de la capa están bloqueados</translation>
    </message>
    <message>
        <source>The filter works on layer pixels only</source>
        <translation>El filtro solo trabaja con los píxeles de la capa</translation>
    </message>
    <message>
        <source>Layer has no mask</source>
        <translation>La capa no tiene máscara</translation>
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
        <source>Not applicable to the mask</source>
        <translation>No aplicable a la máscara</translation>
    </message>
    <message>
        <source>Not applicable to current channel set</source>
        <translation>No aplicable a los canales actuales</translation>
    </message>
    <message>
        <source>Iris Blur</source>
        <translation>Desenfoque de iris</translation>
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
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Herramienta Mano&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Desplaza la vista; doble clic ajusta la imagen</translation>
    </message>
    <message>
        <source>ZoomTool_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Herramienta Zoom&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Amplía la vista, con Alt la reduce; doble clic la restablece</translation>
    </message>
</context>
<context>
    <name>EvalProgressBar</name>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>FilterFooter</name>
    <message>
        <source>Preview Fixed Box</source>
        <translation>Vista previa en recuadro fijo</translation>
    </message>
    <message>
        <source>Autorun</source>
        <translation>Ejecutar automáticamente</translation>
    </message>
    <message>
        <source>Run full processing</source>
        <translation>Ejecutar el procesamiento completo</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Restaurar valores predeterminados</translation>
    </message>
</context>
<context>
    <name>GradientEditor</name>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacidad</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posición</translation>
    </message>
</context>
<context>
    <name>Guidelines</name>
    <message>
        <source>Guidelines is locked</source>
        <translation>Las guías están bloqueadas.</translation>
    </message>
</context>
<context>
    <name>GuidelinesUIClass</name>
    <message>
        <source>GuidelinesUI</source>
        <translation>Guías</translation>
    </message>
    <message>
        <source>Guidelines</source>
        <translation>Guías</translation>
    </message>
    <message>
        <source>IMG</source>
        <translation>IMG</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Ángulo</translation>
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
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Cambiar</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
</context>
<context>
    <name>ImageWindow</name>
    <message>
        <source>After</source>
        <translation>Después</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Antes</translation>
    </message>
</context>
<context>
    <name>LensBlur</name>
    <message>
        <source>Radius</source>
        <translation>Radio</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>Fast preview</source>
        <translation>Vista previa rápida</translation>
    </message>
    <message>
        <source>BlurLensFastPreview_HINT</source>
        <translation>Muestra el desenfoque calculado al zoom de la vista, más rápido con la vista reducida</translation>
    </message>
    <message>
        <source>Full size</source>
        <translation>Tamaño completo</translation>
    </message>
    <message>
        <source>BlurLensFullSize_HINT</source>
        <translation>Muestra el desenfoque calculado en cada píxel de la imagen, igual que el resultado</translation>
    </message>
    <message>
        <source>BlurLensRadius_HINT</source>
        <translation>El mayor radio de desenfoque en píxeles, alcanzado donde el desenfoque es completo</translation>
    </message>
    <message>
        <source>Bokeh</source>
        <translation>Bokeh</translation>
    </message>
    <message>
        <source>BlurLensShape_HINT</source>
        <translation>La forma de los brillos desenfocados: haga clic para elegir un disco o un polígono</translation>
    </message>
    <message>
        <source>Creamy</source>
        <translation>Suavidad</translation>
    </message>
    <message>
        <source>BlurLensCreamy_HINT</source>
        <translation>Por encima de 0 el borde del bokeh se suaviza, por debajo obtiene un anillo brillante</translation>
    </message>
    <message>
        <source>Blade Curvature</source>
        <translation>Curvatura de las láminas</translation>
    </message>
    <message>
        <source>BlurLensBladeCurvature_HINT</source>
        <translation>Curva los lados del polígono hacia fuera (por encima de 0) o hacia dentro en estrella (por debajo)</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Ángulo</translation>
    </message>
    <message>
        <source>BlurLensAngle_HINT</source>
        <translation>Gira el polígono, en grados</translation>
    </message>
    <message>
        <source>Light Spots</source>
        <translation>Puntos de luz</translation>
    </message>
    <message>
        <source>Light Bokeh</source>
        <translation>Bokeh de luz</translation>
    </message>
    <message>
        <source>BlurLensLightBokeh_HINT</source>
        <translation>Cuánto brillan las partes claras de la imagen a través del desenfoque; 0 apaga los puntos de luz</translation>
    </message>
    <message>
        <source>Bokeh Color</source>
        <translation>Color del bokeh</translation>
    </message>
    <message>
        <source>BlurLensBokehColor_HINT</source>
        <translation>Refuerza los colores de los puntos de luz</translation>
    </message>
    <message>
        <source>Light Range</source>
        <translation>Rango de luz</translation>
    </message>
    <message>
        <source>BlurLensLightRange_HINT</source>
        <translation>El rango de brillo, de 0 a 255, cuyos píxeles se convierten en puntos de luz</translation>
    </message>
</context>
<context>
    <name>Lumidor</name>
    <message>
        <source>Applying Tilt Shift to image...</source>
        <translation type="vanished">Aplicando Tilt Shift a la imagen...</translation>
    </message>
    <message>
        <source>Applying Iris Blur to image...</source>
        <translation type="vanished">Aplicando desenfoque de iris a la imagen...</translation>
    </message>
    <message>
        <source>Applying Motion Blur to image...</source>
        <translation type="vanished">Aplicando desenfoque de movimiento a la imagen...</translation>
    </message>
    <message>
        <source>Applying Radial Blur to image...</source>
        <translation type="vanished">Aplicando desenfoque radial a la imagen...</translation>
    </message>
    <message>
        <source>Lumidor image...</source>
        <translation type="vanished">Procesando la imagen con Lumidor...</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>ERROR</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>Focus</source>
        <comment>groupbox</comment>
        <translation>Corrección de enfoque</translation>
    </message>
    <message>
        <source>Lumidor AI</source>
        <translation>IA desenfoque de movimiento</translation>
    </message>
    <message>
        <source>Blur Sigma AI</source>
        <comment>page Focus</comment>
        <translation>Eliminar artefactos</translation>
    </message>
    <message>
        <source>Levels Deblur</source>
        <comment>page Focus</comment>
        <translation>Enfoque</translation>
    </message>
    <message>
        <source>Traditional alghorithm</source>
        <translation>Enfoque de imagen</translation>
    </message>
    <message>
        <source>Smoothing</source>
        <comment>page Focus</comment>
        <translation>Suavizado</translation>
    </message>
    <message>
        <source>Color Blur</source>
        <comment>page Focus</comment>
        <translation>Desenfoque de color</translation>
    </message>
    <message>
        <source>Level of Detail</source>
        <comment>page Focus</comment>
        <translation>Nivel de detalle</translation>
    </message>
    <message>
        <source>Sharpness</source>
        <comment>page Focus</comment>
        <translation>Nitidez</translation>
    </message>
    <message>
        <source>Remove Noise</source>
        <translation>Eliminar ruido</translation>
    </message>
    <message>
        <source>Blending</source>
        <comment>page Focus</comment>
        <translation>Fusión</translation>
    </message>
    <message>
        <source>Darken</source>
        <comment>page Focus</comment>
        <translation>Oscurecer</translation>
    </message>
    <message>
        <source>Lighten</source>
        <comment>page Focus</comment>
        <translation>Aclarar</translation>
    </message>
    <message>
        <source>Reset to Default Settings</source>
        <translation>Ajustes predeterminados</translation>
    </message>
    <message>
        <source>Preview window size (pixels)</source>
        <translation>Tamaño de la vista previa (píxeles)</translation>
    </message>
    <message>
        <source>button preset list TEXT hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Lista de ajustes&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;En el campo &lt;b&gt;Ajustes&lt;/b&gt; puede guardar sus valores favoritos para usarlos más tarde. Al iniciarse, el programa usa los últimos valores empleados.</translation>
    </message>
    <message>
        <source>button save preset TEXT hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Guardar ajuste&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Guarda los valores actuales como ajuste. &lt;br&gt;Escriba el nombre en el campo &lt;b&gt;Ajustes&lt;/b&gt; y pulse &lt;b&gt;Guardar&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>button delete preset TEXT hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Eliminar ajuste&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Elimina el ajuste seleccionado.</translation>
    </message>
    <message>
        <source>button reset preset TEXT hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Restablecer ajuste&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Restablece los valores del ajuste actual.</translation>
    </message>
    <message>
        <source>Lumidor AI_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;IA desenfoque de movimiento&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;El modo IA corrige imágenes borrosas con una red neuronal entrenada, sobre todo cuando se movió la cámara o el sujeto.</translation>
    </message>
    <message>
        <source>Bliur Sigma AI_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Eliminar artefactos&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Reduce artefactos y detalles inexistentes. Valores altos pueden suavizar el resultado.</translation>
    </message>
    <message>
        <source>Levels Deblur_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Enfoque&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Elimina el desenfoque y mejora la nitidez. Cuanto mayor el desenfoque de movimiento, mayor el valor.</translation>
    </message>
    <message>
        <source>Traditional alghorithm_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Enfoque de imagen&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Este método ajusta distintos tipos de nitidez y desenfoque y enfoca las fotos con eficacia.</translation>
    </message>
    <message>
        <source>Smoothing_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Suavizado&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Fija el suavizado. Cuanto mayor el valor, más influyen los demás parámetros.</translation>
    </message>
    <message>
        <source>ColorBlur_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Desenfoque de color&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Uniforma los colores para eliminar franjas y halos; eficaz sobre todo junto al suavizado.</translation>
    </message>
    <message>
        <source>LevelOfDetail_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Nivel de detalle&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Refuerza los detalles. Valores altos pueden producir ruido.</translation>
    </message>
    <message>
        <source>Sharpness_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Nitidez&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Cambia la intensidad del efecto de enfoque.</translation>
    </message>
    <message>
        <source>RemoveNoise_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Eliminar ruido&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Reduce efectos secundarios en la imagen (ruido, grano, artefactos).</translation>
    </message>
    <message>
        <source>Darken_HINT</source>
        <comment>page Focus</comment>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Oscurecer&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Parte de cada cambio que oscurece que conserva el resultado, en porcentaje.</translation>
    </message>
    <message>
        <source>Lighten_HINT</source>
        <comment>page Focus</comment>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Aclarar&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Parte de cada cambio que aclara que conserva el resultado, en porcentaje.</translation>
    </message>
    <message>
        <source>Reset to Default Settings Hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Ajustes predeterminados&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Restablece los ajustes predeterminados.</translation>
    </message>
    <message>
        <source>Overwrite this preset?</source>
        <translation>¿Sobrescribir este ajuste?</translation>
    </message>
    <message>
        <source>Delete this preset?</source>
        <translation>¿Eliminar este ajuste?</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
</context>
<context>
    <name>LumidorTools</name>
    <message>
        <source>Preview Box</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>btnPreviewBox_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Vista previa&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Activa o desactiva la zona de vista previa rápida. Arrastre el marco a cualquier parte de la imagen para examinarla. Su tamaño se cambia en &lt;b&gt;Preferencias&lt;/b&gt;.</translation>
    </message>
</context>
<context>
    <name>MacMenu</name>
    <message>
        <source>%1 home page...</source>
        <translation>Página web de %1...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Abrir...</translation>
    </message>
    <message>
        <source>&amp;Save...</source>
        <translation>&amp;Guardar...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Imprimir...</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Ejecutar</translation>
    </message>
    <message>
        <source>VELTRIN web-site</source>
        <translation>Sitio web de VELTRIN</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation>Preferencias...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>&amp;help...</source>
        <translation>&amp;ayuda...</translation>
    </message>
    <message>
        <source>About VELTRIN</source>
        <translation>Acerca de VELTRIN</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir de</translation>
    </message>
    <message>
        <source>Batch processing...</source>
        <translation>Procesamiento por lotes...</translation>
    </message>
</context>
<context>
    <name>MacMenuBar</name>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
</context>
<context>
    <name>Measure</name>
    <message>
        <source>pixels</source>
        <translation>píxeles</translation>
    </message>
    <message>
        <source>inches</source>
        <translation>pulgadas</translation>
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
        <translation>puntos</translation>
    </message>
    <message>
        <source>picas</source>
        <translation>picas</translation>
    </message>
    <message>
        <source>percent</source>
        <translation>porcentaje</translation>
    </message>
    <message>
        <source>px</source>
        <comment>Short</comment>
        <translation>px</translation>
    </message>
    <message>
        <source>in</source>
        <comment>Short</comment>
        <translation>pulg</translation>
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
        <translation>Ajustar imagen</translation>
    </message>
    <message>
        <source>Navigator</source>
        <translation>Navegador</translation>
    </message>
    <message>
        <source>Scaling</source>
        <translation>Escala</translation>
    </message>
    <message>
        <source>Reduce Scale</source>
        <translation>Reducir escala</translation>
    </message>
    <message>
        <source>Increase Scale</source>
        <translation>Aumentar escala</translation>
    </message>
    <message>
        <source>NAVIGATOR_HINT</source>
        <translation>Navegador: arrastre el marco o haga clic para elegir la parte visible de la imagen</translation>
    </message>
</context>
<context>
    <name>NewsButton</name>
    <message>
        <source>Notifications</source>
        <translation>Notificaciones</translation>
    </message>
    <message>
        <source>Notifications_HINT</source>
        <translation>Muestra noticias y notificaciones sobre el programa</translation>
    </message>
</context>
<context>
    <name>OptionsUIClass</name>
    <message>
        <source>Recent Files</source>
        <translation>Archivos recientes</translation>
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
        <translation>Ajustes preestablecidos</translation>
    </message>
    <message>
        <source>Export Preset</source>
        <translation>Exportar ajustes</translation>
    </message>
    <message>
        <source>Import Preset</source>
        <translation>Importar ajustes</translation>
    </message>
    <message>
        <source>presets</source>
        <translation>Ajustes</translation>
    </message>
</context>
<context>
    <name>PresetsDialog</name>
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
</context>
<context>
    <name>PresetsDialogUIClass</name>
    <message>
        <source>User presets</source>
        <translation>Ajustes del usuario</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Cargar</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Import presets</source>
        <translation>Importar ajustes</translation>
    </message>
    <message>
        <source>Export presets</source>
        <translation>Exportar ajustes</translation>
    </message>
</context>
<context>
    <name>Profiles</name>
    <message>
        <source>Import profile</source>
        <translation>Importar perfil</translation>
    </message>
    <message>
        <source>Incompatible profile color space</source>
        <translation>Espacio de color del perfil incompatible</translation>
    </message>
</context>
<context>
    <name>QApplication</name>
    <message>
        <source>Auto</source>
        <translation>Automático</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Error loading image data from host application</source>
        <translation>Error al cargar los datos de imagen desde la aplicación anfitriona</translation>
    </message>
    <message>
        <source>Error saving image data back to host application</source>
        <translation>Error al guardar los datos de imagen en la aplicación anfitriona</translation>
    </message>
</context>
<context>
    <name>QuitDialog</name>
    <message>
        <source>Attention</source>
        <translation>Atención</translation>
    </message>
    <message>
        <source>&amp;Don&apos;t save</source>
        <translation>&amp;No guardar</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>Do you want to save the changes?</source>
        <translation>¿Desea guardar los cambios?</translation>
    </message>
    <message>
        <source>Do you want to save the changes to %1?</source>
        <translation>¿Desea guardar los cambios en %1?</translation>
    </message>
    <message>
        <source>&amp;Don&apos;t apply</source>
        <translation>&amp;No aplicar</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Aplicar</translation>
    </message>
    <message>
        <source>Do you want to apply the changes?</source>
        <translation>¿Desea aplicar los cambios?</translation>
    </message>
    <message>
        <source>Do you want to apply the changes to %1?</source>
        <translation>¿Desea aplicar los cambios a %1?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>ShapesFS_UIClass</name>
    <message>
        <source>Shapes Layer Property</source>
        <translation>Propiedad de la capa de forma</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>Relleno</translation>
    </message>
    <message>
        <source>Stroke</source>
        <translation>Trazo</translation>
    </message>
</context>
<context>
    <name>ShapesFillUIClass</name>
    <message>
        <source>Linear</source>
        <translation>Lineal</translation>
    </message>
    <message>
        <source>Radial</source>
        <translation>Radial</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Ángulo</translation>
    </message>
    <message>
        <source>Reflected</source>
        <translation>Reflejado</translation>
    </message>
    <message>
        <source>Diamond</source>
        <translation>Diamante</translation>
    </message>
    <message>
        <source>No Fill</source>
        <translation>Sin relleno</translation>
    </message>
    <message>
        <source>Solid Color</source>
        <translation>Color sólido</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>Degradado</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacidad</translation>
    </message>
    <message>
        <source>Font Color</source>
        <translation>Color de fuente</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>El color actual; haga clic para elegir otro en el cuadro de color</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Invertir</translation>
    </message>
    <message>
        <source>Align with Layer</source>
        <translation>Alinear con capa</translation>
    </message>
    <message>
        <source>Dither</source>
        <translation>Tramado</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Escala</translation>
    </message>
    <message>
        <source>MotionAngle_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Ángulo&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Dirección del movimiento en grados, en sentido antihorario desde la horizontal</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Suavizado</translation>
    </message>
    <message>
        <source>Defaults</source>
        <translation>Predeterminados</translation>
    </message>
</context>
<context>
    <name>ShapesStrokeUIClass</name>
    <message>
        <source>Solid Line</source>
        <translation>Línea continua</translation>
    </message>
    <message>
        <source>Dashed Line</source>
        <translation>Línea discontinua</translation>
    </message>
    <message>
        <source>Dotted Line</source>
        <translation>Línea punteada</translation>
    </message>
    <message>
        <source>Dash-Dot Line</source>
        <translation>Línea de raya y punto</translation>
    </message>
    <message>
        <source>Dash-Dot-Dot Line</source>
        <translation>Línea de raya y dos puntos</translation>
    </message>
    <message>
        <source>Flat Cap</source>
        <translation>Extremo plano</translation>
    </message>
    <message>
        <source>Square Cap</source>
        <translation>Extremo cuadrado</translation>
    </message>
    <message>
        <source>Round Cap</source>
        <translation>Extremo redondeado</translation>
    </message>
    <message>
        <source>Miter Join</source>
        <translation>Unión en punta</translation>
    </message>
    <message>
        <source>Bevel Join</source>
        <translation>Unión biselada</translation>
    </message>
    <message>
        <source>Round Join</source>
        <translation>Unión redondeada</translation>
    </message>
    <message>
        <source>No Stroke</source>
        <translation>Sin trazo</translation>
    </message>
    <message>
        <source>Solid Color</source>
        <translation>Color sólido</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacidad</translation>
    </message>
    <message>
        <source>Font Color</source>
        <translation>Color de fuente</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>El color actual; haga clic para elegir otro en el cuadro de color</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Ancho</translation>
    </message>
    <message>
        <source>Defaults</source>
        <translation>Predeterminados</translation>
    </message>
</context>
<context>
    <name>SmartObjectLayerUIClass</name>
    <message>
        <source>Linked Smart Object</source>
        <translation>Objeto inteligente vinculado</translation>
    </message>
    <message>
        <source>⚠ File Not Exist</source>
        <translation>⚠ ¡No se encuentra el archivo!</translation>
    </message>
    <message>
        <source>Relink...</source>
        <translation>Volver a vincular al archivo...</translation>
    </message>
    <message>
        <source>Update Modified Content</source>
        <translation>Actualizar contenido modificado</translation>
    </message>
    <message>
        <source>Edit Contents</source>
        <translation>Editar contenido</translation>
    </message>
    <message>
        <source>Embed</source>
        <translation>Incrustar</translation>
    </message>
    <message>
        <source>Convert to Layers</source>
        <translation>Convertir en capas</translation>
    </message>
    <message>
        <source>Embeded Smart Object</source>
        <translation>Objeto inteligente incrustado</translation>
    </message>
    <message>
        <source>Convert to Linked...</source>
        <translation>Convertir en vinculado...</translation>
    </message>
</context>
<context>
    <name>SplitPanel</name>
    <message>
        <source>To set a tab mode or anything split mode</source>
        <translation>Elegir pestañas o una vista dividida</translation>
    </message>
    <message>
        <source>To swap views in split mode</source>
        <translation>Intercambiar las vistas en la vista dividida</translation>
    </message>
    <message>
        <source>To set a color of view background</source>
        <translation>Elegir el color de fondo de la vista</translation>
    </message>
</context>
<context>
    <name>StyleName</name>
    <message>
        <source>VeltrinStyle</source>
        <translation>Clásico claro</translation>
    </message>
    <message>
        <source>MidStyle</source>
        <translation>Clásico gris</translation>
    </message>
    <message>
        <source>DarkStyle</source>
        <translation>Clásico oscuro</translation>
    </message>
    <message>
        <source>ModernStyle</source>
        <translation>Moderno claro</translation>
    </message>
    <message>
        <source>ModernGray</source>
        <translation>Moderno gris</translation>
    </message>
    <message>
        <source>ModernDarkShadow</source>
        <translation>Oscuro</translation>
    </message>
    <message>
        <source>ModernLightShadow</source>
        <translation>Claro</translation>
    </message>
    <message>
        <source>ModernMidShadow</source>
        <translation>Gris</translation>
    </message>
</context>
<context>
    <name>TiltShiftTools</name>
    <message>
        <source>Markup</source>
        <translation>Marcas</translation>
    </message>
    <message>
        <source>btnMarkup_HINT</source>
        <translation>Coloca la zona nítida en la imagen: arrastre sus líneas y tiradores; un clic derecho ajusta el radio</translation>
    </message>
</context>
<context>
    <name>UndoRedo</name>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Open As Smart Object</source>
        <translation>Abrir como objeto inteligente</translation>
    </message>
    <message>
        <source>Auto Save</source>
        <translation>Guardado automático</translation>
    </message>
    <message>
        <source>Edit Smart Filter ( %1 )</source>
        <translation>Editar filtro inteligente ( %1 )</translation>
    </message>
    <message>
        <source>Clear Guidelines</source>
        <translation>Borrar guías</translation>
    </message>
    <message>
        <source>Delete Guideline</source>
        <translation>Eliminar guía</translation>
    </message>
    <message>
        <source>Refresh Guidelines</source>
        <translation>Mover guía</translation>
    </message>
    <message>
        <source>New Guidelines</source>
        <translation>Crear guía</translation>
    </message>
    <message>
        <source>Changing Guidelines</source>
        <translation>Cambiar guías</translation>
    </message>
    <message>
        <source>Hand Tool</source>
        <translation>Herramienta Mano</translation>
    </message>
    <message>
        <source>Zoom Tool</source>
        <translation>Herramienta Zoom</translation>
    </message>
    <message>
        <source>Lumidor</source>
        <translation>Lumidor IA</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Resultado</translation>
    </message>
</context>
<context>
    <name>Veltrin::GPU::GPUWidget</name>
    <message>
        <source>Please send us the log file &quot;%1&quot; to %2</source>
        <translation>Envíenos el archivo de registro &quot;%1&quot; a %2</translation>
    </message>
    <message>
        <source>Videocard &lt;%1&gt; not supported required caps:
</source>
        <translation>La tarjeta gráfica &lt;%1&gt; no admite las funciones necesarias:
</translation>
    </message>
    <message>
        <source> Too small texture size: %1x%1
</source>
        <translation> Tamaño de textura demasiado pequeño: %1x%1
</translation>
    </message>
    <message>
        <source> Not enough blend stages: %1
</source>
        <translation> No hay suficientes etapas de mezcla: %1
</translation>
    </message>
    <message>
        <source> Not supported texture format: %1
</source>
        <translation> Formato de textura no admitido: %1
</translation>
    </message>
    <message>
        <source>No graphic 3d accelerator has been found.
</source>
        <translation>No se ha encontrado ningún acelerador gráfico 3D.
</translation>
    </message>
</context>
<context>
    <name>VeltrinAngleParamClass</name>
    <message>
        <source>Angle</source>
        <translation>Ángulo</translation>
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
        <translation>Nombre</translation>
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
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Question, Warning or Message</source>
        <translation>Pregunta, advertencia o mensaje</translation>
    </message>
</context>
<context>
    <name>WorkSpace</name>
    <message>
        <source>Guidelines Dialog...</source>
        <translation>Guías...</translation>
    </message>
    <message>
        <source>Guideline Delete</source>
        <translation>Eliminar guía</translation>
    </message>
    <message>
        <source>Lock Guidelines</source>
        <translation>Bloquear guías</translation>
    </message>
    <message>
        <source>Clear Guidelines</source>
        <translation>Borrar guías</translation>
    </message>
    <message>
        <source>GuidelinesDlg_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;&lt;b&gt;Guías&lt;/b&gt;&lt;/font&gt;&lt;br&gt;&lt;br&gt;Abre el cuadro de diálogo &lt;b&gt;Guías&lt;/b&gt;, donde puede crear guías y cambiar su posición.</translation>
    </message>
    <message>
        <source>GuidelineDelete_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;&lt;b&gt;Eliminar guía&lt;/b&gt;&lt;/font&gt;&lt;br&gt;&lt;br&gt;Elimina la guía seleccionada.</translation>
    </message>
    <message>
        <source>LockGuidelines_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;&lt;b&gt;Bloquear guías&lt;/b&gt;&lt;/font&gt;&lt;br&gt;&lt;br&gt;Bloquea las guías para que no se muevan por accidente.</translation>
    </message>
    <message>
        <source>ClearGuidelines_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;&lt;b&gt;Borrar guías&lt;/b&gt;&lt;/font&gt;&lt;br&gt;&lt;br&gt;Elimina todas las guías.</translation>
    </message>
</context>
</TS>
