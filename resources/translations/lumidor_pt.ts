<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en_US">
<context>
    <name>BlurTools</name>
    <message>
        <source>Red Pen</source>
        <translation>Lápis vermelho</translation>
    </message>
    <message>
        <source>Blue Pen</source>
        <translation>Lápis azul</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Borracha</translation>
    </message>
    <message>
        <source>btnRedPen_HINT</source>
        <translation>Pinte traços vermelhos onde o desfoque não deve agir</translation>
    </message>
    <message>
        <source>btnBluePen_HINT</source>
        <translation>Pinte traços azuis onde o desfoque age</translation>
    </message>
    <message>
        <source>btnEraser_HINT</source>
        <translation>Apagar os traços pintados</translation>
    </message>
</context>
<context>
    <name>DocumentTools</name>
    <message>
        <source>HistoryBrush_HINT</source>
        <translation>Pintar a imagem original de volta sobre o resultado</translation>
    </message>
</context>
<context>
    <name>LumidorTools</name>
    <message>
        <source>No Effect Area</source>
        <translation>Área sem efeito</translation>
    </message>
    <message>
        <source>Effect Area</source>
        <translation>Área de efeito</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Borracha</translation>
    </message>
    <message>
        <source>btnNoEffectArea_HINT</source>
        <translation>Pinte traços vermelhos onde a imagem fica como está</translation>
    </message>
    <message>
        <source>btnEffectArea_HINT</source>
        <translation>Pinte traços azuis onde a nitidez age</translation>
    </message>
    <message>
        <source>btnEraser_HINT</source>
        <translation>Apagar os traços pintados</translation>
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
    <name>OptionsUIClass</name>
    <message>
        <source>Preferences</source>
        <translation>Preferências</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Interface Scale</source>
        <translation>Escala da interface</translation>
    </message>
    <message>
        <source>Interface Theme</source>
        <translation>Tema da interface</translation>
    </message>
    <message>
        <source>Initial Scale:</source>
        <translation>Escala inicial:</translation>
    </message>
    <message>
        <source>Fit to view</source>
        <translation>Ajustar à vista</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>Arquivos recentes</translation>
    </message>
    <message>
        <source>Hints</source>
        <translation>Dicas</translation>
    </message>
    <message>
        <source>Lock the Control Panel</source>
        <translation>Travar o painel de controle</translation>
    </message>
    <message>
        <source>Strokes:</source>
        <translation>Traços:</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacidade</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Padrão</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Preview window size (pixels)</source>
        <translation>Tamanho da janela de visualização (pixels)</translation>
    </message>
    <message>
        <source>Under Settings Panel</source>
        <translation>Sob o painel de ajustes</translation>
    </message>
    <message>
        <source>Under Image Window</source>
        <translation>Sob a janela da imagem</translation>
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
        <translation>Instalação</translation>
    </message>
    <message>
        <source>Please drag this file into the Plugins folder of Photoshop or Photoshop Elements.</source>
        <translation>Arraste este arquivo para a pasta Plug-ins do Photoshop ou do Photoshop Elements.</translation>
    </message>
</context>
<context>
    <name>PluginUI</name>
    <message>
        <source>Strokes</source>
        <translation>Traços</translation>
    </message>
    <message>
        <source>Import Strokes</source>
        <translation>Importar traços</translation>
    </message>
    <message>
        <source>No strokes for saving</source>
        <translation>Nenhum traço para salvar</translation>
    </message>
    <message>
        <source>Export Strokes</source>
        <translation>Exportar traços</translation>
    </message>
    <message>
        <source>History Brush need the full result, press Run button for get it</source>
        <translation>O pincel de histórico precisa do resultado completo: clique em Executar para obtê-lo</translation>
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
    <message>
        <source>erase all strokes</source>
        <translation>apagar todos os traços</translation>
    </message>
    <message>
        <source>erase only red strokes</source>
        <translation>apagar só os traços vermelhos</translation>
    </message>
    <message>
        <source>erase only blue strokes</source>
        <translation>apagar só os traços azuis</translation>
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
<context>
    <name>UndoRedo</name>
    <message>
        <source>History Brush</source>
        <translation>Pincel de histórico</translation>
    </message>
</context>
</TS>
