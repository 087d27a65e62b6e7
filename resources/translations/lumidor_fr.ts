<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en_US">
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
</TS>
