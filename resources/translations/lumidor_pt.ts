<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en_US">
<context>
    <name>CTX:PresetsLumidor</name>
    <message>
        <source>Default</source>
        <translation>Padrão</translation>
    </message>
    <message>
        <source>3-Rays Bokeh</source>
        <translation>Bokeh de 3 raios</translation>
    </message>
    <message>
        <source>Circle Bokeh</source>
        <translation>Bokeh circular</translation>
    </message>
    <message>
        <source>Cross Bokeh</source>
        <translation>Bokeh em cruz</translation>
    </message>
    <message>
        <source>Diamond Bokeh</source>
        <translation>Bokeh losango</translation>
    </message>
    <message>
        <source>Hexagram Bokeh</source>
        <translation>Bokeh hexagrama</translation>
    </message>
    <message>
        <source>Light Pictures Bokeh 01</source>
        <translation>Bokeh imagens de luz 01</translation>
    </message>
    <message>
        <source>Light Pictures Bokeh 02</source>
        <translation>Bokeh imagens de luz 02</translation>
    </message>
    <message>
        <source>Light Pictures Bokeh 03</source>
        <translation>Bokeh imagens de luz 03</translation>
    </message>
    <message>
        <source>Light Pictures Bokeh 04</source>
        <translation>Bokeh imagens de luz 04</translation>
    </message>
    <message>
        <source>Pentagon Bokeh</source>
        <translation>Bokeh pentagonal</translation>
    </message>
    <message>
        <source>Ring Bokeh</source>
        <translation>Bokeh em anel</translation>
    </message>
    <message>
        <source>Rosette Bokeh</source>
        <translation>Bokeh roseta</translation>
    </message>
    <message>
        <source>Snowflake Bokeh</source>
        <translation>Bokeh floco de neve</translation>
    </message>
    <message>
        <source>Soft Bokeh</source>
        <translation>Bokeh suave</translation>
    </message>
    <message>
        <source>Square Bokeh</source>
        <translation>Bokeh quadrado</translation>
    </message>
    <message>
        <source>Starry Night Bokeh</source>
        <translation>Bokeh noite estrelada</translation>
    </message>
    <message>
        <source>Strong Circle Bokeh</source>
        <translation>Bokeh circular forte</translation>
    </message>
    <message>
        <source>Strong Penta Bokeh</source>
        <translation>Bokeh pentagonal forte</translation>
    </message>
    <message>
        <source>Strong Star Bokeh</source>
        <translation>Bokeh estrela forte</translation>
    </message>
    <message>
        <source>Super Penta Bokeh</source>
        <translation>Super bokeh pentagonal</translation>
    </message>
    <message>
        <source>Super Star Bokeh</source>
        <translation>Super bokeh estrela</translation>
    </message>
    <message>
        <source>Triangle Bokeh</source>
        <translation>Bokeh triangular</translation>
    </message>
    <message>
        <source>Medium Blur</source>
        <translation>Desfoque médio</translation>
    </message>
    <message>
        <source>Strong Blur</source>
        <translation>Desfoque forte</translation>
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
        <translation>Bokeh escudo</translation>
    </message>
    <message>
        <source>Soft Triangle Bokeh</source>
        <translation>Bokeh triangular suave</translation>
    </message>
    <message>
        <source>Sparkling Bokeh</source>
        <translation>Bokeh cintilante</translation>
    </message>
    <message>
        <source>Star Bokeh</source>
        <translation>Bokeh estrela</translation>
    </message>
    <message>
        <source>Starlight Bokeh</source>
        <translation>Bokeh luz das estrelas</translation>
    </message>
    <message>
        <source>Strong Diamond Bokeh</source>
        <translation>Bokeh losango forte</translation>
    </message>
    <message>
        <source>Windmill Bokeh</source>
        <translation>Bokeh cata-vento</translation>
    </message>
    <message>
        <source>X-Form Bokeh</source>
        <translation>Bokeh em X</translation>
    </message>
    <message>
        <source>Xmas Bokeh</source>
        <translation>Bokeh natalino</translation>
    </message>
    <message>
        <source>Dark Halo</source>
        <translation>Halo escuro</translation>
    </message>
    <message>
        <source>Echo</source>
        <translation>Eco</translation>
    </message>
    <message>
        <source>Rapid Motion</source>
        <translation>Movimento rápido</translation>
    </message>
    <message>
        <source>Space Flight</source>
        <translation>Voo espacial</translation>
    </message>
    <message>
        <source>Twist</source>
        <translation>Torção</translation>
    </message>
    <message>
        <source>Whirl</source>
        <translation>Redemoinho</translation>
    </message>
</context>
<context>
    <name>MacMenu</name>
    <message>
        <source>Run</source>
        <translation>Executar</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Executar</translation>
    </message>
</context>
<context>
    <name>PluginErrorMessage</name>
    <message>
        <source>Installation</source>
        <translation>Instalação</translation>
    </message>
    <message>
        <source>Please drag this file into the Plugins folder of Photoshop or Photoshop Elements.</source>
        <translation>Arraste este arquivo para a pasta Plug-ins do Photoshop ou do Photoshop Elements.</translation>
    </message>
</context>
<context>
    <name>PluginUIClass</name>
    <message>
        <source>Import presets</source>
        <comment>TOOLTIP</comment>
        <translation>Importar predefinições</translation>
    </message>
    <message>
        <source>Export presets</source>
        <comment>TOOLTIP</comment>
        <translation>Exportar predefinições</translation>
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
        <translation>Desfoque de íris</translation>
    </message>
    <message>
        <source>Motion Blur</source>
        <translation>Desfoque de movimento</translation>
    </message>
    <message>
        <source>Radial Blur</source>
        <translation>Desfoque radial</translation>
    </message>
</context>
<context>
    <name>PresetBoxUIClass</name>
    <message>
        <source>Presets</source>
        <translation>Predefinições</translation>
    </message>
    <message>
        <source>button preset list TEXT hint</source>
        <translation>Escolha uma predefinição salva para aplicar suas configurações</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salvar</translation>
    </message>
    <message>
        <source>button save preset TEXT hint</source>
        <translation>Salva as configurações atuais como predefinição</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Excluir</translation>
    </message>
    <message>
        <source>button delete preset TEXT hint</source>
        <translation>Exclui a predefinição selecionada</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Redefinir</translation>
    </message>
    <message>
        <source>button reset preset TEXT hint</source>
        <translation>Restaura as configurações da predefinição selecionada</translation>
    </message>
    <message>
        <source>Reset to Default Settings</source>
        <translation>Restaurar configurações padrão</translation>
    </message>
    <message>
        <source>Reset to Default Settings Hint</source>
        <translation>Restaura todos os parâmetros aos valores padrão</translation>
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
        <translation>Selecionar tudo</translation>
    </message>
    <message>
        <source>Delete all before import</source>
        <translation>Excluir tudo antes de importar</translation>
    </message>
    <message>
        <source>If preset name already used, then</source>
        <translation>Se o nome da predefinição já existir:</translation>
    </message>
    <message>
        <source>Rename And Add</source>
        <translation>Renomear e adicionar</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Substituir</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Lumidor preset</source>
        <translation>Predefinição do Lumidor</translation>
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
