<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en_US">
<context>
    <name>AboutDlg</name>
    <message>
        <source>version</source>
        <translation>version</translation>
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
        <translation>Tous droits réservés.</translation>
    </message>
</context>
<context>
    <name>BlurMotion</name>
    <message>
        <source>Angle</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>MotionAngle_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Angle&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Direction du mouvement en degrés, dans le sens antihoraire depuis l&apos;horizontale</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>MotionDistance_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Distance&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Longueur du mouvement en pixels</translation>
    </message>
</context>
<context>
    <name>BlurRadial</name>
    <message>
        <source>Center</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>RadialCenterGroup_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Centre&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Centre du flou en pourcentage de la demi-image depuis son centre</translation>
    </message>
    <message>
        <source>Set Center</source>
        <translation>Définir le centre</translation>
    </message>
    <message>
        <source>X:</source>
        <translation>X :</translation>
    </message>
    <message>
        <source>Y:</source>
        <translation>Y :</translation>
    </message>
    <message>
        <source>RadialZoomSpinGroup_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Zoom / Rotation&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Zoom floute le long des rayons, Rotation le long des cercles autour du centre</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Spin</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>Amount Light</source>
        <translation>Quantité clair</translation>
    </message>
    <message>
        <source>RadialAmountLight_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Quantité clair&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Longueur du flou que prennent les pixels sombres</translation>
    </message>
    <message>
        <source>Amount Dark</source>
        <translation>Quantité sombre</translation>
    </message>
    <message>
        <source>RadialAmountDark_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Quantité sombre&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Longueur du flou que prennent les pixels clairs</translation>
    </message>
</context>
<context>
    <name>CTX:PresetsLumidor</name>
    <message>
        <source>Default AI</source>
        <translation>IA par défaut</translation>
    </message>
    <message>
        <source>Adjustment AI</source>
        <translation>IA ajustement</translation>
    </message>
    <message>
        <source>Clarity AI</source>
        <translation>IA clarté</translation>
    </message>
    <message>
        <source>Dramatic</source>
        <translation>Dramatique</translation>
    </message>
    <message>
        <source>Fix Extreme Blur AI</source>
        <translation>IA flou extrême</translation>
    </message>
    <message>
        <source>In Focus</source>
        <translation>Mise au point</translation>
    </message>
    <message>
        <source>Natural</source>
        <translation>Naturel</translation>
    </message>
    <message>
        <source>Lumidoring</source>
        <translation>Lumidoring</translation>
    </message>
    <message>
        <source>Sharpen AI</source>
        <translation>IA netteté</translation>
    </message>
    <message>
        <source>Strong</source>
        <translation>Fort</translation>
    </message>
    <message>
        <source>Total Sharpen</source>
        <translation>Netteté totale</translation>
    </message>
</context>
<context>
    <name>ColorComponentClass</name>
    <message>
        <source>ColorComponent_Sliders_HINT</source>
        <translation>Faites glisser le curseur ou saisissez une valeur pour modifier cette composante de la couleur</translation>
    </message>
</context>
<context>
    <name>ColorDialog</name>
    <message>
        <source>Select Color</source>
        <translation>Sélectionner une couleur</translation>
    </message>
    <message>
        <source>ColorDialog</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Web Colors #</source>
        <translation>Couleur Web #</translation>
    </message>
    <message>
        <source>Current color</source>
        <translation>Couleur actuelle</translation>
    </message>
    <message>
        <source>Previous color</source>
        <translation>Couleur précédente</translation>
    </message>
    <message>
        <source>Before the previous color</source>
        <translation>Couleur d&apos;avant</translation>
    </message>
    <message>
        <source>Add to Custom Colors</source>
        <translation>Ajouter aux couleurs perso</translation>
    </message>
    <message>
        <source>Custom colors</source>
        <translation>Couleurs personnalisées</translation>
    </message>
</context>
<context>
    <name>ColorDialogMenu</name>
    <message>
        <source>RGB</source>
        <translation>RVB</translation>
    </message>
    <message>
        <source>Lab</source>
        <translation>Lab</translation>
    </message>
    <message>
        <source>HSL</source>
        <translation>TSL</translation>
    </message>
    <message>
        <source>Grayscale</source>
        <translation>Niveaux de gris</translation>
    </message>
    <message>
        <source>CMYK</source>
        <translation>CMJN</translation>
    </message>
</context>
<context>
    <name>CombinerUIClass</name>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>Blend Mode</source>
        <translation>Mode de fusion</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacité</translation>
    </message>
    <message>
        <source>Fill Opacity</source>
        <translation>Opacité du fond</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Couches</translation>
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
        <translation>Fusion si</translation>
    </message>
    <message>
        <source>This Layer</source>
        <translation>Ce calque</translation>
    </message>
    <message>
        <source>255 / 255</source>
        <translation>255 / 255</translation>
    </message>
    <message>
        <source>Underlying Layer</source>
        <translation>Calque sous-jacent</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Gris</translation>
    </message>
    <message>
        <source>Blend Property</source>
        <translation>Propriétés de fusion</translation>
    </message>
</context>
<context>
    <name>Combiners</name>
    <message>
        <source>Pass Through</source>
        <translation>Transfert</translation>
    </message>
    <message>
        <source>PassThrough_HINT</source>
        <translation>Les calques du groupe se fondent avec les calques inférieurs comme s’ils n’étaient pas groupés</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Normal_HINT</source>
        <translation>Affiche les pixels du calque tels quels, au-dessus des calques inférieurs</translation>
    </message>
    <message>
        <source>Dissolve</source>
        <translation>Fondu</translation>
    </message>
    <message>
        <source>Dissolve_HINT</source>
        <translation>Remplace des pixels aléatoires par ceux du calque, selon l’opacité</translation>
    </message>
    <message>
        <source>Darken</source>
        <translation>Obscurcir</translation>
    </message>
    <message>
        <source>Darken_HINT</source>
        <translation>Conserve la plus sombre des deux couleurs dans chaque couche</translation>
    </message>
    <message>
        <source>Multiply</source>
        <translation>Produit</translation>
    </message>
    <message>
        <source>Multiply_HINT</source>
        <translation>Multiplie les couleurs : le résultat est toujours plus sombre, le blanc ne modifie pas l’image</translation>
    </message>
    <message>
        <source>Color Burn</source>
        <translation>Densité couleur +</translation>
    </message>
    <message>
        <source>ColorBurn_HINT</source>
        <translation>Assombrit les couleurs inférieures en augmentant le contraste</translation>
    </message>
    <message>
        <source>Linear Burn</source>
        <translation>Densité linéaire +</translation>
    </message>
    <message>
        <source>LinearBurn_HINT</source>
        <translation>Assombrit les couleurs inférieures en réduisant la luminosité</translation>
    </message>
    <message>
        <source>Darker Color</source>
        <translation>Couleur plus foncée</translation>
    </message>
    <message>
        <source>DarkerColor_HINT</source>
        <translation>Conserve la plus foncée des deux couleurs dans son ensemble, en comparant toutes les couches à la fois</translation>
    </message>
    <message>
        <source>Lighten</source>
        <translation>Éclaircir</translation>
    </message>
    <message>
        <source>Lighten_HINT</source>
        <translation>Conserve la plus claire des deux couleurs dans chaque couche</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Superposition</translation>
    </message>
    <message>
        <source>Screen_HINT</source>
        <translation>Multiplie les couleurs inversées : le résultat est toujours plus clair, le noir ne modifie pas l’image</translation>
    </message>
    <message>
        <source>Color Dodge</source>
        <translation>Densité couleur -</translation>
    </message>
    <message>
        <source>ColorDodge_HINT</source>
        <translation>Éclaircit les couleurs inférieures en réduisant le contraste</translation>
    </message>
    <message>
        <source>Linear Dodge</source>
        <translation>Densité linéaire -</translation>
    </message>
    <message>
        <source>LinearDodge_HINT</source>
        <translation>Éclaircit les couleurs inférieures en augmentant la luminosité (additionne les couleurs)</translation>
    </message>
    <message>
        <source>Lighter Color</source>
        <translation>Couleur plus claire</translation>
    </message>
    <message>
        <source>LighterColor_HINT</source>
        <translation>Conserve la plus claire des deux couleurs dans son ensemble, en comparant toutes les couches à la fois</translation>
    </message>
    <message>
        <source>Overlay</source>
        <translation>Incrustation</translation>
    </message>
    <message>
        <source>Overlay_HINT</source>
        <translation>Applique Produit ou Superposition selon les couleurs inférieures, en préservant leurs tons clairs et foncés</translation>
    </message>
    <message>
        <source>Soft Light</source>
        <translation>Lumière tamisée</translation>
    </message>
    <message>
        <source>SoftLight_HINT</source>
        <translation>Assombrit ou éclaircit doucement selon la couleur du calque</translation>
    </message>
    <message>
        <source>Hard Light</source>
        <translation>Lumière crue</translation>
    </message>
    <message>
        <source>HardLight_HINT</source>
        <translation>Applique Produit ou Superposition selon la couleur du calque</translation>
    </message>
    <message>
        <source>Linear Light</source>
        <translation>Lumière linéaire</translation>
    </message>
    <message>
        <source>LinearLight_HINT</source>
        <translation>Augmente ou diminue la densité en modifiant la luminosité, selon la couleur du calque</translation>
    </message>
    <message>
        <source>Vivid Light</source>
        <translation>Lumière vive</translation>
    </message>
    <message>
        <source>VividLight_HINT</source>
        <translation>Augmente ou diminue la densité en modifiant le contraste, selon la couleur du calque</translation>
    </message>
    <message>
        <source>Pin Light</source>
        <translation>Lumière ponctuelle</translation>
    </message>
    <message>
        <source>PinLight_HINT</source>
        <translation>Remplace les couleurs inférieures par des couleurs plus claires ou plus foncées, selon la couleur du calque</translation>
    </message>
    <message>
        <source>Hard Mix</source>
        <translation>Mélange maximal</translation>
    </message>
    <message>
        <source>HardMix_HINT</source>
        <translation>Règle chaque couche sur sa valeur minimale ou maximale et ne laisse que des couleurs pures</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>Différence</translation>
    </message>
    <message>
        <source>Difference_HINT</source>
        <translation>Soustrait la couleur la plus foncée de la plus claire dans chaque couche</translation>
    </message>
    <message>
        <source>Exclusion</source>
        <translation>Exclusion</translation>
    </message>
    <message>
        <source>Exclusion_HINT</source>
        <translation>Comme Différence, mais avec un contraste plus faible</translation>
    </message>
    <message>
        <source>Subtract</source>
        <translation>Soustraction</translation>
    </message>
    <message>
        <source>Subtract_HINT</source>
        <translation>Soustrait la couleur du calque des couleurs inférieures</translation>
    </message>
    <message>
        <source>Divide</source>
        <translation>Division</translation>
    </message>
    <message>
        <source>Divide_HINT</source>
        <translation>Divise les couleurs inférieures par la couleur du calque</translation>
    </message>
    <message>
        <source>Hue</source>
        <translation>Teinte</translation>
    </message>
    <message>
        <source>Hue_HINT</source>
        <translation>Prend la teinte du calque, ainsi que la luminance et la saturation des couleurs inférieures</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>Saturation_HINT</source>
        <translation>Prend la saturation du calque, ainsi que la luminance et la teinte des couleurs inférieures</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Color_HINT</source>
        <translation>Prend la teinte et la saturation du calque, ainsi que la luminance des couleurs inférieures</translation>
    </message>
    <message>
        <source>Luminosity</source>
        <translation>Luminosité</translation>
    </message>
    <message>
        <source>Luminosity_HINT</source>
        <translation>Prend la luminance du calque, ainsi que la teinte et la saturation des couleurs inférieures</translation>
    </message>
    <message>
        <source>Linear Height</source>
        <translation>Hauteur linéaire</translation>
    </message>
    <message>
        <source>LinearHeight_HINT</source>
        <translation>Utilise le calque comme carte de hauteur à échelle linéaire</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Hauteur</translation>
    </message>
    <message>
        <source>Height_HINT</source>
        <translation>Utilise le calque comme carte de hauteur</translation>
    </message>
</context>
<context>
    <name>CommonText</name>
    <message>
        <source>Load image from file</source>
        <translation>Charger une image depuis un fichier</translation>
    </message>
    <message>
        <source>LoadImage_HINT</source>
        <translation>Ouvre un fichier image</translation>
    </message>
    <message>
        <source>Save result image into file</source>
        <translation>Enregistrer l&apos;image résultante dans un fichier</translation>
    </message>
    <message>
        <source>SaveImage_HINT</source>
        <translation>Enregistre le résultat dans un fichier image</translation>
    </message>
    <message>
        <source>Print result image on printer</source>
        <translation>Imprimer l&apos;image résultante</translation>
    </message>
    <message>
        <source>Print_HINT</source>
        <translation>Imprime le résultat</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Help_HINT</source>
        <translation>Ouvre le guide de l&apos;utilisateur</translation>
    </message>
    <message>
        <source>About the program</source>
        <translation>À propos du programme</translation>
    </message>
    <message>
        <source>Info_HINT</source>
        <translation>Affiche la version et le copyright</translation>
    </message>
    <message>
        <source>Apply the result to the image</source>
        <translation>Appliquer le résultat à l&apos;image</translation>
    </message>
    <message>
        <source>Apply_HINT</source>
        <translation>Applique le résultat et ferme la fenêtre</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>BTN_OPTION_HINT</source>
        <translation>Ouvre les réglages du programme</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Exécuter</translation>
    </message>
    <message>
        <source>Run_HINT</source>
        <translation>Calcule le résultat pour toute l&apos;image</translation>
    </message>
    <message>
        <source>Cancel the result</source>
        <translation>Annuler le résultat</translation>
    </message>
    <message>
        <source>Cancel_HINT</source>
        <translation>Ferme la fenêtre sans modifier l&apos;image</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>BTN_UNDO_HINT</source>
        <translation>Annule la dernière étape</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>BTN_REDO_HINT</source>
        <translation>Rétablit l&apos;étape annulée</translation>
    </message>
    <message>
        <source>Batch processing</source>
        <translation>Traitement par lots</translation>
    </message>
    <message>
        <source>BTN_BATCH_HINT</source>
        <translation>Traite de nombreux fichiers avec les réglages actuels</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Partager</translation>
    </message>
    <message>
        <source>BTN_SHARE_HINT</source>
        <translation>Partage le résultat</translation>
    </message>
</context>
<context>
    <name>Document</name>
    <message>
        <source>copy</source>
        <translation>copie</translation>
    </message>
    <message>
        <source>Layer %1</source>
        <translation>Calque %1</translation>
    </message>
    <message>
        <source>Group %1</source>
        <translation>Groupe %1</translation>
    </message>
    <message>
        <source>Selection %1</source>
        <translation>Sélection %1</translation>
    </message>
    <message>
        <source>This filter does not work on the smart object.</source>
        <translation>Ce filtre ne fonctionne pas sur les objets dynamiques.</translation>
    </message>
    <message>
        <source>Smart Filter</source>
        <translation>Filtre dynamique</translation>
    </message>
</context>
<context>
    <name>DocumentFilters</name>
    <message>
        <source>Work Space not defined</source>
        <translation>L&apos;espace de travail n&apos;est pas défini</translation>
    </message>
    <message>
        <source>Work Space in transaction</source>
        <translation>Espace de travail en cours de transaction</translation>
    </message>
    <message>
        <source>Smart Filters only work on the full set of color channels.</source>
        <translation>Les filtres dynamiques ne fonctionnent qu&apos;avec l&apos;ensemble complet des couches de couleur.</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Delete custom preset</source>
        <translation>Supprimer le préréglage personnalisé</translation>
    </message>
    <message>
        <source>Save custom preset</source>
        <translation>Enregistrer le préréglage personnalisé</translation>
    </message>
    <message>
        <source>Cancel save custom preset</source>
        <translation>Annuler l&apos;enregistrement du préréglage</translation>
    </message>
    <message>
        <source>Preset name &quot;%1&quot; reservied</source>
        <translation>Le nom de préréglage « %1 » est réservé</translation>
    </message>
    <message>
        <source>Preset name &quot;%1&quot; already exist, override ?</source>
        <translation>Un préréglage « %1 » existe déjà. Le remplacer ?</translation>
    </message>
    <message>
        <source>The presets file is designed for another effect</source>
        <translation>Ce fichier de préréglages est destiné à un autre effet.</translation>
    </message>
    <message>
        <source>The presets file &quot;%1&quot; could not be written: %2</source>
        <translation>Le fichier de préréglages « %1 » n&apos;a pas pu être écrit : %2</translation>
    </message>
    <message>
        <source>Memory insufficient.</source>
        <translation>Mémoire insuffisante.</translation>
    </message>
    <message>
        <source>The neural network answered with non-finite values.</source>
        <translation>Le réseau neuronal a répondu par des valeurs non finies.</translation>
    </message>
    <message>
        <source>The centre lies too far from the image: Radial Blur follows rays of at most %1 pixels.</source>
        <translation>Le centre est trop éloigné de l’image : le flou radial suit des rayons de %1 pixels au plus.</translation>
    </message>
    <message>
        <source>No layer selected</source>
        <translation>Aucun calque sélectionné</translation>
    </message>
    <message>
        <source>More than one layer selected</source>
        <translation>Plus d&apos;un calque sélectionné</translation>
    </message>
    <message>
        <source>Layer data has non-raster type</source>
        <translation>Le calque ne contient pas de données matricielles</translation>
    </message>
    <message>
        <source>Layer inaccessible</source>
        <translation>Calque inaccessible</translation>
    </message>
    <message>
        <source>All layer data locked</source>
        <translation>Toutes les données du calque sont verrouillées</translation>
    </message>
    <message>
        <source>No selection found</source>
        <translation>Aucune sélection trouvée</translation>
    </message>
    <message>
        <source>Layer color data locked</source>
        <translation>Les données de couleur du calque sont verrouillées</translation>
    </message>
    <message>
        <source>Layer alpha channel locked</source>
        <translation>La couche alpha du calque est verrouillée</translation>
    </message>
    <message>
        <source>Layer mask data locked</source>
        <translation>Les données du masque du calque sont verrouillées</translation>
    </message>
    <message>
        <source>The filter works on layer pixels only</source>
        <translation>Le filtre ne traite que les pixels du calque</translation>
    </message>
    <message>
        <source>Layer has no mask</source>
        <translation>Le calque n&apos;a pas de masque</translation>
    </message>
    <message>
        <source>Motion Blur</source>
        <translation>Flou de mouvement</translation>
    </message>
    <message>
        <source>Radial Blur</source>
        <translation>Flou radial</translation>
    </message>
    <message>
        <source>Not applicable to the mask</source>
        <translation>Non applicable au masque</translation>
    </message>
    <message>
        <source>Not applicable to current channel set</source>
        <translation>Non applicable aux canaux actuels</translation>
    </message>
    <message>
        <source>Iris Blur</source>
        <translation>Flou iris</translation>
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
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Outil Main&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Déplace la vue ; un double-clic ajuste l&apos;image</translation>
    </message>
    <message>
        <source>ZoomTool_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Outil Zoom&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Agrandit la vue, avec Alt la réduit ; un double-clic la rétablit</translation>
    </message>
</context>
<context>
    <name>EvalProgressBar</name>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>FilterFooter</name>
    <message>
        <source>Preview Fixed Box</source>
        <translation>Aperçu dans un cadre fixe</translation>
    </message>
    <message>
        <source>Autorun</source>
        <translation>Exécution automatique</translation>
    </message>
    <message>
        <source>Run full processing</source>
        <translation>Lancer le traitement complet</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Rétablir les valeurs par défaut</translation>
    </message>
</context>
<context>
    <name>GradientEditor</name>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacité</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
</context>
<context>
    <name>Guidelines</name>
    <message>
        <source>Guidelines is locked</source>
        <translation>Les repères sont verrouillés.</translation>
    </message>
</context>
<context>
    <name>GuidelinesUIClass</name>
    <message>
        <source>GuidelinesUI</source>
        <translation>Repères</translation>
    </message>
    <message>
        <source>Guidelines</source>
        <translation>Repères</translation>
    </message>
    <message>
        <source>IMG</source>
        <translation>IMG</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Angle</translation>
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
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
</context>
<context>
    <name>ImageWindow</name>
    <message>
        <source>After</source>
        <translation>Après</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Avant</translation>
    </message>
</context>
<context>
    <name>LensBlur</name>
    <message>
        <source>Radius</source>
        <translation>Rayon</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>Fast preview</source>
        <translation>Aperçu rapide</translation>
    </message>
    <message>
        <source>BlurLensFastPreview_HINT</source>
        <translation>Montre le flou calculé au zoom de la vue, plus rapide en vue réduite</translation>
    </message>
    <message>
        <source>Full size</source>
        <translation>Taille réelle</translation>
    </message>
    <message>
        <source>BlurLensFullSize_HINT</source>
        <translation>Montre le flou calculé sur chaque pixel de l&apos;image, exactement comme le résultat</translation>
    </message>
    <message>
        <source>BlurLensRadius_HINT</source>
        <translation>Le plus grand rayon du flou en pixels, atteint là où le flou est complet</translation>
    </message>
    <message>
        <source>Bokeh</source>
        <translation>Bokeh</translation>
    </message>
    <message>
        <source>BlurLensShape_HINT</source>
        <translation>La forme des reflets flous : cliquez pour choisir un disque ou un polygone</translation>
    </message>
    <message>
        <source>Creamy</source>
        <translation>Douceur</translation>
    </message>
    <message>
        <source>BlurLensCreamy_HINT</source>
        <translation>Au-dessus de 0 le bord du bokeh s&apos;adoucit, en dessous il prend un liseré clair</translation>
    </message>
    <message>
        <source>Blade Curvature</source>
        <translation>Courbure des lamelles</translation>
    </message>
    <message>
        <source>BlurLensBladeCurvature_HINT</source>
        <translation>Courbe les côtés du polygone vers l&apos;extérieur (au-dessus de 0) ou vers l&apos;intérieur en étoile (en dessous)</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>BlurLensAngle_HINT</source>
        <translation>Fait tourner le polygone, en degrés</translation>
    </message>
    <message>
        <source>Light Spots</source>
        <translation>Points lumineux</translation>
    </message>
    <message>
        <source>Light Bokeh</source>
        <translation>Bokeh lumineux</translation>
    </message>
    <message>
        <source>BlurLensLightBokeh_HINT</source>
        <translation>L&apos;intensité avec laquelle les parties claires brillent à travers le flou ; 0 désactive les points lumineux</translation>
    </message>
    <message>
        <source>Bokeh Color</source>
        <translation>Couleur du bokeh</translation>
    </message>
    <message>
        <source>BlurLensBokehColor_HINT</source>
        <translation>Renforce les couleurs des points lumineux</translation>
    </message>
    <message>
        <source>Light Range</source>
        <translation>Plage lumineuse</translation>
    </message>
    <message>
        <source>BlurLensLightRange_HINT</source>
        <translation>La plage de luminosité, de 0 à 255, dont les pixels deviennent des points lumineux</translation>
    </message>
</context>
<context>
    <name>Lumidor</name>
    <message>
        <source>Applying Tilt Shift to image...</source>
        <translation type="vanished">Application de Tilt Shift à l’image...</translation>
    </message>
    <message>
        <source>Applying Iris Blur to image...</source>
        <translation type="vanished">Application du flou de diaphragme à l’image...</translation>
    </message>
    <message>
        <source>Applying Motion Blur to image...</source>
        <translation type="vanished">Application du flou de mouvement à l’image...</translation>
    </message>
    <message>
        <source>Applying Radial Blur to image...</source>
        <translation type="vanished">Application du flou radial à l’image...</translation>
    </message>
    <message>
        <source>Lumidor image...</source>
        <translation type="vanished">Traitement de l’image avec Lumidor...</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>ERREUR</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Préréglages</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>Focus</source>
        <comment>groupbox</comment>
        <translation>Correction de mise au point</translation>
    </message>
    <message>
        <source>Lumidor AI</source>
        <translation>IA flou de bougé</translation>
    </message>
    <message>
        <source>Blur Sigma AI</source>
        <comment>page Focus</comment>
        <translation>Supprimer les artefacts</translation>
    </message>
    <message>
        <source>Levels Deblur</source>
        <comment>page Focus</comment>
        <translation>Mise au point</translation>
    </message>
    <message>
        <source>Traditional alghorithm</source>
        <translation>Netteté de l&apos;image</translation>
    </message>
    <message>
        <source>Smoothing</source>
        <comment>page Focus</comment>
        <translation>Lissage</translation>
    </message>
    <message>
        <source>Color Blur</source>
        <comment>page Focus</comment>
        <translation>Flou des couleurs</translation>
    </message>
    <message>
        <source>Level of Detail</source>
        <comment>page Focus</comment>
        <translation>Niveau de détail</translation>
    </message>
    <message>
        <source>Sharpness</source>
        <comment>page Focus</comment>
        <translation>Netteté</translation>
    </message>
    <message>
        <source>Remove Noise</source>
        <translation>Supprimer le bruit</translation>
    </message>
    <message>
        <source>Blending</source>
        <comment>page Focus</comment>
        <translation>Fusion</translation>
    </message>
    <message>
        <source>Darken</source>
        <comment>page Focus</comment>
        <translation>Assombrir</translation>
    </message>
    <message>
        <source>Lighten</source>
        <comment>page Focus</comment>
        <translation>Éclaircir</translation>
    </message>
    <message>
        <source>Reset to Default Settings</source>
        <translation>Paramètres par défaut</translation>
    </message>
    <message>
        <source>Preview window size (pixels)</source>
        <translation>Taille de l&apos;aperçu (pixels)</translation>
    </message>
    <message>
        <source>button preset list TEXT hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Liste des préréglages&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Dans le champ &lt;b&gt;Préréglages&lt;/b&gt;, enregistrez vos réglages favoris pour les réutiliser. Au lancement, le programme reprend les derniers réglages utilisés.</translation>
    </message>
    <message>
        <source>button save preset TEXT hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Enregistrer le préréglage&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Enregistre les réglages actuels comme préréglage. &lt;br&gt;Saisissez son nom dans le champ &lt;b&gt;Préréglages&lt;/b&gt; puis cliquez sur &lt;b&gt;Enregistrer&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>button delete preset TEXT hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Supprimer le préréglage&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Supprime le préréglage sélectionné.</translation>
    </message>
    <message>
        <source>button reset preset TEXT hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Rétablir le préréglage&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Rétablit les valeurs du préréglage actuel.</translation>
    </message>
    <message>
        <source>Lumidor AI_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;IA flou de bougé&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Le mode IA corrige les images floues grâce à un réseau de neurones entraîné, en particulier quand l&apos;appareil ou le sujet a bougé.</translation>
    </message>
    <message>
        <source>Bliur Sigma AI_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Supprimer les artefacts&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Réduit les artefacts et les détails inexistants. Des valeurs élevées peuvent adoucir le résultat.</translation>
    </message>
    <message>
        <source>Levels Deblur_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Mise au point&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Supprime le flou et améliore la netteté. Plus le flou de bougé est fort, plus la valeur doit être élevée.</translation>
    </message>
    <message>
        <source>Traditional alghorithm_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Netteté de l&apos;image&lt;/font&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Cette méthode ajuste différents types de netteté et de flou pour remettre les photos au point.</translation>
    </message>
    <message>
        <source>Smoothing_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Lissage&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Règle le lissage. Plus la valeur est élevée, plus les autres paramètres agissent.</translation>
    </message>
    <message>
        <source>ColorBlur_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Flou des couleurs&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Uniformise les couleurs pour supprimer franges et halos ; efficace surtout avec le lissage.</translation>
    </message>
    <message>
        <source>LevelOfDetail_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Niveau de détail&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Renforce les détails de l&apos;image. Des valeurs élevées peuvent créer du bruit.</translation>
    </message>
    <message>
        <source>Sharpness_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Netteté&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Modifie l&apos;intensité de l&apos;effet de netteté.</translation>
    </message>
    <message>
        <source>RemoveNoise_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Supprimer le bruit&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Réduit les effets secondaires dans l&apos;image (bruit, grain, artefacts).</translation>
    </message>
    <message>
        <source>Darken_HINT</source>
        <comment>page Focus</comment>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Assombrir&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Part de chaque changement assombrissant conservée dans le résultat, en pour cent.</translation>
    </message>
    <message>
        <source>Lighten_HINT</source>
        <comment>page Focus</comment>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Éclaircir&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Part de chaque changement éclaircissant conservée dans le résultat, en pour cent.</translation>
    </message>
    <message>
        <source>Reset to Default Settings Hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Paramètres par défaut&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Rétablit les paramètres par défaut.</translation>
    </message>
    <message>
        <source>Overwrite this preset?</source>
        <translation>Remplacer ce préréglage ?</translation>
    </message>
    <message>
        <source>Delete this preset?</source>
        <translation>Supprimer ce préréglage ?</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
</context>
<context>
    <name>LumidorTools</name>
    <message>
        <source>Preview Box</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>btnPreviewBox_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Aperçu&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Active ou désactive la zone d&apos;aperçu rapide. Déplacez le cadre sur n&apos;importe quelle partie de l&apos;image pour l&apos;examiner. Sa taille se règle dans les &lt;b&gt;Préférences&lt;/b&gt;.</translation>
    </message>
</context>
<context>
    <name>MacMenu</name>
    <message>
        <source>%1 home page...</source>
        <translation>Page d&apos;accueil de %1...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Ouvrir...</translation>
    </message>
    <message>
        <source>&amp;Save...</source>
        <translation>&amp;Enregistrer...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>Im&amp;primer...</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>E&amp;xécuter</translation>
    </message>
    <message>
        <source>VELTRIN web-site</source>
        <translation>Site web de VELTRIN</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation>Préférences...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>&amp;help...</source>
        <translation>&amp;aide...</translation>
    </message>
    <message>
        <source>About VELTRIN</source>
        <translation>À propos de VELTRIN</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Batch processing...</source>
        <translation>Traitement par lots...</translation>
    </message>
</context>
<context>
    <name>MacMenuBar</name>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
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
        <translation>pouces</translation>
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
        <translation>points</translation>
    </message>
    <message>
        <source>picas</source>
        <translation>picas</translation>
    </message>
    <message>
        <source>percent</source>
        <translation>pourcentage</translation>
    </message>
    <message>
        <source>px</source>
        <comment>Short</comment>
        <translation>px</translation>
    </message>
    <message>
        <source>in</source>
        <comment>Short</comment>
        <translation>po</translation>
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
        <translation>Ajuster l&apos;image</translation>
    </message>
    <message>
        <source>Navigator</source>
        <translation>Navigateur</translation>
    </message>
    <message>
        <source>Scaling</source>
        <translation>Échelle</translation>
    </message>
    <message>
        <source>Reduce Scale</source>
        <translation>Réduire l&apos;échelle</translation>
    </message>
    <message>
        <source>Increase Scale</source>
        <translation>Augmenter l&apos;échelle</translation>
    </message>
    <message>
        <source>NAVIGATOR_HINT</source>
        <translation>Navigateur : faites glisser le cadre ou cliquez pour choisir la partie visible de l&apos;image</translation>
    </message>
</context>
<context>
    <name>NewsButton</name>
    <message>
        <source>Notifications</source>
        <translation>Notifications</translation>
    </message>
    <message>
        <source>Notifications_HINT</source>
        <translation>Affiche les actualités et les notifications du programme</translation>
    </message>
</context>
<context>
    <name>OptionsUIClass</name>
    <message>
        <source>Recent Files</source>
        <translation>Fichiers récents</translation>
    </message>
</context>
<context>
    <name>PluginErrorMessage</name>
    <message>
        <source>Installation</source>
        <translation>Installation</translation>
    </message>
    <message>
        <source>Please drag this file into the Plugins folder of Photoshop or Photoshop Elements.</source>
        <translation>Veuillez faire glisser ce fichier dans le dossier Plug-ins de Photoshop ou de Photoshop Elements.</translation>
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
        <translation>Préréglages</translation>
    </message>
    <message>
        <source>Export Preset</source>
        <translation>Exporter les préréglages</translation>
    </message>
    <message>
        <source>Import Preset</source>
        <translation>Importer des préréglages</translation>
    </message>
    <message>
        <source>presets</source>
        <translation>Préréglages</translation>
    </message>
</context>
<context>
    <name>PresetsDialog</name>
    <message>
        <source>Select all</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>Delete all before import</source>
        <translation>Tout supprimer avant l&apos;importation</translation>
    </message>
    <message>
        <source>If preset name already used, then</source>
        <translation>Si le nom du préréglage existe déjà :</translation>
    </message>
    <message>
        <source>Rename And Add</source>
        <translation>Renommer et ajouter</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Remplacer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>PresetsDialogUIClass</name>
    <message>
        <source>User presets</source>
        <translation>Préréglages de l&apos;utilisateur</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Charger</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Import presets</source>
        <translation>Importer des préréglages</translation>
    </message>
    <message>
        <source>Export presets</source>
        <translation>Exporter les préréglages</translation>
    </message>
</context>
<context>
    <name>Profiles</name>
    <message>
        <source>Import profile</source>
        <translation>Importer un profil</translation>
    </message>
    <message>
        <source>Incompatible profile color space</source>
        <translation>Espace colorimétrique du profil incompatible</translation>
    </message>
</context>
<context>
    <name>QApplication</name>
    <message>
        <source>Auto</source>
        <translation>Automatique</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Error loading image data from host application</source>
        <translation>Erreur lors du chargement des données d’image depuis l’application hôte</translation>
    </message>
    <message>
        <source>Error saving image data back to host application</source>
        <translation>Erreur lors de l’enregistrement des données d’image dans l’application hôte</translation>
    </message>
</context>
<context>
    <name>QuitDialog</name>
    <message>
        <source>Attention</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>&amp;Don&apos;t save</source>
        <translation>&amp;Ne pas enregistrer</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>Do you want to save the changes?</source>
        <translation>Voulez-vous enregistrer les modifications ?</translation>
    </message>
    <message>
        <source>Do you want to save the changes to %1?</source>
        <translation>Voulez-vous enregistrer les modifications de %1 ?</translation>
    </message>
    <message>
        <source>&amp;Don&apos;t apply</source>
        <translation>&amp;Ne pas appliquer</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Appliquer</translation>
    </message>
    <message>
        <source>Do you want to apply the changes?</source>
        <translation>Voulez-vous appliquer les modifications ?</translation>
    </message>
    <message>
        <source>Do you want to apply the changes to %1?</source>
        <translation>Voulez-vous appliquer les modifications à %1 ?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>ShapesFS_UIClass</name>
    <message>
        <source>Shapes Layer Property</source>
        <translation>Propriété du calque de forme</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>Remplissage</translation>
    </message>
    <message>
        <source>Stroke</source>
        <translation>Contour</translation>
    </message>
</context>
<context>
    <name>ShapesFillUIClass</name>
    <message>
        <source>Linear</source>
        <translation>Linéaire</translation>
    </message>
    <message>
        <source>Radial</source>
        <translation>Radial</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>Reflected</source>
        <translation>Réfléchi</translation>
    </message>
    <message>
        <source>Diamond</source>
        <translation>Losange</translation>
    </message>
    <message>
        <source>No Fill</source>
        <translation>Aucun remplissage</translation>
    </message>
    <message>
        <source>Solid Color</source>
        <translation>Couleur unie</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>Dégradé</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacité</translation>
    </message>
    <message>
        <source>Font Color</source>
        <translation>Couleur de police</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>La couleur actuelle ; cliquez pour en choisir une autre dans la boîte de couleurs</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Inverser</translation>
    </message>
    <message>
        <source>Align with Layer</source>
        <translation>Aligner sur le calque</translation>
    </message>
    <message>
        <source>Dither</source>
        <translation>Tramage</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Échelle</translation>
    </message>
    <message>
        <source>MotionAngle_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Angle&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Direction du mouvement en degrés, dans le sens antihoraire depuis l&apos;horizontale</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Lissage</translation>
    </message>
    <message>
        <source>Defaults</source>
        <translation>Par défaut</translation>
    </message>
</context>
<context>
    <name>ShapesStrokeUIClass</name>
    <message>
        <source>Solid Line</source>
        <translation>Ligne continue</translation>
    </message>
    <message>
        <source>Dashed Line</source>
        <translation>Ligne tiretée</translation>
    </message>
    <message>
        <source>Dotted Line</source>
        <translation>Ligne pointillée</translation>
    </message>
    <message>
        <source>Dash-Dot Line</source>
        <translation>Ligne tiret-point</translation>
    </message>
    <message>
        <source>Dash-Dot-Dot Line</source>
        <translation>Ligne tiret-point-point</translation>
    </message>
    <message>
        <source>Flat Cap</source>
        <translation>Extrémité plate</translation>
    </message>
    <message>
        <source>Square Cap</source>
        <translation>Extrémité carrée</translation>
    </message>
    <message>
        <source>Round Cap</source>
        <translation>Extrémité arrondie</translation>
    </message>
    <message>
        <source>Miter Join</source>
        <translation>Raccord en pointe</translation>
    </message>
    <message>
        <source>Bevel Join</source>
        <translation>Raccord biseauté</translation>
    </message>
    <message>
        <source>Round Join</source>
        <translation>Raccord arrondi</translation>
    </message>
    <message>
        <source>No Stroke</source>
        <translation>Aucun contour</translation>
    </message>
    <message>
        <source>Solid Color</source>
        <translation>Couleur unie</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacité</translation>
    </message>
    <message>
        <source>Font Color</source>
        <translation>Couleur de police</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>La couleur actuelle ; cliquez pour en choisir une autre dans la boîte de couleurs</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Largeur</translation>
    </message>
    <message>
        <source>Defaults</source>
        <translation>Par défaut</translation>
    </message>
</context>
<context>
    <name>SmartObjectLayerUIClass</name>
    <message>
        <source>Linked Smart Object</source>
        <translation>Objet dynamique lié</translation>
    </message>
    <message>
        <source>⚠ File Not Exist</source>
        <translation>⚠ Fichier introuvable !</translation>
    </message>
    <message>
        <source>Relink...</source>
        <translation>Lier de nouveau au fichier...</translation>
    </message>
    <message>
        <source>Update Modified Content</source>
        <translation>Mettre à jour le contenu modifié</translation>
    </message>
    <message>
        <source>Edit Contents</source>
        <translation>Modifier le contenu</translation>
    </message>
    <message>
        <source>Embed</source>
        <translation>Incorporer</translation>
    </message>
    <message>
        <source>Convert to Layers</source>
        <translation>Convertir en calques</translation>
    </message>
    <message>
        <source>Embeded Smart Object</source>
        <translation>Objet dynamique incorporé</translation>
    </message>
    <message>
        <source>Convert to Linked...</source>
        <translation>Convertir en objet lié...</translation>
    </message>
</context>
<context>
    <name>SplitPanel</name>
    <message>
        <source>To set a tab mode or anything split mode</source>
        <translation>Choisir les onglets ou une vue partagée</translation>
    </message>
    <message>
        <source>To swap views in split mode</source>
        <translation>Permuter les vues en vue partagée</translation>
    </message>
    <message>
        <source>To set a color of view background</source>
        <translation>Choisir la couleur de fond de la vue</translation>
    </message>
</context>
<context>
    <name>StyleName</name>
    <message>
        <source>VeltrinStyle</source>
        <translation>Classique clair</translation>
    </message>
    <message>
        <source>MidStyle</source>
        <translation>Classique gris</translation>
    </message>
    <message>
        <source>DarkStyle</source>
        <translation>Classique sombre</translation>
    </message>
    <message>
        <source>ModernStyle</source>
        <translation>Moderne clair</translation>
    </message>
    <message>
        <source>ModernGray</source>
        <translation>Moderne gris</translation>
    </message>
    <message>
        <source>ModernDarkShadow</source>
        <translation>Sombre</translation>
    </message>
    <message>
        <source>ModernLightShadow</source>
        <translation>Clair</translation>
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
        <translation>Repères</translation>
    </message>
    <message>
        <source>btnMarkup_HINT</source>
        <translation>Place la zone nette sur l&apos;image : faites glisser ses lignes et poignées ; un clic droit règle le rayon</translation>
    </message>
</context>
<context>
    <name>UndoRedo</name>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Open As Smart Object</source>
        <translation>Ouvrir en tant qu&apos;objet dynamique</translation>
    </message>
    <message>
        <source>Auto Save</source>
        <translation>Enregistrement automatique</translation>
    </message>
    <message>
        <source>Edit Smart Filter ( %1 )</source>
        <translation>Modifier le filtre dynamique ( %1 )</translation>
    </message>
    <message>
        <source>Clear Guidelines</source>
        <translation>Effacer les repères</translation>
    </message>
    <message>
        <source>Delete Guideline</source>
        <translation>Supprimer le repère</translation>
    </message>
    <message>
        <source>Refresh Guidelines</source>
        <translation>Déplacer le repère</translation>
    </message>
    <message>
        <source>New Guidelines</source>
        <translation>Créer un repère</translation>
    </message>
    <message>
        <source>Changing Guidelines</source>
        <translation>Modifier les repères</translation>
    </message>
    <message>
        <source>Hand Tool</source>
        <translation>Outil Main</translation>
    </message>
    <message>
        <source>Zoom Tool</source>
        <translation>Outil Zoom</translation>
    </message>
    <message>
        <source>Lumidor</source>
        <translation>Lumidor IA</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Résultat</translation>
    </message>
</context>
<context>
    <name>Veltrin::GPU::GPUWidget</name>
    <message>
        <source>Please send us the log file &quot;%1&quot; to %2</source>
        <translation>Veuillez nous envoyer le fichier journal &quot;%1&quot; à %2</translation>
    </message>
    <message>
        <source>Videocard &lt;%1&gt; not supported required caps:
</source>
        <translation>La carte graphique &lt;%1&gt; ne prend pas en charge les fonctions requises :
</translation>
    </message>
    <message>
        <source> Too small texture size: %1x%1
</source>
        <translation> Taille de texture trop petite : %1x%1
</translation>
    </message>
    <message>
        <source> Not enough blend stages: %1
</source>
        <translation> Pas assez d’étages de mélange : %1
</translation>
    </message>
    <message>
        <source> Not supported texture format: %1
</source>
        <translation> Format de texture non pris en charge : %1
</translation>
    </message>
    <message>
        <source>No graphic 3d accelerator has been found.
</source>
        <translation>Aucun accélérateur graphique 3D n’a été trouvé.
</translation>
    </message>
</context>
<context>
    <name>VeltrinAngleParamClass</name>
    <message>
        <source>Angle</source>
        <translation>Angle</translation>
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
        <translation>Nom</translation>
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
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Question, Warning or Message</source>
        <translation>Question, avertissement ou message</translation>
    </message>
</context>
<context>
    <name>WorkSpace</name>
    <message>
        <source>Guidelines Dialog...</source>
        <translation>Repères...</translation>
    </message>
    <message>
        <source>Guideline Delete</source>
        <translation>Supprimer le repère</translation>
    </message>
    <message>
        <source>Lock Guidelines</source>
        <translation>Verrouiller les repères</translation>
    </message>
    <message>
        <source>Clear Guidelines</source>
        <translation>Effacer les repères</translation>
    </message>
    <message>
        <source>GuidelinesDlg_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;&lt;b&gt;Repères&lt;/b&gt;&lt;/font&gt;&lt;br&gt;&lt;br&gt;Ouvre la boîte de dialogue &lt;b&gt;Repères&lt;/b&gt; pour créer des repères et modifier leur position.</translation>
    </message>
    <message>
        <source>GuidelineDelete_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;&lt;b&gt;Supprimer le repère&lt;/b&gt;&lt;/font&gt;&lt;br&gt;&lt;br&gt;Supprime le repère sélectionné.</translation>
    </message>
    <message>
        <source>LockGuidelines_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;&lt;b&gt;Verrouiller les repères&lt;/b&gt;&lt;/font&gt;&lt;br&gt;&lt;br&gt;Verrouille les repères pour éviter de les déplacer par mégarde.</translation>
    </message>
    <message>
        <source>ClearGuidelines_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;&lt;b&gt;Effacer les repères&lt;/b&gt;&lt;/font&gt;&lt;br&gt;&lt;br&gt;Supprime tous les repères.</translation>
    </message>
</context>
</TS>
