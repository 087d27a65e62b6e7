<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en_US">
<context>
    <name>CTX:PresetsLumidor</name>
    <message>
        <source>Default</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>3-Rays Bokeh</source>
        <translation>Боке «3 луча»</translation>
    </message>
    <message>
        <source>Circle Bokeh</source>
        <translation>Круглое боке</translation>
    </message>
    <message>
        <source>Cross Bokeh</source>
        <translation>Боке «крест»</translation>
    </message>
    <message>
        <source>Diamond Bokeh</source>
        <translation>Боке «ромб»</translation>
    </message>
    <message>
        <source>Hexagram Bokeh</source>
        <translation>Боке «гексаграмма»</translation>
    </message>
    <message>
        <source>Light Pictures Bokeh 01</source>
        <translation>Боке «световые картины» 01</translation>
    </message>
    <message>
        <source>Light Pictures Bokeh 02</source>
        <translation>Боке «световые картины» 02</translation>
    </message>
    <message>
        <source>Light Pictures Bokeh 03</source>
        <translation>Боке «световые картины» 03</translation>
    </message>
    <message>
        <source>Light Pictures Bokeh 04</source>
        <translation>Боке «световые картины» 04</translation>
    </message>
    <message>
        <source>Pentagon Bokeh</source>
        <translation>Пятиугольное боке</translation>
    </message>
    <message>
        <source>Ring Bokeh</source>
        <translation>Кольцевое боке</translation>
    </message>
    <message>
        <source>Rosette Bokeh</source>
        <translation>Боке «розетка»</translation>
    </message>
    <message>
        <source>Snowflake Bokeh</source>
        <translation>Боке «снежинка»</translation>
    </message>
    <message>
        <source>Soft Bokeh</source>
        <translation>Мягкое боке</translation>
    </message>
    <message>
        <source>Square Bokeh</source>
        <translation>Квадратное боке</translation>
    </message>
    <message>
        <source>Starry Night Bokeh</source>
        <translation>Боке «звёздная ночь»</translation>
    </message>
    <message>
        <source>Strong Circle Bokeh</source>
        <translation>Сильное круглое боке</translation>
    </message>
    <message>
        <source>Strong Penta Bokeh</source>
        <translation>Сильное пятиугольное боке</translation>
    </message>
    <message>
        <source>Strong Star Bokeh</source>
        <translation>Сильное звёздное боке</translation>
    </message>
    <message>
        <source>Super Penta Bokeh</source>
        <translation>Супер пятиугольное боке</translation>
    </message>
    <message>
        <source>Super Star Bokeh</source>
        <translation>Супер звёздное боке</translation>
    </message>
    <message>
        <source>Triangle Bokeh</source>
        <translation>Треугольное боке</translation>
    </message>
    <message>
        <source>Medium Blur</source>
        <translation>Среднее размытие</translation>
    </message>
    <message>
        <source>Strong Blur</source>
        <translation>Сильное размытие</translation>
    </message>
    <message>
        <source>Fantasy Bokeh</source>
        <translation>Фантазийное боке</translation>
    </message>
    <message>
        <source>Festive Bokeh</source>
        <translation>Праздничное боке</translation>
    </message>
    <message>
        <source>Shield Bokeh</source>
        <translation>Боке «щит»</translation>
    </message>
    <message>
        <source>Soft Triangle Bokeh</source>
        <translation>Мягкое треугольное боке</translation>
    </message>
    <message>
        <source>Sparkling Bokeh</source>
        <translation>Искрящееся боке</translation>
    </message>
    <message>
        <source>Star Bokeh</source>
        <translation>Звёздное боке</translation>
    </message>
    <message>
        <source>Starlight Bokeh</source>
        <translation>Боке «свет звёзд»</translation>
    </message>
    <message>
        <source>Strong Diamond Bokeh</source>
        <translation>Сильное боке «ромб»</translation>
    </message>
    <message>
        <source>Windmill Bokeh</source>
        <translation>Боке «мельница»</translation>
    </message>
    <message>
        <source>X-Form Bokeh</source>
        <translation>X-образное боке</translation>
    </message>
    <message>
        <source>Xmas Bokeh</source>
        <translation>Рождественское боке</translation>
    </message>
    <message>
        <source>Dark Halo</source>
        <translation>Тёмный ореол</translation>
    </message>
    <message>
        <source>Echo</source>
        <translation>Эхо</translation>
    </message>
    <message>
        <source>Rapid Motion</source>
        <translation>Быстрое движение</translation>
    </message>
    <message>
        <source>Space Flight</source>
        <translation>Космический полёт</translation>
    </message>
    <message>
        <source>Twist</source>
        <translation>Скручивание</translation>
    </message>
    <message>
        <source>Whirl</source>
        <translation>Вихрь</translation>
    </message>
</context>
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
