<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en_US">
<context>
    <name>AboutDlg</name>
    <message>
        <source>version</source>
        <translation>версия</translation>
    </message>
    <message>
        <source>build</source>
        <translation>сборка</translation>
    </message>
    <message>
        <source>Copyright © %1 %2. </source>
        <translation>© %1 %2. </translation>
    </message>
    <message>
        <source>Copyright © %1-%2 %3. </source>
        <translation>© %1-%2 %3. </translation>
    </message>
    <message>
        <source>All rights reserved.</source>
        <translation>Все права защищены.</translation>
    </message>
</context>
<context>
    <name>BlurMotion</name>
    <message>
        <source>Angle</source>
        <translation>Угол</translation>
    </message>
    <message>
        <source>MotionAngle_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Угол&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Направление движения в градусах против часовой стрелки от горизонтали</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Расстояние</translation>
    </message>
    <message>
        <source>MotionDistance_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Расстояние&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Длина движения в пикселях</translation>
    </message>
</context>
<context>
    <name>BlurRadial</name>
    <message>
        <source>Center</source>
        <translation>Центр</translation>
    </message>
    <message>
        <source>RadialCenterGroup_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Центр&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Центр размытия в процентах от половины изображения от его центра</translation>
    </message>
    <message>
        <source>Set Center</source>
        <translation>Задать центр</translation>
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
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Масштаб / Вращение&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Масштаб размывает вдоль лучей, Вращение — вдоль окружностей вокруг центра</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Масштаб</translation>
    </message>
    <message>
        <source>Spin</source>
        <translation>Вращение</translation>
    </message>
    <message>
        <source>Amount Light</source>
        <translation>Сила светлых</translation>
    </message>
    <message>
        <source>RadialAmountLight_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Сила светлых&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Длина размытия, которую получают тёмные пиксели</translation>
    </message>
    <message>
        <source>Amount Dark</source>
        <translation>Сила тёмных</translation>
    </message>
    <message>
        <source>RadialAmountDark_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Сила тёмных&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Длина размытия, которую получают светлые пиксели</translation>
    </message>
</context>
<context>
    <name>CTX:PresetsLumidor</name>
    <message>
        <source>Default AI</source>
        <translation>ИИ по умолчанию</translation>
    </message>
    <message>
        <source>Adjustment AI</source>
        <translation>ИИ: коррекция</translation>
    </message>
    <message>
        <source>Clarity AI</source>
        <translation>ИИ: четкость</translation>
    </message>
    <message>
        <source>Dramatic</source>
        <translation>Драматично</translation>
    </message>
    <message>
        <source>Fix Extreme Blur AI</source>
        <translation>ИИ: сильное размытие</translation>
    </message>
    <message>
        <source>In Focus</source>
        <translation>В фокусе</translation>
    </message>
    <message>
        <source>Natural</source>
        <translation>Естественно</translation>
    </message>
    <message>
        <source>Lumidoring</source>
        <translation>Lumidoring</translation>
    </message>
    <message>
        <source>Sharpen AI</source>
        <translation>ИИ: резкость</translation>
    </message>
    <message>
        <source>Strong</source>
        <translation>Сильно</translation>
    </message>
    <message>
        <source>Total Sharpen</source>
        <translation>Полная резкость</translation>
    </message>
</context>
<context>
    <name>ColorComponentClass</name>
    <message>
        <source>ColorComponent_Sliders_HINT</source>
        <translation>Перетащите ползунок или введите значение, чтобы изменить этот компонент цвета</translation>
    </message>
</context>
<context>
    <name>ColorDialog</name>
    <message>
        <source>Select Color</source>
        <translation>Выбор цвета</translation>
    </message>
    <message>
        <source>ColorDialog</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <source>Web Colors #</source>
        <translation>Веб-цвет #</translation>
    </message>
    <message>
        <source>Current color</source>
        <translation>Текущий цвет</translation>
    </message>
    <message>
        <source>Previous color</source>
        <translation>Предыдущий цвет</translation>
    </message>
    <message>
        <source>Before the previous color</source>
        <translation>Цвет до предыдущего</translation>
    </message>
    <message>
        <source>Add to Custom Colors</source>
        <translation>Добавить в свои цвета</translation>
    </message>
    <message>
        <source>Custom colors</source>
        <translation>Свои цвета</translation>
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
        <translation>Оттенки серого</translation>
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
        <translation>Общие</translation>
    </message>
    <message>
        <source>Blend Mode</source>
        <translation>Режим наложения</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Непрозрачность</translation>
    </message>
    <message>
        <source>Fill Opacity</source>
        <translation>Заливка</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Каналы</translation>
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
        <translation>Наложение, если</translation>
    </message>
    <message>
        <source>This Layer</source>
        <translation>Данный слой</translation>
    </message>
    <message>
        <source>255 / 255</source>
        <translation>255 / 255</translation>
    </message>
    <message>
        <source>Underlying Layer</source>
        <translation>Подлежащий слой</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Серый</translation>
    </message>
    <message>
        <source>Blend Property</source>
        <translation>Свойства наложения</translation>
    </message>
</context>
<context>
    <name>Combiners</name>
    <message>
        <source>Pass Through</source>
        <translation>Пропустить</translation>
    </message>
    <message>
        <source>PassThrough_HINT</source>
        <translation>Слои группы смешиваются с нижними слоями так, как если бы они не были сгруппированы</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Обычный</translation>
    </message>
    <message>
        <source>Normal_HINT</source>
        <translation>Показывает пиксели слоя без изменений поверх нижних слоёв</translation>
    </message>
    <message>
        <source>Dissolve</source>
        <translation>Затухание</translation>
    </message>
    <message>
        <source>Dissolve_HINT</source>
        <translation>Заменяет случайные пиксели пикселями слоя в зависимости от непрозрачности</translation>
    </message>
    <message>
        <source>Darken</source>
        <translation>Замена тёмным</translation>
    </message>
    <message>
        <source>Darken_HINT</source>
        <translation>Оставляет в каждом канале более тёмный из двух цветов</translation>
    </message>
    <message>
        <source>Multiply</source>
        <translation>Умножение</translation>
    </message>
    <message>
        <source>Multiply_HINT</source>
        <translation>Перемножает цвета: результат всегда темнее, белый цвет не меняет изображение</translation>
    </message>
    <message>
        <source>Color Burn</source>
        <translation>Затемнение основы</translation>
    </message>
    <message>
        <source>ColorBurn_HINT</source>
        <translation>Затемняет нижние цвета, повышая контраст</translation>
    </message>
    <message>
        <source>Linear Burn</source>
        <translation>Линейный затемнитель</translation>
    </message>
    <message>
        <source>LinearBurn_HINT</source>
        <translation>Затемняет нижние цвета, уменьшая яркость</translation>
    </message>
    <message>
        <source>Darker Color</source>
        <translation>Темнее</translation>
    </message>
    <message>
        <source>DarkerColor_HINT</source>
        <translation>Оставляет более тёмный из двух цветов целиком, сравнивая все каналы вместе</translation>
    </message>
    <message>
        <source>Lighten</source>
        <translation>Замена светлым</translation>
    </message>
    <message>
        <source>Lighten_HINT</source>
        <translation>Оставляет в каждом канале более светлый из двух цветов</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Экран</translation>
    </message>
    <message>
        <source>Screen_HINT</source>
        <translation>Перемножает инвертированные цвета: результат всегда светлее, чёрный цвет не меняет изображение</translation>
    </message>
    <message>
        <source>Color Dodge</source>
        <translation>Осветление основы</translation>
    </message>
    <message>
        <source>ColorDodge_HINT</source>
        <translation>Осветляет нижние цвета, понижая контраст</translation>
    </message>
    <message>
        <source>Linear Dodge</source>
        <translation>Линейный осветлитель</translation>
    </message>
    <message>
        <source>LinearDodge_HINT</source>
        <translation>Осветляет нижние цвета, повышая яркость (складывает цвета)</translation>
    </message>
    <message>
        <source>Lighter Color</source>
        <translation>Светлее</translation>
    </message>
    <message>
        <source>LighterColor_HINT</source>
        <translation>Оставляет более светлый из двух цветов целиком, сравнивая все каналы вместе</translation>
    </message>
    <message>
        <source>Overlay</source>
        <translation>Перекрытие</translation>
    </message>
    <message>
        <source>Overlay_HINT</source>
        <translation>Умножает или применяет экран в зависимости от нижних цветов, сохраняя их света и тени</translation>
    </message>
    <message>
        <source>Soft Light</source>
        <translation>Мягкий свет</translation>
    </message>
    <message>
        <source>SoftLight_HINT</source>
        <translation>Мягко затемняет или осветляет в зависимости от цвета слоя</translation>
    </message>
    <message>
        <source>Hard Light</source>
        <translation>Жёсткий свет</translation>
    </message>
    <message>
        <source>HardLight_HINT</source>
        <translation>Умножает или применяет экран в зависимости от цвета слоя</translation>
    </message>
    <message>
        <source>Linear Light</source>
        <translation>Линейный свет</translation>
    </message>
    <message>
        <source>LinearLight_HINT</source>
        <translation>Затемняет или осветляет, меняя яркость, в зависимости от цвета слоя</translation>
    </message>
    <message>
        <source>Vivid Light</source>
        <translation>Яркий свет</translation>
    </message>
    <message>
        <source>VividLight_HINT</source>
        <translation>Затемняет или осветляет, меняя контраст, в зависимости от цвета слоя</translation>
    </message>
    <message>
        <source>Pin Light</source>
        <translation>Точечный свет</translation>
    </message>
    <message>
        <source>PinLight_HINT</source>
        <translation>Заменяет нижние цвета более светлыми или тёмными в зависимости от цвета слоя</translation>
    </message>
    <message>
        <source>Hard Mix</source>
        <translation>Жёсткое смешение</translation>
    </message>
    <message>
        <source>HardMix_HINT</source>
        <translation>Приводит каждый канал к минимальному или максимальному значению, оставляя только чистые цвета</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>Разница</translation>
    </message>
    <message>
        <source>Difference_HINT</source>
        <translation>Вычитает в каждом канале более тёмный цвет из более светлого</translation>
    </message>
    <message>
        <source>Exclusion</source>
        <translation>Исключение</translation>
    </message>
    <message>
        <source>Exclusion_HINT</source>
        <translation>Как «Разница», но с меньшим контрастом</translation>
    </message>
    <message>
        <source>Subtract</source>
        <translation>Вычитание</translation>
    </message>
    <message>
        <source>Subtract_HINT</source>
        <translation>Вычитает цвет слоя из нижних цветов</translation>
    </message>
    <message>
        <source>Divide</source>
        <translation>Разделить</translation>
    </message>
    <message>
        <source>Divide_HINT</source>
        <translation>Делит нижние цвета на цвет слоя</translation>
    </message>
    <message>
        <source>Hue</source>
        <translation>Цветовой тон</translation>
    </message>
    <message>
        <source>Hue_HINT</source>
        <translation>Берёт цветовой тон слоя и яркость и насыщенность нижних цветов</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Насыщенность</translation>
    </message>
    <message>
        <source>Saturation_HINT</source>
        <translation>Берёт насыщенность слоя и яркость и цветовой тон нижних цветов</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Цветность</translation>
    </message>
    <message>
        <source>Color_HINT</source>
        <translation>Берёт цветовой тон и насыщенность слоя и яркость нижних цветов</translation>
    </message>
    <message>
        <source>Luminosity</source>
        <translation>Яркость</translation>
    </message>
    <message>
        <source>Luminosity_HINT</source>
        <translation>Берёт яркость слоя и цветовой тон и насыщенность нижних цветов</translation>
    </message>
    <message>
        <source>Linear Height</source>
        <translation>Линейная высота</translation>
    </message>
    <message>
        <source>LinearHeight_HINT</source>
        <translation>Использует слой как карту высот с линейной шкалой</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Высота</translation>
    </message>
    <message>
        <source>Height_HINT</source>
        <translation>Использует слой как карту высот</translation>
    </message>
</context>
<context>
    <name>CommonText</name>
    <message>
        <source>Load image from file</source>
        <translation>Загрузить изображение из файла</translation>
    </message>
    <message>
        <source>LoadImage_HINT</source>
        <translation>Открывает файл изображения</translation>
    </message>
    <message>
        <source>Save result image into file</source>
        <translation>Сохранить результат в файл</translation>
    </message>
    <message>
        <source>SaveImage_HINT</source>
        <translation>Сохраняет результат в файл изображения</translation>
    </message>
    <message>
        <source>Print result image on printer</source>
        <translation>Напечатать результат</translation>
    </message>
    <message>
        <source>Print_HINT</source>
        <translation>Печатает результат</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>Help_HINT</source>
        <translation>Открывает руководство пользователя</translation>
    </message>
    <message>
        <source>About the program</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Info_HINT</source>
        <translation>Показывает версию и авторские права</translation>
    </message>
    <message>
        <source>Apply the result to the image</source>
        <translation>Применить результат к изображению</translation>
    </message>
    <message>
        <source>Apply_HINT</source>
        <translation>Применяет результат и закрывает окно</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>BTN_OPTION_HINT</source>
        <translation>Открывает настройки программы</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Запустить</translation>
    </message>
    <message>
        <source>Run_HINT</source>
        <translation>Вычисляет результат для всего изображения</translation>
    </message>
    <message>
        <source>Cancel the result</source>
        <translation>Отменить результат</translation>
    </message>
    <message>
        <source>Cancel_HINT</source>
        <translation>Закрывает окно, не изменяя изображение</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>BTN_UNDO_HINT</source>
        <translation>Отменяет последний шаг</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>BTN_REDO_HINT</source>
        <translation>Повторяет отменённый шаг</translation>
    </message>
    <message>
        <source>Batch processing</source>
        <translation>Пакетная обработка</translation>
    </message>
    <message>
        <source>BTN_BATCH_HINT</source>
        <translation>Обрабатывает много файлов с текущими настройками</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Поделиться</translation>
    </message>
    <message>
        <source>BTN_SHARE_HINT</source>
        <translation>Делится результатом</translation>
    </message>
</context>
<context>
    <name>Document</name>
    <message>
        <source>copy</source>
        <translation>копия</translation>
    </message>
    <message>
        <source>Layer %1</source>
        <translation>Слой %1</translation>
    </message>
    <message>
        <source>Group %1</source>
        <translation>Группа %1</translation>
    </message>
    <message>
        <source>Selection %1</source>
        <translation>Выделение %1</translation>
    </message>
    <message>
        <source>This filter does not work on the smart object.</source>
        <translation>Этот фильтр не работает со смарт-объектами.</translation>
    </message>
    <message>
        <source>Smart Filter</source>
        <translation>Смарт-фильтр</translation>
    </message>
</context>
<context>
    <name>DocumentFilters</name>
    <message>
        <source>Work Space not defined</source>
        <translation>Рабочая область не задана</translation>
    </message>
    <message>
        <source>Work Space in transaction</source>
        <translation>Рабочая область в транзакции</translation>
    </message>
    <message>
        <source>Smart Filters only work on the full set of color channels.</source>
        <translation>Смарт-фильтры работают только с полным набором цветовых каналов.</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Пользовательский</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>Delete custom preset</source>
        <translation>Удалить свой пресет</translation>
    </message>
    <message>
        <source>Save custom preset</source>
        <translation>Сохранить свой пресет</translation>
    </message>
    <message>
        <source>Cancel save custom preset</source>
        <translation>Отменить сохранение пресета</translation>
    </message>
    <message>
        <source>Preset name &quot;%1&quot; reservied</source>
        <translation>Имя пресета «%1» зарезервировано</translation>
    </message>
    <message>
        <source>Preset name &quot;%1&quot; already exist, override ?</source>
        <translation>Пресет «%1» уже существует. Заменить?</translation>
    </message>
    <message>
        <source>The presets file is designed for another effect</source>
        <translation>Файл пресетов предназначен для другого эффекта.</translation>
    </message>
    <message>
        <source>The presets file &quot;%1&quot; could not be written: %2</source>
        <translation>Не удалось записать файл пресетов «%1»: %2</translation>
    </message>
    <message>
        <source>Memory insufficient.</source>
        <translation>Недостаточно памяти.</translation>
    </message>
    <message>
        <source>The neural network answered with non-finite values.</source>
        <translation>Нейронная сеть вернула бесконечные или нечисловые значения.</translation>
    </message>
    <message>
        <source>The centre lies too far from the image: Radial Blur follows rays of at most %1 pixels.</source>
        <translation>Центр слишком далеко от изображения: радиальное размытие следует лучам длиной не более %1 пикселей.</translation>
    </message>
    <message>
        <source>No layer selected</source>
        <translation>Слой не выбран</translation>
    </message>
    <message>
        <source>More than one layer selected</source>
        <translation>Выбрано несколько слоёв</translation>
    </message>
    <message>
        <source>Layer data has non-raster type</source>
        <translation>Данные слоя не растровые</translation>
    </message>
    <message>
        <source>Layer inaccessible</source>
        <translation>Слой недоступен</translation>
    </message>
    <message>
        <source>All layer data locked</source>
        <translation>Все данные слоя заблокированы</translation>
    </message>
    <message>
        <source>No selection found</source>
        <translation>Выделение не найдено</translation>
    </message>
    <message>
        <source>Layer color data locked</source>
        <translation>Цветовые данные слоя заблокированы</translation>
    </message>
    <message>
        <source>Layer alpha channel locked</source>
        <translation>Альфа-канал слоя заблокирован</translation>
    </message>
    <message>
        <source>Layer mask data locked</source>
        <translation>Данные маски слоя заблокированы</translation>
    </message>
    <message>
        <source>The filter works on layer pixels only</source>
        <translation>Фильтр работает только с пикселями слоя</translation>
    </message>
    <message>
        <source>Layer has no mask</source>
        <translation>У слоя нет маски</translation>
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
        <source>Not applicable to the mask</source>
        <translation>Неприменимо к маске</translation>
    </message>
    <message>
        <source>Not applicable to current channel set</source>
        <translation>Неприменимо к текущему набору каналов</translation>
    </message>
    <message>
        <source>Iris Blur</source>
        <translation>Размытие диафрагмой</translation>
    </message>
    <message>
        <source>Tilt Shift</source>
        <translation>Тилт-шифт</translation>
    </message>
</context>
<context>
    <name>DocumentTools</name>
    <message>
        <source>HandTool_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Инструмент «Рука»&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Сдвигает вид; двойной щелчок вписывает изображение</translation>
    </message>
    <message>
        <source>ZoomTool_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Инструмент «Масштаб»&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Увеличивает вид, с Alt уменьшает; двойной щелчок сбрасывает</translation>
    </message>
</context>
<context>
    <name>EvalProgressBar</name>
    <message>
        <source>Stop</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>FilterFooter</name>
    <message>
        <source>Preview Fixed Box</source>
        <translation>Просмотр в фиксированной рамке</translation>
    </message>
    <message>
        <source>Autorun</source>
        <translation>Автозапуск</translation>
    </message>
    <message>
        <source>Run full processing</source>
        <translation>Выполнить полную обработку</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Восстановить по умолчанию</translation>
    </message>
</context>
<context>
    <name>GradientEditor</name>
    <message>
        <source>Color</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Непрозрачность</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Положение</translation>
    </message>
</context>
<context>
    <name>Guidelines</name>
    <message>
        <source>Guidelines is locked</source>
        <translation>Направляющие заблокированы.</translation>
    </message>
</context>
<context>
    <name>GuidelinesUIClass</name>
    <message>
        <source>GuidelinesUI</source>
        <translation>Направляющие</translation>
    </message>
    <message>
        <source>Guidelines</source>
        <translation>Направляющие</translation>
    </message>
    <message>
        <source>IMG</source>
        <translation>IMG</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Угол</translation>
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
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
</context>
<context>
    <name>ImageWindow</name>
    <message>
        <source>After</source>
        <translation>После</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>До</translation>
    </message>
</context>
<context>
    <name>LensBlur</name>
    <message>
        <source>Radius</source>
        <translation>Радиус</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Просмотр</translation>
    </message>
    <message>
        <source>Fast preview</source>
        <translation>Быстрый просмотр</translation>
    </message>
    <message>
        <source>BlurLensFastPreview_HINT</source>
        <translation>Показывает размытие, рассчитанное в масштабе вида; при уменьшении это быстрее</translation>
    </message>
    <message>
        <source>Full size</source>
        <translation>Полный размер</translation>
    </message>
    <message>
        <source>BlurLensFullSize_HINT</source>
        <translation>Показывает размытие, рассчитанное для каждого пикселя, точно как результат</translation>
    </message>
    <message>
        <source>BlurLensRadius_HINT</source>
        <translation>Наибольший радиус размытия в пикселях там, где размытие полное</translation>
    </message>
    <message>
        <source>Bokeh</source>
        <translation>Боке</translation>
    </message>
    <message>
        <source>BlurLensShape_HINT</source>
        <translation>Форма размытых бликов: щёлкните, чтобы выбрать круг или многоугольник</translation>
    </message>
    <message>
        <source>Creamy</source>
        <translation>Мягкость</translation>
    </message>
    <message>
        <source>BlurLensCreamy_HINT</source>
        <translation>Выше 0 край боке становится мягким, ниже 0 получает яркий ободок</translation>
    </message>
    <message>
        <source>Blade Curvature</source>
        <translation>Кривизна лепестков</translation>
    </message>
    <message>
        <source>BlurLensBladeCurvature_HINT</source>
        <translation>Изгибает стороны многоугольника наружу (выше 0) или внутрь, в звезду (ниже 0)</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Угол</translation>
    </message>
    <message>
        <source>BlurLensAngle_HINT</source>
        <translation>Поворачивает многоугольник, в градусах</translation>
    </message>
    <message>
        <source>Light Spots</source>
        <translation>Световые пятна</translation>
    </message>
    <message>
        <source>Light Bokeh</source>
        <translation>Световое боке</translation>
    </message>
    <message>
        <source>BlurLensLightBokeh_HINT</source>
        <translation>Насколько ярко светлые части изображения проступают сквозь размытие; 0 выключает световые пятна</translation>
    </message>
    <message>
        <source>Bokeh Color</source>
        <translation>Цвет боке</translation>
    </message>
    <message>
        <source>BlurLensBokehColor_HINT</source>
        <translation>Усиливает цвета световых пятен</translation>
    </message>
    <message>
        <source>Light Range</source>
        <translation>Диапазон света</translation>
    </message>
    <message>
        <source>BlurLensLightRange_HINT</source>
        <translation>Диапазон яркости от 0 до 255, пиксели которого становятся световыми пятнами</translation>
    </message>
</context>
<context>
    <name>Lumidor</name>
    <message>
        <source>Applying Tilt Shift to image...</source>
        <translation type="vanished">Применение эффекта «Наклон-смещение»...</translation>
    </message>
    <message>
        <source>Applying Iris Blur to image...</source>
        <translation type="vanished">Применение размытия диафрагмы...</translation>
    </message>
    <message>
        <source>Applying Motion Blur to image...</source>
        <translation type="vanished">Применение размытия в движении...</translation>
    </message>
    <message>
        <source>Applying Radial Blur to image...</source>
        <translation type="vanished">Применение радиального размытия...</translation>
    </message>
    <message>
        <source>Lumidor image...</source>
        <translation type="vanished">Обработка изображения в Lumidor...</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>ОШИБКА</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Пресеты</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сброс</translation>
    </message>
    <message>
        <source>Focus</source>
        <comment>groupbox</comment>
        <translation>Коррекция фокуса</translation>
    </message>
    <message>
        <source>Lumidor AI</source>
        <translation>ИИ: смаз движения</translation>
    </message>
    <message>
        <source>Blur Sigma AI</source>
        <comment>page Focus</comment>
        <translation>Удалить артефакты</translation>
    </message>
    <message>
        <source>Levels Deblur</source>
        <comment>page Focus</comment>
        <translation>Фокус</translation>
    </message>
    <message>
        <source>Traditional alghorithm</source>
        <translation>Повышение резкости</translation>
    </message>
    <message>
        <source>Smoothing</source>
        <comment>page Focus</comment>
        <translation>Сглаживание</translation>
    </message>
    <message>
        <source>Color Blur</source>
        <comment>page Focus</comment>
        <translation>Размытие цвета</translation>
    </message>
    <message>
        <source>Level of Detail</source>
        <comment>page Focus</comment>
        <translation>Уровень детализации</translation>
    </message>
    <message>
        <source>Sharpness</source>
        <comment>page Focus</comment>
        <translation>Резкость</translation>
    </message>
    <message>
        <source>Remove Noise</source>
        <translation>Удалить шум</translation>
    </message>
    <message>
        <source>Blending</source>
        <comment>page Focus</comment>
        <translation>Смешивание</translation>
    </message>
    <message>
        <source>Darken</source>
        <comment>page Focus</comment>
        <translation>Затемнение</translation>
    </message>
    <message>
        <source>Lighten</source>
        <comment>page Focus</comment>
        <translation>Осветление</translation>
    </message>
    <message>
        <source>Reset to Default Settings</source>
        <translation>Настройки по умолчанию</translation>
    </message>
    <message>
        <source>Preview window size (pixels)</source>
        <translation>Размер окна просмотра (пиксели)</translation>
    </message>
    <message>
        <source>button preset list TEXT hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Список пресетов&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;В поле &lt;b&gt;Пресеты&lt;/b&gt; можно сохранить любимые настройки, чтобы использовать их позже. При запуске программа берёт последние использованные настройки.</translation>
    </message>
    <message>
        <source>button save preset TEXT hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Сохранить пресет&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Сохраняет текущие настройки как пресет. &lt;br&gt;Введите имя в поле &lt;b&gt;Пресеты&lt;/b&gt; и нажмите &lt;b&gt;Сохранить&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>button delete preset TEXT hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Удалить пресет&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Удаляет выбранный пресет.</translation>
    </message>
    <message>
        <source>button reset preset TEXT hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Сбросить пресет&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Возвращает значения текущего пресета.</translation>
    </message>
    <message>
        <source>Lumidor AI_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;ИИ: смаз движения&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Режим ИИ исправляет размытые снимки обученной нейросетью; особенно хорош, если двигалась камера или объект.</translation>
    </message>
    <message>
        <source>Bliur Sigma AI_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Удалить артефакты&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Снижает вероятность артефактов и несуществующих деталей. Большие значения могут смягчить результат.</translation>
    </message>
    <message>
        <source>Levels Deblur_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Фокус&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Убирает размытие и повышает резкость. Чем сильнее смаз, тем больше значение.</translation>
    </message>
    <message>
        <source>Traditional alghorithm_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Повышение резкости&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Метод обработки настраивает разные виды резкости и размытия и помогает навести фото на резкость.</translation>
    </message>
    <message>
        <source>Smoothing_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Сглаживание&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Задаёт уровень сглаживания. Чем больше значение, тем сильнее влияние остальных параметров.</translation>
    </message>
    <message>
        <source>ColorBlur_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Размытие цвета&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Выравнивает цвета, убирая каймы и ореолы; особенно эффективно вместе со сглаживанием.</translation>
    </message>
    <message>
        <source>LevelOfDetail_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Уровень детализации&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Усиливает детали изображения. Большие значения могут дать шум.</translation>
    </message>
    <message>
        <source>Sharpness_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Резкость&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Меняет силу эффекта резкости.</translation>
    </message>
    <message>
        <source>RemoveNoise_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Удалить шум&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Уменьшает побочные эффекты на изображении (шум, зерно, артефакты).</translation>
    </message>
    <message>
        <source>Darken_HINT</source>
        <comment>page Focus</comment>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Затемнение&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Доля каждого затемняющего изменения, которую сохраняет результат, в процентах.</translation>
    </message>
    <message>
        <source>Lighten_HINT</source>
        <comment>page Focus</comment>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Осветление&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Доля каждого осветляющего изменения, которую сохраняет результат, в процентах.</translation>
    </message>
    <message>
        <source>Reset to Default Settings Hint</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Настройки по умолчанию&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Восстанавливает настройки по умолчанию.</translation>
    </message>
    <message>
        <source>Overwrite this preset?</source>
        <translation>Перезаписать этот пресет?</translation>
    </message>
    <message>
        <source>Delete this preset?</source>
        <translation>Удалить этот пресет?</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
</context>
<context>
    <name>LumidorTools</name>
    <message>
        <source>Preview Box</source>
        <translation>Просмотр</translation>
    </message>
    <message>
        <source>btnPreviewBox_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Просмотр&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Включает и выключает область быстрого просмотра. Перетащите рамку на любую часть снимка, чтобы оценить её. Размер области меняется в &lt;b&gt;Настройках&lt;/b&gt;.</translation>
    </message>
</context>
<context>
    <name>MacMenu</name>
    <message>
        <source>%1 home page...</source>
        <translation>Домашняя страница %1...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Открыть...</translation>
    </message>
    <message>
        <source>&amp;Save...</source>
        <translation>&amp;Сохранить...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Печать...</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Запустить</translation>
    </message>
    <message>
        <source>VELTRIN web-site</source>
        <translation>Веб-сайт VELTRIN</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation>Настройки...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>&amp;help...</source>
        <translation>&amp;справка...</translation>
    </message>
    <message>
        <source>About VELTRIN</source>
        <translation>О программе VELTRIN</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Выйти из</translation>
    </message>
    <message>
        <source>Batch processing...</source>
        <translation>Пакетная обработка...</translation>
    </message>
</context>
<context>
    <name>MacMenuBar</name>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
</context>
<context>
    <name>Measure</name>
    <message>
        <source>pixels</source>
        <translation>пикселы</translation>
    </message>
    <message>
        <source>inches</source>
        <translation>дюймы</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>мм</translation>
    </message>
    <message>
        <source>cm</source>
        <translation>см</translation>
    </message>
    <message>
        <source>points</source>
        <translation>пункты</translation>
    </message>
    <message>
        <source>picas</source>
        <translation>пики</translation>
    </message>
    <message>
        <source>percent</source>
        <translation>проценты</translation>
    </message>
    <message>
        <source>px</source>
        <comment>Short</comment>
        <translation>пикс</translation>
    </message>
    <message>
        <source>in</source>
        <comment>Short</comment>
        <translation>дюйм</translation>
    </message>
    <message>
        <source>mm</source>
        <comment>Short</comment>
        <translation>мм</translation>
    </message>
    <message>
        <source>cm</source>
        <comment>Short</comment>
        <translation>см</translation>
    </message>
    <message>
        <source>pt</source>
        <comment>Short</comment>
        <translation>пт</translation>
    </message>
    <message>
        <source>pc</source>
        <comment>Short</comment>
        <translation>пк</translation>
    </message>
</context>
<context>
    <name>Navigator</name>
    <message>
        <source>Fit image</source>
        <translation>Вписать изображение</translation>
    </message>
    <message>
        <source>Navigator</source>
        <translation>Навигатор</translation>
    </message>
    <message>
        <source>Scaling</source>
        <translation>Масштаб</translation>
    </message>
    <message>
        <source>Reduce Scale</source>
        <translation>Уменьшить масштаб</translation>
    </message>
    <message>
        <source>Increase Scale</source>
        <translation>Увеличить масштаб</translation>
    </message>
    <message>
        <source>NAVIGATOR_HINT</source>
        <translation>Навигатор: перетащите рамку или щёлкните, чтобы выбрать видимую часть изображения</translation>
    </message>
</context>
<context>
    <name>NewsButton</name>
    <message>
        <source>Notifications</source>
        <translation>Уведомления</translation>
    </message>
    <message>
        <source>Notifications_HINT</source>
        <translation>Показывает новости и уведомления о программе</translation>
    </message>
</context>
<context>
    <name>OptionsUIClass</name>
    <message>
        <source>Recent Files</source>
        <translation>Последние файлы</translation>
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
        <translation>Пресеты</translation>
    </message>
    <message>
        <source>Export Preset</source>
        <translation>Экспорт пресетов</translation>
    </message>
    <message>
        <source>Import Preset</source>
        <translation>Импорт пресетов</translation>
    </message>
    <message>
        <source>presets</source>
        <translation>Пресеты</translation>
    </message>
</context>
<context>
    <name>PresetsDialog</name>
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
</context>
<context>
    <name>PresetsDialogUIClass</name>
    <message>
        <source>User presets</source>
        <translation>Пользовательские пресеты</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Загрузить</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Import presets</source>
        <translation>Импорт пресетов</translation>
    </message>
    <message>
        <source>Export presets</source>
        <translation>Экспорт пресетов</translation>
    </message>
</context>
<context>
    <name>Profiles</name>
    <message>
        <source>Import profile</source>
        <translation>Импорт профиля</translation>
    </message>
    <message>
        <source>Incompatible profile color space</source>
        <translation>Несовместимое цветовое пространство профиля</translation>
    </message>
</context>
<context>
    <name>QApplication</name>
    <message>
        <source>Auto</source>
        <translation>Авто</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Error loading image data from host application</source>
        <translation>Ошибка загрузки данных изображения из основного приложения</translation>
    </message>
    <message>
        <source>Error saving image data back to host application</source>
        <translation>Ошибка сохранения данных изображения в основное приложение</translation>
    </message>
</context>
<context>
    <name>QuitDialog</name>
    <message>
        <source>Attention</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>&amp;Don&apos;t save</source>
        <translation>&amp;Не сохранять</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Сохранить</translation>
    </message>
    <message>
        <source>Do you want to save the changes?</source>
        <translation>Сохранить изменения?</translation>
    </message>
    <message>
        <source>Do you want to save the changes to %1?</source>
        <translation>Сохранить изменения в %1?</translation>
    </message>
    <message>
        <source>&amp;Don&apos;t apply</source>
        <translation>&amp;Не применять</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Применить</translation>
    </message>
    <message>
        <source>Do you want to apply the changes?</source>
        <translation>Применить изменения?</translation>
    </message>
    <message>
        <source>Do you want to apply the changes to %1?</source>
        <translation>Применить изменения к %1?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>ShapesFS_UIClass</name>
    <message>
        <source>Shapes Layer Property</source>
        <translation>Свойство слоя фигуры</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>Заливка</translation>
    </message>
    <message>
        <source>Stroke</source>
        <translation>Обводка</translation>
    </message>
</context>
<context>
    <name>ShapesFillUIClass</name>
    <message>
        <source>Linear</source>
        <translation>Линейный</translation>
    </message>
    <message>
        <source>Radial</source>
        <translation>Радиальный</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Угол</translation>
    </message>
    <message>
        <source>Reflected</source>
        <translation>Зеркальный</translation>
    </message>
    <message>
        <source>Diamond</source>
        <translation>Ромбовидный</translation>
    </message>
    <message>
        <source>No Fill</source>
        <translation>Без заливки</translation>
    </message>
    <message>
        <source>Solid Color</source>
        <translation>Сплошной цвет</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>Градиент</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Непрозрачность</translation>
    </message>
    <message>
        <source>Font Color</source>
        <translation>Цвет шрифта</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>Текущий цвет; щёлкните, чтобы выбрать другой в окне выбора цвета</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Обратить</translation>
    </message>
    <message>
        <source>Align with Layer</source>
        <translation>Выровнять по слою</translation>
    </message>
    <message>
        <source>Dither</source>
        <translation>Дизеринг</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Масштаб</translation>
    </message>
    <message>
        <source>MotionAngle_HINT</source>
        <translation>&lt;b&gt;&lt;FONT COLOR=&quot;#18115A&quot;&gt;Угол&lt;/FONT&gt;&lt;/b&gt;&lt;br&gt;&lt;br&gt;Направление движения в градусах против часовой стрелки от горизонтали</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Сглаживание</translation>
    </message>
    <message>
        <source>Defaults</source>
        <translation>По умолчанию</translation>
    </message>
</context>
<context>
    <name>ShapesStrokeUIClass</name>
    <message>
        <source>Solid Line</source>
        <translation>Сплошная линия</translation>
    </message>
    <message>
        <source>Dashed Line</source>
        <translation>Штриховая линия</translation>
    </message>
    <message>
        <source>Dotted Line</source>
        <translation>Пунктирная линия</translation>
    </message>
    <message>
        <source>Dash-Dot Line</source>
        <translation>Штрихпунктирная линия</translation>
    </message>
    <message>
        <source>Dash-Dot-Dot Line</source>
        <translation>Линия штрих-две точки</translation>
    </message>
    <message>
        <source>Flat Cap</source>
        <translation>Плоский конец</translation>
    </message>
    <message>
        <source>Square Cap</source>
        <translation>Квадратный конец</translation>
    </message>
    <message>
        <source>Round Cap</source>
        <translation>Скруглённый конец</translation>
    </message>
    <message>
        <source>Miter Join</source>
        <translation>Острое соединение</translation>
    </message>
    <message>
        <source>Bevel Join</source>
        <translation>Скошенное соединение</translation>
    </message>
    <message>
        <source>Round Join</source>
        <translation>Скруглённое соединение</translation>
    </message>
    <message>
        <source>No Stroke</source>
        <translation>Без обводки</translation>
    </message>
    <message>
        <source>Solid Color</source>
        <translation>Сплошной цвет</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Непрозрачность</translation>
    </message>
    <message>
        <source>Font Color</source>
        <translation>Цвет шрифта</translation>
    </message>
    <message>
        <source>ComponentCurrentColor_HINT</source>
        <translation>Текущий цвет; щёлкните, чтобы выбрать другой в окне выбора цвета</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Ширина</translation>
    </message>
    <message>
        <source>Defaults</source>
        <translation>По умолчанию</translation>
    </message>
</context>
<context>
    <name>SmartObjectLayerUIClass</name>
    <message>
        <source>Linked Smart Object</source>
        <translation>Связанный смарт-объект</translation>
    </message>
    <message>
        <source>⚠ File Not Exist</source>
        <translation>⚠ Файл не найден!</translation>
    </message>
    <message>
        <source>Relink...</source>
        <translation>Связать с файлом заново...</translation>
    </message>
    <message>
        <source>Update Modified Content</source>
        <translation>Обновить изменённое содержимое</translation>
    </message>
    <message>
        <source>Edit Contents</source>
        <translation>Изменить содержимое</translation>
    </message>
    <message>
        <source>Embed</source>
        <translation>Встроить</translation>
    </message>
    <message>
        <source>Convert to Layers</source>
        <translation>Преобразовать в слои</translation>
    </message>
    <message>
        <source>Embeded Smart Object</source>
        <translation>Встроенный смарт-объект</translation>
    </message>
    <message>
        <source>Convert to Linked...</source>
        <translation>Преобразовать в связанный...</translation>
    </message>
</context>
<context>
    <name>SplitPanel</name>
    <message>
        <source>To set a tab mode or anything split mode</source>
        <translation>Выбрать вкладки или разделённый вид</translation>
    </message>
    <message>
        <source>To swap views in split mode</source>
        <translation>Поменять виды местами в разделённом виде</translation>
    </message>
    <message>
        <source>To set a color of view background</source>
        <translation>Выбрать цвет фона вида</translation>
    </message>
</context>
<context>
    <name>StyleName</name>
    <message>
        <source>VeltrinStyle</source>
        <translation>Классическая светлая</translation>
    </message>
    <message>
        <source>MidStyle</source>
        <translation>Классическая серая</translation>
    </message>
    <message>
        <source>DarkStyle</source>
        <translation>Классическая тёмная</translation>
    </message>
    <message>
        <source>ModernStyle</source>
        <translation>Современная светлая</translation>
    </message>
    <message>
        <source>ModernGray</source>
        <translation>Современная серая</translation>
    </message>
    <message>
        <source>ModernDarkShadow</source>
        <translation>Тёмная</translation>
    </message>
    <message>
        <source>ModernLightShadow</source>
        <translation>Светлая</translation>
    </message>
    <message>
        <source>ModernMidShadow</source>
        <translation>Серая</translation>
    </message>
</context>
<context>
    <name>TiltShiftTools</name>
    <message>
        <source>Markup</source>
        <translation>Разметка</translation>
    </message>
    <message>
        <source>btnMarkup_HINT</source>
        <translation>Задаёт резкую область на изображении: перетаскивайте линии и маркеры; правый щелчок задаёт радиус</translation>
    </message>
</context>
<context>
    <name>UndoRedo</name>
    <message>
        <source>Open</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>Open As Smart Object</source>
        <translation>Открыть как смарт-объект</translation>
    </message>
    <message>
        <source>Auto Save</source>
        <translation>Автосохранение</translation>
    </message>
    <message>
        <source>Edit Smart Filter ( %1 )</source>
        <translation>Изменить смарт-фильтр ( %1 )</translation>
    </message>
    <message>
        <source>Clear Guidelines</source>
        <translation>Очистить направляющие</translation>
    </message>
    <message>
        <source>Delete Guideline</source>
        <translation>Удалить направляющую</translation>
    </message>
    <message>
        <source>Refresh Guidelines</source>
        <translation>Переместить направляющую</translation>
    </message>
    <message>
        <source>New Guidelines</source>
        <translation>Создать направляющую</translation>
    </message>
    <message>
        <source>Changing Guidelines</source>
        <translation>Изменение направляющих</translation>
    </message>
    <message>
        <source>Hand Tool</source>
        <translation>Инструмент «Рука»</translation>
    </message>
    <message>
        <source>Zoom Tool</source>
        <translation>Инструмент «Масштаб»</translation>
    </message>
    <message>
        <source>Lumidor</source>
        <translation>Lumidor ИИ</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Результат</translation>
    </message>
</context>
<context>
    <name>Veltrin::GPU::GPUWidget</name>
    <message>
        <source>Please send us the log file &quot;%1&quot; to %2</source>
        <translation>Пожалуйста, отправьте нам файл журнала &quot;%1&quot; на адрес %2</translation>
    </message>
    <message>
        <source>Videocard &lt;%1&gt; not supported required caps:
</source>
        <translation>Видеокарта &lt;%1&gt; не поддерживает необходимые возможности:
</translation>
    </message>
    <message>
        <source> Too small texture size: %1x%1
</source>
        <translation> Слишком малый размер текстуры: %1x%1
</translation>
    </message>
    <message>
        <source> Not enough blend stages: %1
</source>
        <translation> Недостаточно стадий смешивания: %1
</translation>
    </message>
    <message>
        <source> Not supported texture format: %1
</source>
        <translation> Неподдерживаемый формат текстуры: %1
</translation>
    </message>
    <message>
        <source>No graphic 3d accelerator has been found.
</source>
        <translation>Не найден графический 3D-ускоритель.
</translation>
    </message>
</context>
<context>
    <name>VeltrinAngleParamClass</name>
    <message>
        <source>Angle</source>
        <translation>Угол</translation>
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
        <translation>Название</translation>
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
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Question, Warning or Message</source>
        <translation>Вопрос, предупреждение или сообщение</translation>
    </message>
</context>
<context>
    <name>WorkSpace</name>
    <message>
        <source>Guidelines Dialog...</source>
        <translation>Направляющие...</translation>
    </message>
    <message>
        <source>Guideline Delete</source>
        <translation>Удалить направляющую</translation>
    </message>
    <message>
        <source>Lock Guidelines</source>
        <translation>Закрепить направляющие</translation>
    </message>
    <message>
        <source>Clear Guidelines</source>
        <translation>Очистить направляющие</translation>
    </message>
    <message>
        <source>GuidelinesDlg_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;&lt;b&gt;Направляющие&lt;/b&gt;&lt;/font&gt;&lt;br&gt;&lt;br&gt;Открывает окно &lt;b&gt;Направляющие&lt;/b&gt;, где можно создавать направляющие и менять их положение.</translation>
    </message>
    <message>
        <source>GuidelineDelete_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;&lt;b&gt;Удалить направляющую&lt;/b&gt;&lt;/font&gt;&lt;br&gt;&lt;br&gt;Удаляет выбранную направляющую.</translation>
    </message>
    <message>
        <source>LockGuidelines_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;&lt;b&gt;Закрепить направляющие&lt;/b&gt;&lt;/font&gt;&lt;br&gt;&lt;br&gt;Закрепляет направляющие, чтобы их нельзя было случайно сдвинуть.</translation>
    </message>
    <message>
        <source>ClearGuidelines_HINT</source>
        <translation>&lt;FONT COLOR=&quot;#18115A&quot;&gt;&lt;b&gt;Очистить направляющие&lt;/b&gt;&lt;/font&gt;&lt;br&gt;&lt;br&gt;Удаляет все направляющие.</translation>
    </message>
</context>
</TS>
