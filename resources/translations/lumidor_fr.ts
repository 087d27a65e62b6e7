<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en_US">
<context>
    <name>BlurTools</name>
    <message>
        <source>Red Pen</source>
        <translation>Crayon rouge</translation>
    </message>
    <message>
        <source>Blue Pen</source>
        <translation>Crayon bleu</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Gomme</translation>
    </message>
    <message>
        <source>btnRedPen_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Crayon rouge&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Peindre en rouge là où le flou s&apos;applique</translation>
    </message>
    <message>
        <source>btnBluePen_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Crayon bleu&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Peindre en bleu là où l&apos;image doit rester nette</translation>
    </message>
    <message>
        <source>btnEraser_HINT</source>
        <translation>Effacer les traits peints</translation>
    </message>
</context>
<context>
    <name>Brushes</name>
    <message>
        <source>Hardness, %</source>
        <comment>HistoryBrush</comment>
        <translation>Dureté, %</translation>
    </message>
    <message>
        <source>All_HINT_Hardness</source>
        <comment>HistoryBrush</comment>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Netteté du bord du pinceau.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>Strength, %</source>
        <comment>Common</comment>
        <translation>Intensité, %</translation>
    </message>
    <message>
        <source>HistoryBrush_HINT_Strength</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Part de l&apos;original que rétablit chaque trait du pinceau d&apos;historique.&lt;/FONT&gt;</translation>
    </message>
</context>
<context>
    <name>CTX:PresetsLumidor</name>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>3-Rays Bokeh</source>
        <translation>Bokeh à 3 rayons</translation>
    </message>
    <message>
        <source>Circle Bokeh</source>
        <translation>Bokeh cercle</translation>
    </message>
    <message>
        <source>Cross Bokeh</source>
        <translation>Bokeh croix</translation>
    </message>
    <message>
        <source>Diamond Bokeh</source>
        <translation>Bokeh losange</translation>
    </message>
    <message>
        <source>Hexagram Bokeh</source>
        <translation>Bokeh hexagramme</translation>
    </message>
    <message>
        <source>Light Pictures Bokeh 01</source>
        <translation>Bokeh images lumineuses 01</translation>
    </message>
    <message>
        <source>Light Pictures Bokeh 02</source>
        <translation>Bokeh images lumineuses 02</translation>
    </message>
    <message>
        <source>Light Pictures Bokeh 03</source>
        <translation>Bokeh images lumineuses 03</translation>
    </message>
    <message>
        <source>Light Pictures Bokeh 04</source>
        <translation>Bokeh images lumineuses 04</translation>
    </message>
    <message>
        <source>Pentagon Bokeh</source>
        <translation>Bokeh pentagone</translation>
    </message>
    <message>
        <source>Ring Bokeh</source>
        <translation>Bokeh anneau</translation>
    </message>
    <message>
        <source>Rosette Bokeh</source>
        <translation>Bokeh rosace</translation>
    </message>
    <message>
        <source>Snowflake Bokeh</source>
        <translation>Bokeh flocon de neige</translation>
    </message>
    <message>
        <source>Soft Bokeh</source>
        <translation>Bokeh doux</translation>
    </message>
    <message>
        <source>Square Bokeh</source>
        <translation>Bokeh carré</translation>
    </message>
    <message>
        <source>Starry Night Bokeh</source>
        <translation>Bokeh nuit étoilée</translation>
    </message>
    <message>
        <source>Strong Circle Bokeh</source>
        <translation>Bokeh cercle fort</translation>
    </message>
    <message>
        <source>Strong Penta Bokeh</source>
        <translation>Bokeh pentagone fort</translation>
    </message>
    <message>
        <source>Strong Star Bokeh</source>
        <translation>Bokeh étoile fort</translation>
    </message>
    <message>
        <source>Super Penta Bokeh</source>
        <translation>Bokeh super pentagone</translation>
    </message>
    <message>
        <source>Super Star Bokeh</source>
        <translation>Bokeh super étoile</translation>
    </message>
    <message>
        <source>Triangle Bokeh</source>
        <translation>Bokeh triangle</translation>
    </message>
    <message>
        <source>Medium Blur</source>
        <translation>Flou moyen</translation>
    </message>
    <message>
        <source>Strong Blur</source>
        <translation>Flou fort</translation>
    </message>
    <message>
        <source>Fantasy Bokeh</source>
        <translation>Bokeh fantaisie</translation>
    </message>
    <message>
        <source>Festive Bokeh</source>
        <translation>Bokeh festif</translation>
    </message>
    <message>
        <source>Shield Bokeh</source>
        <translation>Bokeh bouclier</translation>
    </message>
    <message>
        <source>Soft Triangle Bokeh</source>
        <translation>Bokeh triangle doux</translation>
    </message>
    <message>
        <source>Sparkling Bokeh</source>
        <translation>Bokeh scintillant</translation>
    </message>
    <message>
        <source>Star Bokeh</source>
        <translation>Bokeh étoile</translation>
    </message>
    <message>
        <source>Starlight Bokeh</source>
        <translation>Bokeh lumière d&apos;étoiles</translation>
    </message>
    <message>
        <source>Strong Diamond Bokeh</source>
        <translation>Bokeh losange fort</translation>
    </message>
    <message>
        <source>Windmill Bokeh</source>
        <translation>Bokeh moulin à vent</translation>
    </message>
    <message>
        <source>X-Form Bokeh</source>
        <translation>Bokeh en X</translation>
    </message>
    <message>
        <source>Xmas Bokeh</source>
        <translation>Bokeh de Noël</translation>
    </message>
    <message>
        <source>Dark Halo</source>
        <translation>Halo sombre</translation>
    </message>
    <message>
        <source>Echo</source>
        <translation>Écho</translation>
    </message>
    <message>
        <source>Rapid Motion</source>
        <translation>Mouvement rapide</translation>
    </message>
    <message>
        <source>Space Flight</source>
        <translation>Vol spatial</translation>
    </message>
    <message>
        <source>Twist</source>
        <translation>Torsion</translation>
    </message>
    <message>
        <source>Whirl</source>
        <translation>Tourbillon</translation>
    </message>
</context>
<context>
    <name>DocumentTools</name>
    <message>
        <source>HistoryBrush_HINT</source>
        <translation>Repeindre l&apos;image d&apos;origine sur le résultat</translation>
    </message>
</context>
<context>
    <name>Lumidor</name>
    <message>
        <source>erase all strokes</source>
        <translation type="vanished">effacer tous les traits</translation>
    </message>
    <message>
        <source>erase only red strokes</source>
        <translation type="vanished">effacer seulement les traits rouges</translation>
    </message>
    <message>
        <source>erase only blue strokes</source>
        <translation type="vanished">effacer seulement les traits bleus</translation>
    </message>
    <message>
        <source>Lumidor image...</source>
        <translation>Traitement de l’image avec Lumidor...</translation>
    </message>
    <message>
        <source>Applying Tilt Shift to image...</source>
        <translation>Application de Tilt Shift à l’image...</translation>
    </message>
    <message>
        <source>Applying Iris Blur to image...</source>
        <translation>Application du flou de diaphragme à l’image...</translation>
    </message>
    <message>
        <source>Applying Motion Blur to image...</source>
        <translation>Application du flou de mouvement à l’image...</translation>
    </message>
    <message>
        <source>Applying Radial Blur to image...</source>
        <translation>Application du flou radial à l’image...</translation>
    </message>
</context>
<context>
    <name>LumidorTools</name>
    <message>
        <source>No Effect Area</source>
        <translation>Zone sans effet</translation>
    </message>
    <message>
        <source>Effect Area</source>
        <translation>Zone d&apos;effet</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Gomme</translation>
    </message>
    <message>
        <source>btnNoEffectArea_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Zone sans effet&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Peindre en rouge là où l&apos;image reste telle quelle</translation>
    </message>
    <message>
        <source>btnEffectArea_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Zone d&apos;effet&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Peindre en bleu là où la netteté s&apos;applique</translation>
    </message>
    <message>
        <source>btnEraser_HINT</source>
        <translation>Effacer les traits peints</translation>
    </message>
</context>
<context>
    <name>MacMenu</name>
    <message>
        <source>Run</source>
        <translation>Exécuter</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>E&amp;xécuter</translation>
    </message>
</context>
<context>
    <name>OptionsUIClass</name>
    <message>
        <source>Preferences</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Interface Scale</source>
        <translation>Échelle de l&apos;interface</translation>
    </message>
    <message>
        <source>Interface Theme</source>
        <translation>Thème de l&apos;interface</translation>
    </message>
    <message>
        <source>Initial Scale:</source>
        <translation>Échelle initiale :</translation>
    </message>
    <message>
        <source>Fit to view</source>
        <translation>Ajuster à la vue</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100 %</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>Fichiers récents</translation>
    </message>
    <message>
        <source>Hints</source>
        <translation>Astuces</translation>
    </message>
    <message>
        <source>Lock the Control Panel</source>
        <translation>Verrouiller le panneau de contrôle</translation>
    </message>
    <message>
        <source>Strokes:</source>
        <translation>Traits :</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacité</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Preview window size (pixels)</source>
        <translation>Taille de la fenêtre d&apos;aperçu (pixels)</translation>
    </message>
    <message>
        <source>Under Settings Panel</source>
        <translation>Sous le panneau des réglages</translation>
    </message>
    <message>
        <source>Under Image Window</source>
        <translation>Sous la fenêtre de l&apos;image</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Masquer</translation>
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
    <name>PluginUI</name>
    <message>
        <source>Strokes</source>
        <translation>Traits</translation>
    </message>
    <message>
        <source>Import Strokes</source>
        <translation>Importer les traits</translation>
    </message>
    <message>
        <source>No strokes for saving</source>
        <translation>Aucun trait à enregistrer</translation>
    </message>
    <message>
        <source>Export Strokes</source>
        <translation>Exporter les traits</translation>
    </message>
    <message>
        <source>History Brush need the full result, press Run button for get it</source>
        <translation>Le pinceau d&apos;historique a besoin du résultat complet : cliquez sur Exécuter pour l&apos;obtenir</translation>
    </message>
    <message>
        <source>startTEXT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Choisissez un mode, réglez ses paramètres et cliquez sur Exécuter ; OK renvoie le résultat à votre image.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>Error loading image data from host application</source>
        <translation>Erreur lors du chargement de l&apos;image depuis l&apos;application hôte</translation>
    </message>
    <message>
        <source>Error saving image data back to host application</source>
        <translation>Erreur lors de l&apos;enregistrement de l&apos;image dans l&apos;application hôte</translation>
    </message>
</context>
<context>
    <name>PluginUIClass</name>
    <message>
        <source>Import presets</source>
        <comment>TOOLTIP</comment>
        <translation>Importer des préréglages</translation>
    </message>
    <message>
        <source>Export presets</source>
        <comment>TOOLTIP</comment>
        <translation>Exporter les préréglages</translation>
    </message>
    <message>
        <source>Lumidor</source>
        <translation>Lumidor</translation>
    </message>
    <message>
        <source>Tilt Shift</source>
        <translation>Inclinaison-décalage</translation>
    </message>
    <message>
        <source>Iris Blur</source>
        <translation>Flou de diaphragme</translation>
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
        <source>erase all strokes</source>
        <translation>effacer tous les traits</translation>
    </message>
    <message>
        <source>erase only red strokes</source>
        <translation>effacer seulement les traits rouges</translation>
    </message>
    <message>
        <source>erase only blue strokes</source>
        <translation>effacer seulement les traits bleus</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Mode :</translation>
    </message>
    <message>
        <source>Defocus</source>
        <comment>page Focus</comment>
        <translation>Défocalisation</translation>
    </message>
    <message>
        <source>Blur</source>
        <comment>page Focus</comment>
        <translation>Flou</translation>
    </message>
    <message>
        <source>Tool Option</source>
        <translation>Options de l&apos;outil</translation>
    </message>
    <message>
        <source>Pen Size</source>
        <translation>Taille du pinceau</translation>
    </message>
    <message>
        <source>Pen Opacity</source>
        <translation>Opacité du pinceau</translation>
    </message>
    <message>
        <source>Restore Original</source>
        <translation>Restaurer l&apos;original</translation>
    </message>
    <message>
        <source>Red Stroke Protect</source>
        <translation>Protéger les traits rouges</translation>
    </message>
    <message>
        <source>Blue Stroke Protect</source>
        <translation>Protéger les traits bleus</translation>
    </message>
    <message>
        <source>Load strokes</source>
        <translation>Charger les traits</translation>
    </message>
    <message>
        <source>Save strokes</source>
        <translation>Enregistrer les traits</translation>
    </message>
    <message>
        <source>Show / Hide selection</source>
        <translation>Afficher / masquer les traits</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>ModeLumidor_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Rend sa netteté à une photo floue.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>ModeTiltShift_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Floute hors d&apos;une bande nette, comme un objectif basculé.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>ModeIrisBlur_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Floute hors d&apos;une ellipse nette.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>ModeMotionBlur_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Floute le long d&apos;une droite, comme un appareil en mouvement.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>ModeRadialBlur_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Floute le long de rayons issus d&apos;un centre ou autour de lui.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Charger</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>BTN_LOAD_PRESET_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Importe des préréglages depuis un fichier.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_SAVE_PRESET_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Exporte vos préréglages de ce mode dans un fichier.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_STROKELOAD_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Charge des traits depuis un fichier de traits.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_STROKESAVE_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Enregistre les traits peints dans un fichier de traits.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_STROKESHOW_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Affiche ou masque les traits sur l’image.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_UNDO_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Annule le dernier trait.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_REDO_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Rétablit le dernier trait annulé.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>MAINVIEW_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;L’image : peignez des traits ici ou faites-la glisser pour la déplacer.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>ModeCombo_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Choisit le mode : netteté ou l’un des quatre flous.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>DefocusBlur_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Force du flou des zones rouges avant le mélange du résultat.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>toolPenSize_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;La taille du pinceau en pixels.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>toolRestoreOriginal_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Repeint l’image d’origine au lieu de traits.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>toolProtectRed_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Le pinceau laisse les traits rouges intacts.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>toolProtectBlue_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Le pinceau laisse les traits bleus intacts.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>toolProtectMode_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Les traits que la gomme efface.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>Mode:</source>
        <comment>Protect mode to Eraser</comment>
        <translation>Mode :</translation>
    </message>
    <message>
        <source>StrokeOpacity_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Intensité de la teinte des traits sur l’image.&lt;/FONT&gt;</translation>
    </message>
</context>
<context>
    <name>PresetBoxUIClass</name>
    <message>
        <source>Presets</source>
        <translation>Préréglages</translation>
    </message>
    <message>
        <source>button preset list TEXT hint</source>
        <translation>Choisissez un préréglage enregistré pour appliquer ses réglages</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>button save preset TEXT hint</source>
        <translation>Enregistre les réglages actuels comme préréglage</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>button delete preset TEXT hint</source>
        <translation>Supprime le préréglage sélectionné</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>button reset preset TEXT hint</source>
        <translation>Rétablit les réglages du préréglage sélectionné</translation>
    </message>
    <message>
        <source>Reset to Default Settings</source>
        <translation>Rétablir les réglages par défaut</translation>
    </message>
    <message>
        <source>Reset to Default Settings Hint</source>
        <translation>Rétablit tous les paramètres à leurs valeurs par défaut</translation>
    </message>
</context>
<context>
    <name>PresetDlgClass</name>
    <message>
        <source>Import/Export</source>
        <translation>Importer/Exporter</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>Style :</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>Delete all before import</source>
        <translation>Tout supprimer avant l’importation</translation>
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
    <message>
        <source>Lumidor preset</source>
        <translation>Préréglage Lumidor</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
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
        <translation>Pinceau d&apos;historique</translation>
    </message>
</context>
<context>
    <name>Veltrin::DataView::Navigator</name>
    <message>
        <source>Navigator</source>
        <translation>Navigateur</translation>
    </message>
    <message>
        <source>NAVIGATOR_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;L&apos;image entière ; faites glisser le cadre pour déplacer la vue.&lt;/FONT&gt;</translation>
    </message>
</context>
</TS>
