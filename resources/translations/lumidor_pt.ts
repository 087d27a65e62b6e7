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
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Lápis vermelho&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Pinte traços vermelhos onde o desfoque age</translation>
    </message>
    <message>
        <source>btnBluePen_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Lápis azul&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Pinte traços azuis onde a imagem deve ficar nítida</translation>
    </message>
    <message>
        <source>btnEraser_HINT</source>
        <translation>Apagar os traços pintados</translation>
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
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Nitidez da borda do pincel.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>Strength, %</source>
        <comment>Common</comment>
        <translation>Intensidade, %</translation>
    </message>
    <message>
        <source>HistoryBrush_HINT_Strength</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Quanto do original cada traço do pincel de histórico repõe.&lt;/FONT&gt;</translation>
    </message>
</context>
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
    <name>DocumentTools</name>
    <message>
        <source>HistoryBrush_HINT</source>
        <translation>Pintar a imagem original de volta sobre o resultado</translation>
    </message>
</context>
<context>
    <name>Lumidor</name>
    <message>
        <source>erase all strokes</source>
        <translation type="vanished">apagar todos os traços</translation>
    </message>
    <message>
        <source>erase only red strokes</source>
        <translation type="vanished">apagar só traços vermelhos</translation>
    </message>
    <message>
        <source>erase only blue strokes</source>
        <translation type="vanished">apagar só traços azuis</translation>
    </message>
    <message>
        <source>Lumidor image...</source>
        <translation>Processando a imagem com o Lumidor...</translation>
    </message>
    <message>
        <source>Applying Tilt Shift to image...</source>
        <translation>Aplicando Tilt Shift à imagem...</translation>
    </message>
    <message>
        <source>Applying Iris Blur to image...</source>
        <translation>Aplicando desfoque de íris à imagem...</translation>
    </message>
    <message>
        <source>Applying Motion Blur to image...</source>
        <translation>Aplicando desfoque de movimento à imagem...</translation>
    </message>
    <message>
        <source>Applying Radial Blur to image...</source>
        <translation>Aplicando desfoque radial à imagem...</translation>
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
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Área sem efeito&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Pinte traços vermelhos onde a imagem fica como está</translation>
    </message>
    <message>
        <source>btnEffectArea_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Área de efeito&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Pinte traços azuis onde a nitidez age</translation>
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
    <message>
        <source>startTEXT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Escolha um modo, ajuste as definições e prima Executar; OK devolve o resultado à sua imagem.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>Error loading image data from host application</source>
        <translation>Erro ao carregar a imagem da aplicação anfitriã</translation>
    </message>
    <message>
        <source>Error saving image data back to host application</source>
        <translation>Erro ao devolver a imagem à aplicação anfitriã</translation>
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
    <message>
        <source>Mode:</source>
        <translation>Modo:</translation>
    </message>
    <message>
        <source>Defocus</source>
        <comment>page Focus</comment>
        <translation>Desfocagem</translation>
    </message>
    <message>
        <source>Blur</source>
        <comment>page Focus</comment>
        <translation>Desfocagem</translation>
    </message>
    <message>
        <source>Tool Option</source>
        <translation>Opções da ferramenta</translation>
    </message>
    <message>
        <source>Pen Size</source>
        <translation>Tamanho do pincel</translation>
    </message>
    <message>
        <source>Pen Opacity</source>
        <translation>Opacidade do pincel</translation>
    </message>
    <message>
        <source>Restore Original</source>
        <translation>Restaurar original</translation>
    </message>
    <message>
        <source>Red Stroke Protect</source>
        <translation>Proteger traços vermelhos</translation>
    </message>
    <message>
        <source>Blue Stroke Protect</source>
        <translation>Proteger traços azuis</translation>
    </message>
    <message>
        <source>Load strokes</source>
        <translation>Carregar traços</translation>
    </message>
    <message>
        <source>Save strokes</source>
        <translation>Guardar traços</translation>
    </message>
    <message>
        <source>Show / Hide selection</source>
        <translation>Mostrar / ocultar traços</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Anular</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Refazer</translation>
    </message>
    <message>
        <source>ModeLumidor_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Devolve a nitidez a uma foto desfocada.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>ModeTiltShift_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Desfoca fora de uma faixa nítida, como uma lente inclinada.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>ModeIrisBlur_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Desfoca fora de uma elipse nítida.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>ModeMotionBlur_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Desfoca ao longo de uma reta, como uma câmara em movimento.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>ModeRadialBlur_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Desfoca em raios a partir de um centro ou à volta dele.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Carregar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salvar</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>BTN_LOAD_PRESET_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Importa predefinições de um arquivo.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_SAVE_PRESET_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Exporta suas predefinições deste modo para um arquivo.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_STROKELOAD_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Carrega traços de um arquivo de traços.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_STROKESAVE_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Salva os traços pintados em um arquivo de traços.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_STROKESHOW_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Mostra ou oculta os traços sobre a imagem.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_UNDO_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Desfaz o último traço.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_REDO_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Refaz o último traço desfeito.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>MAINVIEW_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;A imagem: pinte traços aqui ou arraste para movê-la.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>ModeCombo_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Escolhe o modo: nitidez ou um dos quatro desfoques.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>DefocusBlur_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Quanto as áreas vermelhas são desfocadas antes de misturar o resultado.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>toolPenSize_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;O tamanho do pincel em pixels.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>toolRestoreOriginal_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Pinta de volta a imagem original em vez de traços.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>toolProtectRed_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;O pincel não altera os traços vermelhos.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>toolProtectBlue_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;O pincel não altera os traços azuis.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>toolProtectMode_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Quais traços a borracha apaga.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>Mode:</source>
        <comment>Protect mode to Eraser</comment>
        <translation>Modo:</translation>
    </message>
    <message>
        <source>StrokeOpacity_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Quanto os traços tingem a imagem.&lt;/FONT&gt;</translation>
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
<context>
    <name>Veltrin::DataView::Navigator</name>
    <message>
        <source>Navigator</source>
        <translation>Navegador</translation>
    </message>
    <message>
        <source>NAVIGATOR_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;A imagem inteira; arraste a moldura para mover a vista.&lt;/FONT&gt;</translation>
    </message>
</context>
</TS>
