<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en_US">
<context>
    <name>AboutDlg</name>
    <message>
        <source>version</source>
        <translation>versão</translation>
    </message>
    <message>
        <source>build</source>
        <translation>compilação</translation>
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
        <translation>Todos os direitos reservados.</translation>
    </message>
</context>
<context>
    <name>BlurMotion</name>
    <message>
        <source>Angle</source>
        <translation>Ângulo</translation>
    </message>
    <message>
        <source>MotionAngle_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Ângulo&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Direção do movimento em graus, no sentido anti-horário a partir da horizontal</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distância</translation>
    </message>
    <message>
        <source>MotionDistance_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Distância&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Comprimento do movimento em pixels</translation>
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
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Centro&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Centro do desfoque em percentagem de metade da imagem a partir do seu centro</translation>
    </message>
    <message>
        <source>Set Center</source>
        <translation>Definir o centro</translation>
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
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Zoom / Rotação&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Zoom desfoca ao longo dos raios, Rotação ao longo dos círculos à volta do centro</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Spin</source>
        <translation>Rotação</translation>
    </message>
    <message>
        <source>Amount Light</source>
        <translation>Quantidade clara</translation>
    </message>
    <message>
        <source>RadialAmountLight_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Quantidade clara&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Comprimento do desfoque que os pixels escuros recebem</translation>
    </message>
    <message>
        <source>Amount Dark</source>
        <translation>Quantidade escura</translation>
    </message>
    <message>
        <source>RadialAmountDark_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Quantidade escura&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Comprimento do desfoque que os pixels claros recebem</translation>
    </message>
</context>
<context>
    <name>CTX:PresetsLumidor</name>
    <message>
        <source>Default AI</source>
        <translation>IA padrão</translation>
    </message>
    <message>
        <source>Adjustment AI</source>
        <translation>IA de ajuste</translation>
    </message>
    <message>
        <source>Clarity AI</source>
        <translation>IA clareza</translation>
    </message>
    <message>
        <source>Dramatic</source>
        <translation>Dramático</translation>
    </message>
    <message>
        <source>Fix Extreme Blur AI</source>
        <translation>IA desfoque extremo</translation>
    </message>
    <message>
        <source>In Focus</source>
        <translation>Em foco</translation>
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
        <translation>IA nitidez</translation>
    </message>
    <message>
        <source>Strong</source>
        <translation>Forte</translation>
    </message>
    <message>
        <source>Total Sharpen</source>
        <translation>Nitidez total</translation>
    </message>
</context>
<context>
    <name>ColorComponentClass</name>
    <message>
        <source>ColorComponent_Sliders_HINT</source>
        <translation>Arraste o controle ou digite um valor para alterar este componente da cor</translation>
    </message>
</context>
<context>
    <name>ColorDialog</name>
    <message>
        <source>Select Color</source>
        <translation>Selecionar cor</translation>
    </message>
    <message>
        <source>ColorDialog</source>
        <translation>Cor</translation>
    </message>
    <message>
        <source>Web Colors #</source>
        <translation>Cor web #</translation>
    </message>
    <message>
        <source>Current color</source>
        <translation>Cor atual</translation>
    </message>
    <message>
        <source>Previous color</source>
        <translation>Cor anterior</translation>
    </message>
    <message>
        <source>Before the previous color</source>
        <translation>Cor antes da anterior</translation>
    </message>
    <message>
        <source>Add to Custom Colors</source>
        <translation>Adicionar às cores próprias</translation>
    </message>
    <message>
        <source>Custom colors</source>
        <translation>Cores personalizadas</translation>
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
        <translation>Tons de cinza</translation>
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
        <translation>Geral</translation>
    </message>
    <message>
        <source>Blend Mode</source>
        <translation>Modo de mesclagem</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacidade</translation>
    </message>
    <message>
        <source>Fill Opacity</source>
        <translation>Opacidade do preenchimento</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Canais</translation>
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
        <translation>Mesclar se</translation>
    </message>
    <message>
        <source>This Layer</source>
        <translation>Esta camada</translation>
    </message>
    <message>
        <source>255 / 255</source>
        <translation>255 / 255</translation>
    </message>
    <message>
        <source>Underlying Layer</source>
        <translation>Camada subjacente</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Cinza</translation>
    </message>
    <message>
        <source>Blend Property</source>
        <translation>Propriedades de mesclagem</translation>
    </message>
</context>
<context>
    <name>Combiners</name>
    <message>
        <source>Pass Through</source>
        <translation>Passar Através</translation>
    </message>
    <message>
        <source>PassThrough_HINT</source>
        <translation>As camadas do grupo se mesclam com as camadas abaixo como se não estivessem agrupadas</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Normal_HINT</source>
        <translation>Mostra os pixels da camada como estão, sobre as camadas abaixo</translation>
    </message>
    <message>
        <source>Dissolve</source>
        <translation>Dissolver</translation>
    </message>
    <message>
        <source>Dissolve_HINT</source>
        <translation>Substitui pixels aleatórios pelos pixels da camada, conforme a opacidade</translation>
    </message>
    <message>
        <source>Darken</source>
        <translation>Escurecer</translation>
    </message>
    <message>
        <source>Darken_HINT</source>
        <translation>Mantém a mais escura das duas cores em cada canal</translation>
    </message>
    <message>
        <source>Multiply</source>
        <translation>Multiplicação</translation>
    </message>
    <message>
        <source>Multiply_HINT</source>
        <translation>Multiplica as cores: o resultado é sempre mais escuro; o branco não altera a imagem</translation>
    </message>
    <message>
        <source>Color Burn</source>
        <translation>Superexposição de Cores</translation>
    </message>
    <message>
        <source>ColorBurn_HINT</source>
        <translation>Escurece as cores abaixo aumentando o contraste</translation>
    </message>
    <message>
        <source>Linear Burn</source>
        <translation>Superexposição Linear</translation>
    </message>
    <message>
        <source>LinearBurn_HINT</source>
        <translation>Escurece as cores abaixo diminuindo o brilho</translation>
    </message>
    <message>
        <source>Darker Color</source>
        <translation>Cor mais Escura</translation>
    </message>
    <message>
        <source>DarkerColor_HINT</source>
        <translation>Mantém a mais escura das duas cores como um todo, comparando todos os canais juntos</translation>
    </message>
    <message>
        <source>Lighten</source>
        <translation>Clarear</translation>
    </message>
    <message>
        <source>Lighten_HINT</source>
        <translation>Mantém a mais clara das duas cores em cada canal</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Tela</translation>
    </message>
    <message>
        <source>Screen_HINT</source>
        <translation>Multiplica as cores invertidas: o resultado é sempre mais claro; o preto não altera a imagem</translation>
    </message>
    <message>
        <source>Color Dodge</source>
        <translation>Subexposição de Cores</translation>
    </message>
    <message>
        <source>ColorDodge_HINT</source>
        <translation>Clareia as cores abaixo diminuindo o contraste</translation>
    </message>
    <message>
        <source>Linear Dodge</source>
        <translation>Subexposição Linear</translation>
    </message>
    <message>
        <source>LinearDodge_HINT</source>
        <translation>Clareia as cores abaixo aumentando o brilho (soma as cores)</translation>
    </message>
    <message>
        <source>Lighter Color</source>
        <translation>Cor mais Clara</translation>
    </message>
    <message>
        <source>LighterColor_HINT</source>
        <translation>Mantém a mais clara das duas cores como um todo, comparando todos os canais juntos</translation>
    </message>
    <message>
        <source>Overlay</source>
        <translation>Sobrepor</translation>
    </message>
    <message>
        <source>Overlay_HINT</source>
        <translation>Aplica Multiplicação ou Tela conforme as cores abaixo, preservando seus realces e sombras</translation>
    </message>
    <message>
        <source>Soft Light</source>
        <translation>Luz Suave</translation>
    </message>
    <message>
        <source>SoftLight_HINT</source>
        <translation>Escurece ou clareia suavemente conforme a cor da camada</translation>
    </message>
    <message>
        <source>Hard Light</source>
        <translation>Luz Direta</translation>
    </message>
    <message>
        <source>HardLight_HINT</source>
        <translation>Aplica Multiplicação ou Tela conforme a cor da camada</translation>
    </message>
    <message>
        <source>Linear Light</source>
        <translation>Luz Linear</translation>
    </message>
    <message>
        <source>LinearLight_HINT</source>
        <translation>Escurece ou clareia alterando o brilho, conforme a cor da camada</translation>
    </message>
    <message>
        <source>Vivid Light</source>
        <translation>Luz Brilhante</translation>
    </message>
    <message>
        <source>VividLight_HINT</source>
        <translation>Escurece ou clareia alterando o contraste, conforme a cor da camada</translation>
    </message>
    <message>
        <source>Pin Light</source>
        <translation>Luz do Pino</translation>
    </message>
    <message>
        <source>PinLight_HINT</source>
        <translation>Substitui as cores abaixo por cores mais claras ou mais escuras, conforme a cor da camada</translation>
    </message>
    <message>
        <source>Hard Mix</source>
        <translation>Mistura Sólida</translation>
    </message>
    <message>
        <source>HardMix_HINT</source>
        <translation>Leva cada canal ao valor mínimo ou máximo, deixando apenas cores puras</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>Diferença</translation>
    </message>
    <message>
        <source>Difference_HINT</source>
        <translation>Subtrai a cor mais escura da mais clara em cada canal</translation>
    </message>
    <message>
        <source>Exclusion</source>
        <translation>Exclusão</translation>
    </message>
    <message>
        <source>Exclusion_HINT</source>
        <translation>Como Diferença, mas com menos contraste</translation>
    </message>
    <message>
        <source>Subtract</source>
        <translation>Subtrair</translation>
    </message>
    <message>
        <source>Subtract_HINT</source>
        <translation>Subtrai a cor da camada das cores abaixo</translation>
    </message>
    <message>
        <source>Divide</source>
        <translation>Dividir</translation>
    </message>
    <message>
        <source>Divide_HINT</source>
        <translation>Divide as cores abaixo pela cor da camada</translation>
    </message>
    <message>
        <source>Hue</source>
        <translation>Matiz</translation>
    </message>
    <message>
        <source>Hue_HINT</source>
        <translation>Usa o matiz da camada e a luminância e a saturação das cores abaixo</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturação</translation>
    </message>
    <message>
        <source>Saturation_HINT</source>
        <translation>Usa a saturação da camada e a luminância e o matiz das cores abaixo</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Cor</translation>
    </message>
    <message>
        <source>Color_HINT</source>
        <translation>Usa o matiz e a saturação da camada e a luminância das cores abaixo</translation>
    </message>
    <message>
        <source>Luminosity</source>
        <translation>Luminosidade</translation>
    </message>
    <message>
        <source>Luminosity_HINT</source>
        <translation>Usa a luminância da camada e o matiz e a saturação das cores abaixo</translation>
    </message>
    <message>
        <source>Linear Height</source>
        <translation>Altura Linear</translation>
    </message>
    <message>
        <source>LinearHeight_HINT</source>
        <translation>Usa a camada como mapa de altura em escala linear</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Altura</translation>
    </message>
    <message>
        <source>Height_HINT</source>
        <translation>Usa a camada como mapa de altura</translation>
    </message>
</context>
<context>
    <name>CommonText</name>
    <message>
        <source>Load image from file</source>
        <translation>Carregar imagem de arquivo</translation>
    </message>
    <message>
        <source>LoadImage_HINT</source>
        <translation>Abre um arquivo de imagem</translation>
    </message>
    <message>
        <source>Save result image into file</source>
        <translation>Salvar a imagem resultante em arquivo</translation>
    </message>
    <message>
        <source>SaveImage_HINT</source>
        <translation>Salva o resultado em um arquivo de imagem</translation>
    </message>
    <message>
        <source>Print result image on printer</source>
        <translation>Imprimir a imagem resultante</translation>
    </message>
    <message>
        <source>Print_HINT</source>
        <translation>Imprime o resultado</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ajuda</translation>
    </message>
    <message>
        <source>Help_HINT</source>
        <translation>Abre o guia do usuário</translation>
    </message>
    <message>
        <source>About the program</source>
        <translation>Sobre o programa</translation>
    </message>
    <message>
        <source>Info_HINT</source>
        <translation>Mostra a versão e os direitos autorais</translation>
    </message>
    <message>
        <source>Apply the result to the image</source>
        <translation>Aplicar o resultado à imagem</translation>
    </message>
    <message>
        <source>Apply_HINT</source>
        <translation>Aplica o resultado e fecha a janela</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferências</translation>
    </message>
    <message>
        <source>BTN_OPTION_HINT</source>
        <translation>Abre as configurações do programa</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Executar</translation>
    </message>
    <message>
        <source>Run_HINT</source>
        <translation>Calcula o resultado para a imagem inteira</translation>
    </message>
    <message>
        <source>Cancel the result</source>
        <translation>Cancelar o resultado</translation>
    </message>
    <message>
        <source>Cancel_HINT</source>
        <translation>Fecha a janela sem alterar a imagem</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Desfazer</translation>
    </message>
    <message>
        <source>BTN_UNDO_HINT</source>
        <translation>Desfaz a última etapa</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Refazer</translation>
    </message>
    <message>
        <source>BTN_REDO_HINT</source>
        <translation>Refaz a etapa desfeita</translation>
    </message>
    <message>
        <source>Batch processing</source>
        <translation>Processamento em lote</translation>
    </message>
    <message>
        <source>BTN_BATCH_HINT</source>
        <translation>Processa muitos arquivos com as configurações atuais</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Compartilhar</translation>
    </message>
    <message>
        <source>BTN_SHARE_HINT</source>
        <translation>Compartilha o resultado</translation>
    </message>
</context>
<context>
    <name>Document</name>
    <message>
        <source>copy</source>
        <translation>cópia</translation>
    </message>
    <message>
        <source>Layer %1</source>
        <translation>Camada %1</translation>
    </message>
    <message>
        <source>Group %1</source>
        <translation>Grupo %1</translation>
    </message>
    <message>
        <source>Selection %1</source>
        <translation>Seleção %1</translation>
    </message>
    <message>
        <source>This filter does not work on the smart object.</source>
        <translation>Este filtro não funciona em objetos inteligentes.</translation>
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
        <translation>O espaço de trabalho não está definido</translation>
    </message>
    <message>
        <source>Work Space in transaction</source>
        <translation>Espaço de trabalho em transação</translation>
    </message>
    <message>
        <source>Smart Filters only work on the full set of color channels.</source>
        <translation>Os filtros inteligentes só funcionam com o conjunto completo de canais de cor.</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizado</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Padrão</translation>
    </message>
    <message>
        <source>Delete custom preset</source>
        <translation>Excluir predefinição personalizada</translation>
    </message>
    <message>
        <source>Save custom preset</source>
        <translation>Salvar predefinição personalizada</translation>
    </message>
    <message>
        <source>Cancel save custom preset</source>
        <translation>Cancelar o salvamento da predefinição</translation>
    </message>
    <message>
        <source>Preset name &quot;%1&quot; reservied</source>
        <translation>O nome de predefinição &quot;%1&quot; é reservado</translation>
    </message>
    <message>
        <source>Preset name &quot;%1&quot; already exist, override ?</source>
        <translation>Já existe uma predefinição &quot;%1&quot;. Substituí-la?</translation>
    </message>
    <message>
        <source>The presets file is designed for another effect</source>
        <translation>O arquivo de predefinições é de outro efeito.</translation>
    </message>
    <message>
        <source>The presets file &quot;%1&quot; could not be written: %2</source>
        <translation>Não foi possível gravar o arquivo de predefinições &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Memory insufficient.</source>
        <translation>Memória insuficiente.</translation>
    </message>
    <message>
        <source>The neural network answered with non-finite values.</source>
        <translation>A rede neural respondeu com valores não finitos.</translation>
    </message>
    <message>
        <source>The centre lies too far from the image: Radial Blur follows rays of at most %1 pixels.</source>
        <translation>O centro está longe demais da imagem: o desfoque radial segue raios de no máximo %1 pixels.</translation>
    </message>
    <message>
        <source>No layer selected</source>
        <translation>Nenhuma camada selecionada</translation>
    </message>
    <message>
        <source>More than one layer selected</source>
        <translation>Mais de uma camada selecionada</translation>
    </message>
    <message>
        <source>Layer data has non-raster type</source>
        <translation>A camada não contém dados raster</translation>
    </message>
    <message>
        <source>Layer inaccessible</source>
        <translation>Camada inacessível</translation>
    </message>
    <message>
        <source>All layer data locked</source>
        <translation>Todos os dados da camada estão bloqueados</translation>
    </message>
    <message>
        <source>No selection found</source>
        <translation>Nenhuma seleção encontrada</translation>
    </message>
    <message>
        <source>Layer color data locked</source>
        <translation>Os dados de cor da camada estão bloqueados</translation>
    </message>
    <message>
        <source>Layer alpha channel locked</source>
        <translation>O canal alfa da camada está bloqueado</translation>
    </message>
    <message>
        <source>Layer mask data locked</source>
        <translation>Os dados da máscara da camada estão bloqueados</translation>
    </message>
    <message>
        <source>The filter works on layer pixels only</source>
        <translation>O filtro só atua sobre os pixels da camada</translation>
    </message>
    <message>
        <source>Layer has no mask</source>
        <translation>A camada não tem máscara</translation>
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
        <source>Not applicable to the mask</source>
        <translation>Não aplicável à máscara</translation>
    </message>
    <message>
        <source>Not applicable to current channel set</source>
        <translation>Não aplicável aos canais atuais</translation>
    </message>
    <message>
        <source>Iris Blur</source>
        <translation>Desfoque de íris</translation>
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
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Ferramenta Mão&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Desloca a vista; duplo clique ajusta a imagem</translation>
    </message>
    <message>
        <source>ZoomTool_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Ferramenta Zoom&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Amplia a vista, com Alt reduz; duplo clique repõe</translation>
    </message>
</context>
<context>
    <name>EvalProgressBar</name>
    <message>
        <source>Stop</source>
        <translation>Parar</translation>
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
        <translation>Pré-visualização em caixa fixa</translation>
    </message>
    <message>
        <source>Autorun</source>
        <translation>Execução automática</translation>
    </message>
    <message>
        <source>Run full processing</source>
        <translation>Executar o processamento completo</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Repor predefinições</translation>
    </message>
</context>
<context>
    <name>GradientEditor</name>
    <message>
        <source>Color</source>
        <translation>Cor</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacidade</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posição</translation>
    </message>
</context>
<context>
    <name>Guidelines</name>
    <message>
        <source>Guidelines is locked</source>
        <translation>As guias estão bloqueadas.</translation>
    </message>
</context>
<context>
    <name>GuidelinesUIClass</name>
    <message>
        <source>GuidelinesUI</source>
        <translation>Guias</translation>
    </message>
    <message>
        <source>Guidelines</source>
        <translation>Guias</translation>
    </message>
    <message>
        <source>IMG</source>
        <translation>IMG</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Ângulo</translation>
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
        <translation>Adicionar</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Alterar</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remover</translation>
    </message>
</context>
<context>
    <name>ImageWindow</name>
    <message>
        <source>After</source>
        <translation>Depois</translation>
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
        <translation>Raio</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Pré-visualização</translation>
    </message>
    <message>
        <source>Fast preview</source>
        <translation>Pré-visualização rápida</translation>
    </message>
    <message>
        <source>BlurLensFastPreview_HINT</source>
        <translation>Mostra o desfoque calculado no zoom da vista, mais rápido com a vista reduzida</translation>
    </message>
    <message>
        <source>Full size</source>
        <translation>Tamanho completo</translation>
    </message>
    <message>
        <source>BlurLensFullSize_HINT</source>
        <translation>Mostra o desfoque calculado em cada pixel da imagem, exatamente como o resultado</translation>
    </message>
    <message>
        <source>BlurLensRadius_HINT</source>
        <translation>O maior raio de desfoque em pixels, atingido onde o desfoque é total</translation>
    </message>
    <message>
        <source>Bokeh</source>
        <translation>Bokeh</translation>
    </message>
    <message>
        <source>BlurLensShape_HINT</source>
        <translation>A forma dos brilhos desfocados: clique para escolher um disco ou um polígono</translation>
    </message>
    <message>
        <source>Creamy</source>
        <translation>Suavidade</translation>
    </message>
    <message>
        <source>BlurLensCreamy_HINT</source>
        <translation>Acima de 0 a borda do bokeh fica suave, abaixo de 0 ganha um anel claro</translation>
    </message>
    <message>
        <source>Blade Curvature</source>
        <translation>Curvatura das lâminas</translation>
    </message>
    <message>
        <source>BlurLensBladeCurvature_HINT</source>
        <translation>Curva os lados do polígono para fora (acima de 0) ou para dentro em estrela (abaixo de 0)</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Ângulo</translation>
    </message>
    <message>
        <source>BlurLensAngle_HINT</source>
        <translation>Gira o polígono, em graus</translation>
    </message>
    <message>
        <source>Light Spots</source>
        <translation>Pontos de luz</translation>
    </message>
    <message>
        <source>Light Bokeh</source>
        <translation>Bokeh de luz</translation>
    </message>
    <message>
        <source>BlurLensLightBokeh_HINT</source>
        <translation>Quanto as partes claras da imagem brilham através do desfoque; 0 desliga os pontos de luz</translation>
    </message>
    <message>
        <source>Bokeh Color</source>
        <translation>Cor do bokeh</translation>
    </message>
    <message>
        <source>BlurLensBokehColor_HINT</source>
        <translation>Reforça as cores dos pontos de luz</translation>
    </message>
    <message>
        <source>Light Range</source>
        <translation>Faixa de luz</translation>
    </message>
    <message>
        <source>BlurLensLightRange_HINT</source>
        <translation>A faixa de brilho, de 0 a 255, cujos pixels se tornam pontos de luz</translation>
    </message>
</context>
<context>
    <name>Lumidor</name>
    <message>
        <source>Applying Tilt Shift to image...</source>
        <translation type="vanished">Aplicando Tilt Shift à imagem...</translation>
    </message>
    <message>
        <source>Applying Iris Blur to image...</source>
        <translation type="vanished">Aplicando desfoque de íris à imagem...</translation>
    </message>
    <message>
        <source>Applying Motion Blur to image...</source>
        <translation type="vanished">Aplicando desfoque de movimento à imagem...</translation>
    </message>
    <message>
        <source>Applying Radial Blur to image...</source>
        <translation type="vanished">Aplicando desfoque radial à imagem...</translation>
    </message>
    <message>
        <source>Lumidor image...</source>
        <translation type="vanished">Processando a imagem com o Lumidor...</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>ERRO</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Predefinições</translation>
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
        <translation>Repor</translation>
    </message>
    <message>
        <source>Focus</source>
        <comment>groupbox</comment>
        <translation>Correção de foco</translation>
    </message>
    <message>
        <source>Lumidor AI</source>
        <translation>IA desfoque de movimento</translation>
    </message>
    <message>
        <source>Blur Sigma AI</source>
        <comment>page Focus</comment>
        <translation>Remover artefactos</translation>
    </message>
    <message>
        <source>Levels Deblur</source>
        <comment>page Focus</comment>
        <translation>Foco</translation>
    </message>
    <message>
        <source>Traditional alghorithm</source>
        <translation>Nitidez da imagem</translation>
    </message>
    <message>
        <source>Smoothing</source>
        <comment>page Focus</comment>
        <translation>Suavização</translation>
    </message>
    <message>
        <source>Color Blur</source>
        <comment>page Focus</comment>
        <translation>Desfoque de cor</translation>
    </message>
    <message>
        <source>Level of Detail</source>
        <comment>page Focus</comment>
        <translation>Nível de detalhe</translation>
    </message>
    <message>
        <source>Sharpness</source>
        <comment>page Focus</comment>
        <translation>Nitidez</translation>
    </message>
    <message>
        <source>Remove Noise</source>
        <translation>Remover ruído</translation>
    </message>
    <message>
        <source>Blending</source>
        <comment>page Focus</comment>
        <translation>Mistura</translation>
    </message>
    <message>
        <source>Darken</source>
        <comment>page Focus</comment>
        <translation>Escurecer</translation>
    </message>
    <message>
        <source>Lighten</source>
        <comment>page Focus</comment>
        <translation>Clarear</translation>
    </message>
    <message>
        <source>Reset to Default Settings</source>
        <translation>Predefinições de origem</translation>
    </message>
    <message>
        <source>Preview window size (pixels)</source>
        <translation>Tamanho da pré-visualização (píxeis)</translation>
    </message>
    <message>
        <source>button preset list TEXT hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Lista de predefinições&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;No campo &lt;b&gt;Predefinições&lt;/b&gt; pode guardar as definições favoritas para as usar mais tarde. Ao iniciar, o programa usa as últimas definições usadas.</translation>
    </message>
    <message>
        <source>button save preset TEXT hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Guardar predefinição&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Guarda as definições atuais como predefinição. &lt;br&gt;Escreva o nome no campo &lt;b&gt;Predefinições&lt;/b&gt; e prima &lt;b&gt;Guardar&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>button delete preset TEXT hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Eliminar predefinição&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Elimina a predefinição selecionada.</translation>
    </message>
    <message>
        <source>button reset preset TEXT hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Repor predefinição&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Repõe os valores da predefinição atual.</translation>
    </message>
    <message>
        <source>Lumidor AI_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;IA desfoque de movimento&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;O modo IA corrige imagens desfocadas com uma rede neuronal treinada, sobretudo quando a câmara ou o motivo se moveu.</translation>
    </message>
    <message>
        <source>Bliur Sigma AI_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Remover artefactos&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Reduz artefactos e detalhes inexistentes. Valores altos podem suavizar o resultado.</translation>
    </message>
    <message>
        <source>Levels Deblur_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Foco&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Remove o desfoque e melhora a nitidez. Quanto mais forte o desfoque de movimento, maior o valor.</translation>
    </message>
    <message>
        <source>Traditional alghorithm_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Nitidez da imagem&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;O método ajusta vários tipos de nitidez e desfoque e põe as fotos em foco.</translation>
    </message>
    <message>
        <source>Smoothing_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Suavização&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Define a suavização. Quanto maior o valor, mais atuam os outros parâmetros.</translation>
    </message>
    <message>
        <source>ColorBlur_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Desfoque de cor&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Uniformiza as cores para remover franjas e halos; eficaz sobretudo com a suavização.</translation>
    </message>
    <message>
        <source>LevelOfDetail_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Nível de detalhe&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Reforça os detalhes. Valores altos podem produzir ruído.</translation>
    </message>
    <message>
        <source>Sharpness_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Nitidez&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Altera a intensidade do efeito de nitidez.</translation>
    </message>
    <message>
        <source>RemoveNoise_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Remover ruído&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Reduz efeitos secundários na imagem (ruído, grão, artefactos).</translation>
    </message>
    <message>
        <source>Darken_HINT</source>
        <comment>page Focus</comment>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Escurecer&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Parte de cada alteração que escurece mantida no resultado, em percentagem.</translation>
    </message>
    <message>
        <source>Lighten_HINT</source>
        <comment>page Focus</comment>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Clarear&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Parte de cada alteração que clareia mantida no resultado, em percentagem.</translation>
    </message>
    <message>
        <source>Reset to Default Settings Hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Predefinições de origem&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Repõe as definições de origem.</translation>
    </message>
    <message>
        <source>Overwrite this preset?</source>
        <translation>Substituir esta predefinição?</translation>
    </message>
    <message>
        <source>Delete this preset?</source>
        <translation>Eliminar esta predefinição?</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Aviso</translation>
    </message>
</context>
<context>
    <name>LumidorTools</name>
    <message>
        <source>Preview Box</source>
        <translation>Pré-visualização</translation>
    </message>
    <message>
        <source>btnPreviewBox_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Pré-visualização&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Liga ou desliga a área de pré-visualização rápida. Arraste a moldura para qualquer parte da imagem para a analisar. O tamanho muda-se nas &lt;b&gt;Preferências&lt;/b&gt;.</translation>
    </message>
</context>
<context>
    <name>MacMenu</name>
    <message>
        <source>%1 home page...</source>
        <translation>Página inicial do %1...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Aj&amp;uda</translation>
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
        <translation>&amp;Salvar...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Imprimir...</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Executar</translation>
    </message>
    <message>
        <source>VELTRIN web-site</source>
        <translation>Site da VELTRIN</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation>Preferências...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>&amp;help...</source>
        <translation>aj&amp;uda...</translation>
    </message>
    <message>
        <source>About VELTRIN</source>
        <translation>Sobre VELTRIN</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Sair do</translation>
    </message>
    <message>
        <source>Batch processing...</source>
        <translation>Processamento em lote...</translation>
    </message>
</context>
<context>
    <name>MacMenuBar</name>
    <message>
        <source>File</source>
        <translation>Arquivo</translation>
    </message>
</context>
<context>
    <name>Measure</name>
    <message>
        <source>pixels</source>
        <translation>pixels</translation>
    </message>
    <message>
        <source>inches</source>
        <translation>polegadas</translation>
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
        <translation>pontos</translation>
    </message>
    <message>
        <source>picas</source>
        <translation>paicas</translation>
    </message>
    <message>
        <source>percent</source>
        <translation>porcentagem</translation>
    </message>
    <message>
        <source>px</source>
        <comment>Short</comment>
        <translation>px</translation>
    </message>
    <message>
        <source>in</source>
        <comment>Short</comment>
        <translation>pol</translation>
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
        <translation>Ajustar imagem</translation>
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
        <translation>Reduzir escala</translation>
    </message>
    <message>
        <source>Increase Scale</source>
        <translation>Aumentar escala</translation>
    </message>
    <message>
        <source>NAVIGATOR_HINT</source>
        <translation>Navegador: arraste a moldura ou clique para escolher a parte visível da imagem</translation>
    </message>
</context>
<context>
    <name>NewsButton</name>
    <message>
        <source>Notifications</source>
        <translation>Notificações</translation>
    </message>
    <message>
        <source>Notifications_HINT</source>
        <translation>Mostra novidades e notificações sobre o programa</translation>
    </message>
</context>
<context>
    <name>OptionsUIClass</name>
    <message>
        <source>Recent Files</source>
        <translation>Arquivos recentes</translation>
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
        <translation>Predefinições</translation>
    </message>
    <message>
        <source>Export Preset</source>
        <translation>Exportar predefinições</translation>
    </message>
    <message>
        <source>Import Preset</source>
        <translation>Importar predefinições</translation>
    </message>
    <message>
        <source>presets</source>
        <translation>Predefinições</translation>
    </message>
</context>
<context>
    <name>PresetsDialog</name>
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
</context>
<context>
    <name>PresetsDialogUIClass</name>
    <message>
        <source>User presets</source>
        <translation>Predefinições do usuário</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Carregar</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Salvar</translation>
    </message>
    <message>
        <source>Import presets</source>
        <translation>Importar predefinições</translation>
    </message>
    <message>
        <source>Export presets</source>
        <translation>Exportar predefinições</translation>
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
        <translation>Espaço de cores do perfil incompatível</translation>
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
        <translation>Erro ao carregar os dados da imagem do aplicativo host</translation>
    </message>
    <message>
        <source>Error saving image data back to host application</source>
        <translation>Erro ao salvar os dados da imagem de volta no aplicativo host</translation>
    </message>
</context>
<context>
    <name>QuitDialog</name>
    <message>
        <source>Attention</source>
        <translation>Atenção</translation>
    </message>
    <message>
        <source>&amp;Don&apos;t save</source>
        <translation>&amp;Não salvar</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Salvar</translation>
    </message>
    <message>
        <source>Do you want to save the changes?</source>
        <translation>Deseja salvar as alterações?</translation>
    </message>
    <message>
        <source>Do you want to save the changes to %1?</source>
        <translation>Deseja salvar as alterações em %1?</translation>
    </message>
    <message>
        <source>&amp;Don&apos;t apply</source>
        <translation>&amp;Não aplicar</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Aplicar</translation>
    </message>
    <message>
        <source>Do you want to apply the changes?</source>
        <translation>Deseja aplicar as alterações?</translation>
    </message>
    <message>
        <source>Do you want to apply the changes to %1?</source>
        <translation>Deseja aplicar as alterações a %1?</translation>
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
        <translation>Propriedade da camada de forma</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>Preenchimento</translation>
    </message>
    <message>
        <source>Stroke</source>
        <translation>Contorno</translation>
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
        <translation>Ângulo</translation>
    </message>
    <message>
        <source>Reflected</source>
        <translation>Refletido</translation>
    </message>
    <message>
        <source>Diamond</source>
        <translation>Diamante</translation>
    </message>
    <message>
        <source>No Fill</source>
        <translation>Sem preenchimento</translation>
    </message>
    <message>
        <source>Solid Color</source>
        <translation>Cor sólida</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>Gradiente</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Cor</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacidade</translation>
    </message>
    <message>
        <source>Font Color</source>
        <translation>Cor da fonte</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>A cor atual; clique para escolher outra na caixa de cores</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Inverter</translation>
    </message>
    <message>
        <source>Align with Layer</source>
        <translation>Alinhar com a camada</translation>
    </message>
    <message>
        <source>Dither</source>
        <translation>Pontilhado</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Escala</translation>
    </message>
    <message>
        <source>MotionAngle_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Ângulo&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Direção do movimento em graus, no sentido anti-horário a partir da horizontal</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Suavização</translation>
    </message>
    <message>
        <source>Defaults</source>
        <translation>Padrões</translation>
    </message>
</context>
<context>
    <name>ShapesStrokeUIClass</name>
    <message>
        <source>Solid Line</source>
        <translation>Linha contínua</translation>
    </message>
    <message>
        <source>Dashed Line</source>
        <translation>Linha tracejada</translation>
    </message>
    <message>
        <source>Dotted Line</source>
        <translation>Linha pontilhada</translation>
    </message>
    <message>
        <source>Dash-Dot Line</source>
        <translation>Linha traço-ponto</translation>
    </message>
    <message>
        <source>Dash-Dot-Dot Line</source>
        <translation>Linha traço-ponto-ponto</translation>
    </message>
    <message>
        <source>Flat Cap</source>
        <translation>Extremidade plana</translation>
    </message>
    <message>
        <source>Square Cap</source>
        <translation>Extremidade quadrada</translation>
    </message>
    <message>
        <source>Round Cap</source>
        <translation>Extremidade arredondada</translation>
    </message>
    <message>
        <source>Miter Join</source>
        <translation>União em ponta</translation>
    </message>
    <message>
        <source>Bevel Join</source>
        <translation>União chanfrada</translation>
    </message>
    <message>
        <source>Round Join</source>
        <translation>União arredondada</translation>
    </message>
    <message>
        <source>No Stroke</source>
        <translation>Sem contorno</translation>
    </message>
    <message>
        <source>Solid Color</source>
        <translation>Cor sólida</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Cor</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacidade</translation>
    </message>
    <message>
        <source>Font Color</source>
        <translation>Cor da fonte</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>A cor atual; clique para escolher outra na caixa de cores</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Largura</translation>
    </message>
    <message>
        <source>Defaults</source>
        <translation>Padrões</translation>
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
        <translation>⚠ Arquivo não encontrado!</translation>
    </message>
    <message>
        <source>Relink...</source>
        <translation>Vincular novamente ao arquivo...</translation>
    </message>
    <message>
        <source>Update Modified Content</source>
        <translation>Atualizar conteúdo modificado</translation>
    </message>
    <message>
        <source>Edit Contents</source>
        <translation>Editar conteúdo</translation>
    </message>
    <message>
        <source>Embed</source>
        <translation>Incorporar</translation>
    </message>
    <message>
        <source>Convert to Layers</source>
        <translation>Converter em camadas</translation>
    </message>
    <message>
        <source>Embeded Smart Object</source>
        <translation>Objeto inteligente incorporado</translation>
    </message>
    <message>
        <source>Convert to Linked...</source>
        <translation>Converter em vinculado...</translation>
    </message>
</context>
<context>
    <name>SplitPanel</name>
    <message>
        <source>To set a tab mode or anything split mode</source>
        <translation>Escolher abas ou uma vista dividida</translation>
    </message>
    <message>
        <source>To swap views in split mode</source>
        <translation>Trocar as vistas na vista dividida</translation>
    </message>
    <message>
        <source>To set a color of view background</source>
        <translation>Escolher a cor de fundo da vista</translation>
    </message>
</context>
<context>
    <name>StyleName</name>
    <message>
        <source>VeltrinStyle</source>
        <translation>Clássico claro</translation>
    </message>
    <message>
        <source>MidStyle</source>
        <translation>Clássico cinza</translation>
    </message>
    <message>
        <source>DarkStyle</source>
        <translation>Clássico escuro</translation>
    </message>
    <message>
        <source>ModernStyle</source>
        <translation>Moderno claro</translation>
    </message>
    <message>
        <source>ModernGray</source>
        <translation>Moderno cinza</translation>
    </message>
    <message>
        <source>ModernDarkShadow</source>
        <translation>Escuro</translation>
    </message>
    <message>
        <source>ModernLightShadow</source>
        <translation>Claro</translation>
    </message>
    <message>
        <source>ModernMidShadow</source>
        <translation>Cinza</translation>
    </message>
</context>
<context>
    <name>TiltShiftTools</name>
    <message>
        <source>Markup</source>
        <translation>Marcação</translation>
    </message>
    <message>
        <source>btnMarkup_HINT</source>
        <translation>Posiciona a área nítida na imagem: arraste as linhas e alças; um clique direito define o raio</translation>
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
        <translation>Salvamento automático</translation>
    </message>
    <message>
        <source>Edit Smart Filter ( %1 )</source>
        <translation>Editar filtro inteligente ( %1 )</translation>
    </message>
    <message>
        <source>Clear Guidelines</source>
        <translation>Limpar guias</translation>
    </message>
    <message>
        <source>Delete Guideline</source>
        <translation>Excluir guia</translation>
    </message>
    <message>
        <source>Refresh Guidelines</source>
        <translation>Mover guia</translation>
    </message>
    <message>
        <source>New Guidelines</source>
        <translation>Criar guia</translation>
    </message>
    <message>
        <source>Changing Guidelines</source>
        <translation>Alterar guias</translation>
    </message>
    <message>
        <source>Hand Tool</source>
        <translation>Ferramenta Mão</translation>
    </message>
    <message>
        <source>Zoom Tool</source>
        <translation>Ferramenta Zoom</translation>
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
        <translation>Envie-nos o arquivo de log &quot;%1&quot; para %2</translation>
    </message>
    <message>
        <source>Videocard &lt;%1&gt; not supported required caps:
</source>
        <translation>A placa de vídeo &lt;%1&gt; não suporta os recursos necessários:
</translation>
    </message>
    <message>
        <source> Too small texture size: %1x%1
</source>
        <translation> Tamanho de textura muito pequeno: %1x%1
</translation>
    </message>
    <message>
        <source> Not enough blend stages: %1
</source>
        <translation> Estágios de mistura insuficientes: %1
</translation>
    </message>
    <message>
        <source> Not supported texture format: %1
</source>
        <translation> Formato de textura não suportado: %1
</translation>
    </message>
    <message>
        <source>No graphic 3d accelerator has been found.
</source>
        <translation>Nenhum acelerador gráfico 3D foi encontrado.
</translation>
    </message>
</context>
<context>
    <name>VeltrinAngleParamClass</name>
    <message>
        <source>Angle</source>
        <translation>Ângulo</translation>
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
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Question, Warning or Message</source>
        <translation>Pergunta, aviso ou mensagem</translation>
    </message>
</context>
<context>
    <name>WorkSpace</name>
    <message>
        <source>Guidelines Dialog...</source>
        <translation>Guias...</translation>
    </message>
    <message>
        <source>Guideline Delete</source>
        <translation>Excluir guia</translation>
    </message>
    <message>
        <source>Lock Guidelines</source>
        <translation>Bloquear guias</translation>
    </message>
    <message>
        <source>Clear Guidelines</source>
        <translation>Limpar guias</translation>
    </message>
    <message>
        <source>GuidelinesDlg_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;&lt;b&gt;Guias&lt;/b&gt;&lt;/font&gt;&lt;br&gt;&lt;br&gt;Abre a caixa de diálogo &lt;b&gt;Guias&lt;/b&gt;, onde você pode criar guias e mudar sua posição.</translation>
    </message>
    <message>
        <source>GuidelineDelete_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;&lt;b&gt;Excluir guia&lt;/b&gt;&lt;/font&gt;&lt;br&gt;&lt;br&gt;Exclui a guia selecionada.</translation>
    </message>
    <message>
        <source>LockGuidelines_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;&lt;b&gt;Bloquear guias&lt;/b&gt;&lt;/font&gt;&lt;br&gt;&lt;br&gt;Bloqueia as guias para evitar que sejam movidas por acidente.</translation>
    </message>
    <message>
        <source>ClearGuidelines_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;&lt;b&gt;Limpar guias&lt;/b&gt;&lt;/font&gt;&lt;br&gt;&lt;br&gt;Remove todas as guias.</translation>
    </message>
</context>
</TS>
