<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en_US">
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
</TS>
