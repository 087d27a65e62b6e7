<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en_US">
<context>
    <name>MacMenu</name>
    <message>
        <source>Run</source>
        <translation>Запуск</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Запуск</translation>
    </message>
</context>
<context>
    <name>PluginErrorMessage</name>
    <message>
        <source>Installation</source>
        <translation>Установка</translation>
    </message>
    <message>
        <source>Please drag this file into the Plugins folder of Photoshop or Photoshop Elements.</source>
        <translation>Перетащите этот файл в папку Plug-ins программы Photoshop или Photoshop Elements.</translation>
    </message>
</context>
<context>
    <name>PluginUIClass</name>
    <message>
        <source>Import presets</source>
        <comment>TOOLTIP</comment>
        <translation>Импорт пресетов</translation>
    </message>
    <message>
        <source>Export presets</source>
        <comment>TOOLTIP</comment>
        <translation>Экспорт пресетов</translation>
    </message>
    <message>
        <source>Lumidor</source>
        <translation>Lumidor</translation>
    </message>
    <message>
        <source>Tilt Shift</source>
        <translation>Наклон-смещение</translation>
    </message>
    <message>
        <source>Iris Blur</source>
        <translation>Размытие диафрагмы</translation>
    </message>
    <message>
        <source>Motion Blur</source>
        <translation>Размытие в движении</translation>
    </message>
    <message>
        <source>Radial Blur</source>
        <translation>Радиальное размытие</translation>
    </message>
</context>
<context>
    <name>PresetBoxUIClass</name>
    <message>
        <source>Presets</source>
        <translation>Пресеты</translation>
    </message>
    <message>
        <source>button preset list TEXT hint</source>
        <translation>Выберите сохранённый пресет, чтобы применить его настройки</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>button save preset TEXT hint</source>
        <translation>Сохраняет текущие настройки как пресет</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>button delete preset TEXT hint</source>
        <translation>Удаляет выбранный пресет</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>button reset preset TEXT hint</source>
        <translation>Восстанавливает настройки выбранного пресета</translation>
    </message>
    <message>
        <source>Reset to Default Settings</source>
        <translation>Сбросить на настройки по умолчанию</translation>
    </message>
    <message>
        <source>Reset to Default Settings Hint</source>
        <translation>Возвращает всем параметрам значения по умолчанию</translation>
    </message>
</context>
<context>
    <name>PresetDlgClass</name>
    <message>
        <source>Import/Export</source>
        <translation>Импорт/экспорт</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>Стиль:</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Выбрать все</translation>
    </message>
    <message>
        <source>Delete all before import</source>
        <translation>Удалить все перед импортом</translation>
    </message>
    <message>
        <source>If preset name already used, then</source>
        <translation>Если имя пресета уже занято:</translation>
    </message>
    <message>
        <source>Rename And Add</source>
        <translation>Переименовать и добавить</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Заменить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Lumidor preset</source>
        <translation>Пресет Lumidor</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Импорт</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Экспорт</translation>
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
