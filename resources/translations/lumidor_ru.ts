<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en_US">
<context>
    <name>BlurTools</name>
    <message>
        <source>Red Pen</source>
        <translation>Красный карандаш</translation>
    </message>
    <message>
        <source>Blue Pen</source>
        <translation>Синий карандаш</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Ластик</translation>
    </message>
    <message>
        <source>btnRedPen_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Красный карандаш&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Рисуйте красным там, где действует размытие</translation>
    </message>
    <message>
        <source>btnBluePen_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Синий карандаш&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Рисуйте синим там, где изображение должно остаться резким</translation>
    </message>
    <message>
        <source>btnEraser_HINT</source>
        <translation>Стереть нарисованные штрихи</translation>
    </message>
</context>
<context>
    <name>Brushes</name>
    <message>
        <source>Hardness, %</source>
        <comment>HistoryBrush</comment>
        <translation>Жёсткость, %</translation>
    </message>
    <message>
        <source>All_HINT_Hardness</source>
        <comment>HistoryBrush</comment>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Насколько резок край кисти.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>Strength, %</source>
        <comment>Common</comment>
        <translation>Сила, %</translation>
    </message>
    <message>
        <source>HistoryBrush_HINT_Strength</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Какую долю оригинала возвращает каждый мазок исторической кисти.&lt;/FONT&gt;</translation>
    </message>
</context>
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
    <name>DocumentTools</name>
    <message>
        <source>HistoryBrush_HINT</source>
        <translation>Вернуть исходное изображение поверх результата кистью</translation>
    </message>
</context>
<context>
    <name>Lumidor</name>
    <message>
        <source>erase all strokes</source>
        <translation type="vanished">стирать все штрихи</translation>
    </message>
    <message>
        <source>erase only red strokes</source>
        <translation type="vanished">стирать только красные штрихи</translation>
    </message>
    <message>
        <source>erase only blue strokes</source>
        <translation type="vanished">стирать только синие штрихи</translation>
    </message>
    <message>
        <source>Lumidor image...</source>
        <translation>Обработка изображения в Lumidor...</translation>
    </message>
    <message>
        <source>Applying Tilt Shift to image...</source>
        <translation>Применение эффекта «Наклон-смещение»...</translation>
    </message>
    <message>
        <source>Applying Iris Blur to image...</source>
        <translation>Применение размытия диафрагмы...</translation>
    </message>
    <message>
        <source>Applying Motion Blur to image...</source>
        <translation>Применение размытия в движении...</translation>
    </message>
    <message>
        <source>Applying Radial Blur to image...</source>
        <translation>Применение радиального размытия...</translation>
    </message>
</context>
<context>
    <name>LumidorTools</name>
    <message>
        <source>No Effect Area</source>
        <translation>Область без эффекта</translation>
    </message>
    <message>
        <source>Effect Area</source>
        <translation>Область эффекта</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Ластик</translation>
    </message>
    <message>
        <source>btnNoEffectArea_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Область без эффекта&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Рисуйте красным там, где изображение остаётся без изменений</translation>
    </message>
    <message>
        <source>btnEffectArea_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Область эффекта&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Рисуйте синим там, где действует повышение резкости</translation>
    </message>
    <message>
        <source>btnEraser_HINT</source>
        <translation>Стереть нарисованные штрихи</translation>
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
    <name>OptionsUIClass</name>
    <message>
        <source>Preferences</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>Interface Scale</source>
        <translation>Масштаб интерфейса</translation>
    </message>
    <message>
        <source>Interface Theme</source>
        <translation>Тема интерфейса</translation>
    </message>
    <message>
        <source>Initial Scale:</source>
        <translation>Начальный масштаб:</translation>
    </message>
    <message>
        <source>Fit to view</source>
        <translation>По размеру окна</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>Недавние файлы</translation>
    </message>
    <message>
        <source>Hints</source>
        <translation>Подсказки</translation>
    </message>
    <message>
        <source>Lock the Control Panel</source>
        <translation>Закрепить панель управления</translation>
    </message>
    <message>
        <source>Strokes:</source>
        <translation>Штрихи:</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Непрозрачность</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Preview window size (pixels)</source>
        <translation>Размер окна предпросмотра (пикселы)</translation>
    </message>
    <message>
        <source>Under Settings Panel</source>
        <translation>Под панелью настроек</translation>
    </message>
    <message>
        <source>Under Image Window</source>
        <translation>Под окном изображения</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Скрыть</translation>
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
    <name>PluginUI</name>
    <message>
        <source>Strokes</source>
        <translation>Штрихи</translation>
    </message>
    <message>
        <source>Import Strokes</source>
        <translation>Импорт штрихов</translation>
    </message>
    <message>
        <source>No strokes for saving</source>
        <translation>Нет штрихов для сохранения</translation>
    </message>
    <message>
        <source>Export Strokes</source>
        <translation>Экспорт штрихов</translation>
    </message>
    <message>
        <source>History Brush need the full result, press Run button for get it</source>
        <translation>Архивной кисти нужен полный результат: нажмите «Выполнить», чтобы получить его</translation>
    </message>
    <message>
        <source>startTEXT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Выберите режим, настройте параметры и нажмите «Выполнить»; OK вернёт результат в изображение.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>Error loading image data from host application</source>
        <translation>Ошибка загрузки изображения из основного приложения</translation>
    </message>
    <message>
        <source>Error saving image data back to host application</source>
        <translation>Ошибка записи изображения в основное приложение</translation>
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
    <message>
        <source>erase all strokes</source>
        <translation>стирать все штрихи</translation>
    </message>
    <message>
        <source>erase only red strokes</source>
        <translation>стирать только красные штрихи</translation>
    </message>
    <message>
        <source>erase only blue strokes</source>
        <translation>стирать только синие штрихи</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Режим:</translation>
    </message>
    <message>
        <source>Defocus</source>
        <comment>page Focus</comment>
        <translation>Расфокусировка</translation>
    </message>
    <message>
        <source>Blur</source>
        <comment>page Focus</comment>
        <translation>Размытие</translation>
    </message>
    <message>
        <source>Tool Option</source>
        <translation>Параметры инструмента</translation>
    </message>
    <message>
        <source>Pen Size</source>
        <translation>Размер кисти</translation>
    </message>
    <message>
        <source>Pen Opacity</source>
        <translation>Непрозрачность кисти</translation>
    </message>
    <message>
        <source>Restore Original</source>
        <translation>Восстановить оригинал</translation>
    </message>
    <message>
        <source>Red Stroke Protect</source>
        <translation>Защитить красные штрихи</translation>
    </message>
    <message>
        <source>Blue Stroke Protect</source>
        <translation>Защитить синие штрихи</translation>
    </message>
    <message>
        <source>Load strokes</source>
        <translation>Загрузить штрихи</translation>
    </message>
    <message>
        <source>Save strokes</source>
        <translation>Сохранить штрихи</translation>
    </message>
    <message>
        <source>Show / Hide selection</source>
        <translation>Показать / скрыть штрихи</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>ModeLumidor_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Возвращает резкость размытой фотографии.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>ModeTiltShift_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Размывает всё вне резкой полосы, как наклонная линза.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>ModeIrisBlur_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Размывает всё вне резкого эллипса.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>ModeMotionBlur_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Размывает вдоль прямой, как при движении камеры.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>ModeRadialBlur_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Размывает вдоль лучей от центра или вокруг него.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Загрузить</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>BTN_LOAD_PRESET_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Импортирует наборы настроек из файла.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_SAVE_PRESET_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Экспортирует ваши наборы настроек этого режима в файл.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_STROKELOAD_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Загружает штрихи из файла штрихов.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_STROKESAVE_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Сохраняет нарисованные штрихи в файл штрихов.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_STROKESHOW_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Показывает или скрывает штрихи поверх изображения.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_UNDO_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Отменяет последний штрих.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>BTN_REDO_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Возвращает последний отменённый штрих.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>MAINVIEW_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Изображение: рисуйте здесь штрихи или перетаскивайте его.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>ModeCombo_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Выбирает режим: повышение резкости или одно из четырёх размытий.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>DefocusBlur_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Насколько размываются красные области перед смешиванием результата.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>toolPenSize_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Размер кисти в пикселях.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>toolRestoreOriginal_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Возвращает исходное изображение вместо штрихов.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>toolProtectRed_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Кисть не трогает красные штрихи.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>toolProtectBlue_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Кисть не трогает синие штрихи.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>toolProtectMode_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Какие штрихи стирает ластик.&lt;/FONT&gt;</translation>
    </message>
    <message>
        <source>Mode:</source>
        <comment>Protect mode to Eraser</comment>
        <translation>Режим:</translation>
    </message>
    <message>
        <source>StrokeOpacity_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Насколько сильно штрихи окрашивают изображение.&lt;/FONT&gt;</translation>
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
<context>
    <name>UndoRedo</name>
    <message>
        <source>History Brush</source>
        <translation>Архивная кисть</translation>
    </message>
</context>
<context>
    <name>Veltrin::DataView::Navigator</name>
    <message>
        <source>Navigator</source>
        <translation>Навигатор</translation>
    </message>
    <message>
        <source>NAVIGATOR_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;Всё изображение; перетащите рамку, чтобы сдвинуть вид.&lt;/FONT&gt;</translation>
    </message>
</context>
</TS>
