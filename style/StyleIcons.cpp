/*
 * Turns icon, skin and cursor names into pixmaps at the interface scale. A theme-relative name
 * passes through an icon engine to a folder search, which tries the theme's own folder and then
 * its fallbacks; an absolute name goes straight to the step that builds one icon from a family of
 * SVG or PNG files. Both routes share the folder and scale read from the application style. The
 * engine remembers the pair it loaded under and compares it again before painting, so live icons
 * follow a theme or scale change. Skin images and cursors use the same rendering helpers but are
 * not reloaded later.
 */
#include "style/StyleIcons.h"

#include "style/ApplicationStyle.h"
#include "style/StyleServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QSvgRenderer>
#include <cmath>

namespace Veltrin::Style {

namespace {

// The folder is a dynamic property of the application style and is joined to names by plain
// concatenation, so it has to end with its own separator. Without a style it is empty and names
// stay as given.
QString applicationResourcePath()
{
    QStyle* style = applicationStyle();
    return style ? style->property("ResourcePath").toString() : QString();
}

// An empty name counts as absolute, so resourcePath returns it unchanged instead of the bare
// folder, and icon ends in a null icon without a search. The last test catches drive letters such
// as "C:/skin/a".
bool isAbsoluteName(const QString& name)
{
    if (name.isEmpty())
        return true;
    const QChar c = name.at(0);
    if (c == QLatin1Char('$') || c == QLatin1Char('/') || c == QLatin1Char(':') || c == QLatin1Char('\\'))
        return true;
    return name.size() > 1 && name.at(1) == QLatin1Char(':');
}

// One SVG file of an icon family rendered, or a null pixmap when it is missing or unreadable.
QPixmap svgMember(const QString& path, const QSize& size, double scale, bool* exists = nullptr)
{
    // Existence is reported apart from the result, so the caller can tell a missing file from one
    // that exists but gives no pixmap.
    const bool present = QFile::exists(path);
    if (exists)
        *exists = present;
    if (!present)
        return QPixmap();
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return QPixmap();
    return renderSvgPixmap(renderer, size, scale);
}

// Only the "-normal.svg" member is required. The others fall back along a chain, so a family of
// one file still gives a usable icon.
QIcon svgFamily(const QString& prefix, const QSize& size, double scale, bool warn)
{
    const QString normalPath = prefix + QLatin1String("-normal.svg");
    QSvgRenderer renderer(normalPath);
    if (!renderer.isValid()) {
        if (warn)
            qWarning("Style::iconByPrefixAbsSvg('%s') is failed\n", qUtf8Printable(normalPath));
        return QIcon();
    }
    QIcon result;
    const QPixmap normal = renderSvgPixmap(renderer, size, scale);
    result.addPixmap(normal, QIcon::Normal, QIcon::Off);
    auto member = [&](const char* suffix, const QPixmap& fallback) {
        const QPixmap p = svgMember(prefix + QLatin1String(suffix), size, scale);
        return p.isNull() ? fallback : p;
    };
    // Clicked falls back to hovered, and hovered to normal, so the order of these loads matters.
    // With only normal and hovered files, the pressed look is the hovered one.
    const QPixmap hovered = member("-normal-hovered.svg", normal);
    result.addPixmap(hovered, QIcon::Active, QIcon::Off);
    const QPixmap clicked = member("-normal-clicked.svg", hovered);
    result.addPixmap(clicked, QIcon::Selected, QIcon::Off);
    // Without a drawn disabled member, the normal pixmap at a quarter opacity takes its place.
    QPixmap disabled = svgMember(prefix + QLatin1String("-normal-disabled.svg"), size, scale);
    result.addPixmap(disabled.isNull() ? fadedPixmap(normal, 0.25) : disabled, QIcon::Disabled, QIcon::Off);

    bool checkedExists = false;
    const QString checkedPath = prefix + QLatin1String("-checked.svg");
    const QPixmap checked = svgMember(checkedPath, size, scale, &checkedExists);
    // A family without a checked member is ordinary and passes silently; the warning is for a file
    // that exists but gives no pixmap. The On state then gets just the clicked pixmap, under
    // Active.
    if (checked.isNull()) {
        if (checkedExists && warn)
            qWarning("Style::iconByPrefixAbsSvg('%s') is failed\n", qUtf8Printable(checkedPath));
        result.addPixmap(clicked, QIcon::Active, QIcon::On);
        return result;
    }
    result.addPixmap(checked, QIcon::Normal, QIcon::On);
    const QPixmap checkedHovered = member("-checked-hovered.svg", checked);
    result.addPixmap(checkedHovered, QIcon::Active, QIcon::On);
    result.addPixmap(member("-checked-clicked.svg", checkedHovered), QIcon::Selected, QIcon::On);
    const QPixmap checkedDisabled = svgMember(prefix + QLatin1String("-checked-disabled.svg"), size, scale);
    result.addPixmap(checkedDisabled.isNull() ? fadedPixmap(checked, 0.25) : checkedDisabled, QIcon::Disabled,
                     QIcon::On);
    return result;
}

// Two naming schemes are tried. If prefix + ".png" loads, it decides the whole icon and the
// "-normal" and "-checked" names are not looked at.
QIcon pngFamily(const QString& prefix, const QSize& size, double scale, bool warn)
{
    auto load = [&](const char* suffix) { return scaledPixmapFromFile(prefix + QLatin1String(suffix), size, scale); };
    QIcon result;
    const QPixmap old = load(".png");
    if (!old.isNull()) {
        QPixmap hover = load("-hover.png");
        if (hover.isNull())
            hover = old;
        QPixmap clicked = load("-clicked.png");
        if (clicked.isNull())
            clicked = hover;
        const QPixmap disabled = load("-disabled.png");
        result.addPixmap(old, QIcon::Normal, QIcon::Off);
        result.addPixmap(hover, QIcon::Active, QIcon::Off);
        // In this scheme clicked is stored as Active/On, while the "-normal" scheme below stores
        // it as Selected/Off. Code that picks a mode and state has to cope with both.
        result.addPixmap(clicked, QIcon::Active, QIcon::On);
        // Unlike the SVG family, no faded copy is made here. The slot stays empty and QIcon
        // derives a disabled look from the other pixmaps.
        if (!disabled.isNull())
            result.addPixmap(disabled, QIcon::Disabled, QIcon::Off);
        return result;
    }
    const QPixmap normal = load("-normal.png");
    if (normal.isNull()) {
        if (warn)
            qWarning("Style::iconByPrefixAbs('%s') is failed\n", qUtf8Printable(prefix + QLatin1String("-normal.*")));
        return QIcon();
    }
    auto loadOr = [&](const char* suffix, const QPixmap& fallback) {
        const QPixmap p = load(suffix);
        return p.isNull() ? fallback : p;
    };
    result.addPixmap(normal, QIcon::Normal, QIcon::Off);
    const QPixmap hovered = loadOr("-normal-hovered.png", normal);
    result.addPixmap(hovered, QIcon::Active, QIcon::Off);
    const QPixmap clicked = loadOr("-normal-clicked.png", hovered);
    result.addPixmap(clicked, QIcon::Selected, QIcon::Off);
    const QPixmap disabled = load("-normal-disabled.png");
    if (!disabled.isNull())
        result.addPixmap(disabled, QIcon::Disabled, QIcon::Off);
    const QPixmap checked = load("-checked.png");
    if (checked.isNull()) {
        result.addPixmap(clicked, QIcon::Active, QIcon::On);
        return result;
    }
    result.addPixmap(checked, QIcon::Normal, QIcon::On);
    const QPixmap checkedHovered = loadOr("-checked-hovered.png", checked);
    result.addPixmap(checkedHovered, QIcon::Active, QIcon::On);
    result.addPixmap(loadOr("-checked-clicked.png", checkedHovered), QIcon::Selected, QIcon::On);
    const QPixmap checkedDisabled = load("-checked-disabled.png");
    if (!checkedDisabled.isNull())
        result.addPixmap(checkedDisabled, QIcon::Disabled, QIcon::On);
    return result;
}

// Folders are listed in search order, without the theme's own folder, which the caller puts in
// front. VeltrinStyle has no fallback, and an unknown theme name gets the classic folder.
QStringList fallbackFolders(const QString& theme)
{
    const QString gray = QStringLiteral(":/Styles/ModernGray/"), dark = QStringLiteral(":/Styles/DarkStyle/"),
                  mid = QStringLiteral(":/Styles/MidStyle/"), classic = QStringLiteral(":/Styles/VeltrinStyle/");
    if (theme == QLatin1String("ModernDarkShadow") || theme == QLatin1String("ModernMidShadow"))
        return {gray, dark, mid, classic};
    if (theme == QLatin1String("ModernLightShadow"))
        return {QStringLiteral(":/Styles/ModernStyle/"), classic};
    if (theme == QLatin1String("ModernGray"))
        return {dark, mid, classic};
    if (theme == QLatin1String("ModernStyle"))
        return {classic, classic};
    if (theme == QLatin1String("MidStyle"))
        return {dark, classic};
    if (theme == QLatin1String("VeltrinStyle"))
        return {};
    return {classic};
}

} // namespace

QString resourcePath(const QString& name)
{
    if (isAbsoluteName(name))
        return name;
    return applicationResourcePath() + name;
}

QIcon icon(const QString& name, const QSize& size)
{
    if (isAbsoluteName(name))
        return iconByPrefixAbs(name, size, true);
    auto* engine = new StyleIconEngine(name, size);
    // Checked before QIcon takes ownership of the engine, so on failure it must be deleted here.
    // The caller gets a plain null icon, which will not load itself after a later theme change.
    if (engine->loadedIcon().isNull()) {
        delete engine;
        return QIcon();
    }
    return QIcon(engine);
}

QIcon loadIconForEngine(const QString& name, const QSize& size)
{
    QStringList folders{applicationResourcePath()};
    folders += fallbackFolders(applicationStyleName());
    // The first folder that yields an icon supplies all of its states. A theme with only a normal
    // image does not borrow a hover image from a fallback folder. Misses are expected here, so
    // warnings stay off until the whole list has failed.
    for (const QString& folder : folders) {
        QIcon result = iconByPrefixAbs(folder + name, size, false);
        if (!result.isNull())
            return result;
    }
    qWarning("Style::loadIconForEngine('%s') is failed\n", qUtf8Printable(name));
    return QIcon();
}

QIcon iconByPrefixAbs(const QString& prefix, const QSize& size, bool warn)
{
    if (prefix.isEmpty())
        return QIcon();
    const double scale = styleScale();
    // The presence of "-normal.svg" alone selects the SVG family. If that file cannot be rendered
    // the result is null, and PNG files with the same prefix are not tried.
    if (QFile::exists(prefix + QLatin1String("-normal.svg")))
        return svgFamily(prefix, size, scale, warn);
    return pngFamily(prefix, size, scale, warn);
}

QPixmap fadedPixmap(const QPixmap& pixmap, double opacity)
{
    QImage image(pixmap.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is converted; the other painter in
        // this file is scoped the same way.
        QPainter p(&image);
        p.setOpacity(opacity);
        p.drawPixmap(0, 0, pixmap);
    }
    return QPixmap::fromImage(image);
}

QPixmap renderSvgPixmap(QSvgRenderer& renderer, const QSize& size, double scale)
{
    // One non-positive side is enough to drop the requested size in favour of the drawing's own.
    // Fractions are cut off: 15 × 15 at scale 1.25 is 18.75 and gives 18 × 18 pixels.
    const QSize base = (size.width() <= 0 || size.height() <= 0) ? renderer.defaultSize() : size;
    const QSize pixels(int(scale * base.width()), int(scale * base.height()));
    if (pixels.isEmpty())
        return QPixmap();
    QImage image(pixels, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        renderer.render(&p);
    }
    return QPixmap::fromImage(image);
}

QPixmap scaledPixmapFromFile(const QString& path, const QSize& size, double scale)
{
    QPixmap pixmap(path);
    // At scale 1 the file is returned as stored and the size argument has no effect.
    if (scale == 1.0 || pixmap.isNull())
        return pixmap;
    // A raster skin rendered from a drawing comes with that drawing: above
    // scale 1 it is drawn again at the size asked, so that it stays sharp.
    if (path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        // Reached for any scale other than 1, also below it. The last four characters, ".png", are
        // swapped for ".svg"; if that drawing is invalid, the raster is scaled below instead.
        const QString vector = path.left(path.size() - 4) + QLatin1String(".svg");
        if (QFile::exists(vector)) {
            QSvgRenderer renderer(vector);
            // Without a requested size the raster's own size is the base, so the redrawn image
            // fits the same layout: a 20 × 20 PNG at scale 1.5 becomes 30 × 30.
            const QSize base = size.width() > 0 && size.height() > 0 ? size : pixmap.size();
            if (renderer.isValid())
                return renderSvgPixmap(renderer, base, scale);
        }
    }
    // A requested size is met exactly, even if that distorts the image. Without one the
    // proportions are kept: 24 × 40 at scale 1.25 becomes 30 × 50.
    if (size.width() > 0 && size.height() > 0)
        return pixmap.scaled(int(scale * size.width()), int(scale * size.height()), Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
    return pixmap.scaledToHeight(int(scale * pixmap.height()), Qt::SmoothTransformation);
}

// A valid size is taken as final pixels, so the scale becomes 1. For a missing or invalid SVG the
// caller's pixmap is left untouched, while a raster that fails to load overwrites it with a null
// one; check the return value before using it.
bool loadScaledPixmap(QPixmap& pixmap, const QString& path, const QSize& size, bool /*flag*/)
{
    const bool sized = size.width() > 0 && size.height() > 0;
    const double scale = sized ? 1.0 : styleScale();
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        // A missing file is a normal miss of the fallback chain, not worth a warning.
        if (!QFile::exists(path))
            return false;
        QSvgRenderer renderer(path);
        if (!renderer.isValid())
            return false;
        pixmap = renderSvgPixmap(renderer, size, scale);
    } else {
        pixmap = scaledPixmapFromFile(path, size, scale);
    }
    return !pixmap.isNull();
}

bool loadScaledPixmap(QPixmap& pixmap, const QString& path) { return loadScaledPixmap(pixmap, path, QSize(-1, -1)); }

void setButtonShape(QWidget* widget, const char* shape)
{
    if (!widget)
        return;
    widget->setProperty("veltrinShape", QString::fromUtf8(shape));
    // The size comes from the icon the button holds now, so the icon has to be set before this
    // call. Asking for 512 × 512 yields the largest size the icon offers up to that limit.
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        const QIcon i = button->icon();
        if (!i.isNull())
            button->setIconSize(i.actualSize(QSize(512, 512), QIcon::Normal, QIcon::Off));
    }
}

void setButtonIcon(QAbstractButton* button, const QString& iconName, const QString& shapeName, const QSize& size)
{
    if (!button)
        return;
    button->setProperty("veltrinShape", shapeName);
    button->setProperty("veltrinIcon", iconName);
    // The size property is written only for a valid size; a value from an earlier call otherwise
    // stays in place.
    if (size.width() > 0 && size.height() > 0)
        button->setProperty("veltrinIconSize", size);
    button->setIcon(icon(iconName, size));
}

QPixmap appIconPixmap(int size, bool scaled)
{
    if (scaled) {
        const double v = size * styleScale();
        // Rounds half away from zero, unlike the truncation used for skin images: 15 at scale 1.5
        // is 22.5 and becomes 23.
        size = int(std::trunc(v + (v < 0 ? -0.5 : 0.5)));
    }
    const QIcon appIcon = QGuiApplication::windowIcon();
    if (appIcon.isNull() || size <= 0)
        return QPixmap();
    const QList<QSize> sizes = appIcon.availableSizes(QIcon::Normal, QIcon::Off);
    // An icon that lists no sizes is asked directly for the wanted one.
    if (sizes.isEmpty())
        return appIcon.pixmap(size, size);
    for (const QSize& s : sizes)
        if (s.width() == size)
            return appIcon.pixmap(s);
    // Takes the first wider entry in list order, not the nearest. With 16, 32 and 48 listed, a
    // request for 24 shrinks the 32 pixel image.
    for (const QSize& s : sizes)
        if (s.width() > size)
            return appIcon.pixmap(s).scaledToWidth(size, Qt::SmoothTransformation);
    return appIcon.pixmap(sizes.first()).scaledToWidth(size, Qt::SmoothTransformation);
}

// The name must include its extension, because the loader picks SVG or raster by it. Hot spot
// values of -1 make QCursor use the centre of the pixmap.
QCursor cursor(const char* name, int hotX, int hotY, const QSize& size)
{
    const QString path = QStringLiteral(":/cursors/") + QString::fromUtf8(name);
    const QSize wanted = (size.width() < 0 || size.height() < 0) ? QSize(-1, -1) : size;
    QPixmap pixmap;
    if (!loadScaledPixmap(pixmap, path, wanted) || pixmap.isNull())
        return QCursor(Qt::ArrowCursor);
    return QCursor(pixmap, hotX, hotY);
}

StyleIconEngine::StyleIconEngine(const QString& name, const QSize& size)
    : m_resourcePath(applicationResourcePath()), m_name(name), m_scale(styleScale()), m_size(size)
{
    m_icon = loadIconForEngine(m_name, m_size);
}

StyleIconEngine::~StyleIconEngine() = default;

// Folder and scale are stored before loading, so a failed load leaves a null icon and is not
// repeated at every paint, only after the next change. Exact comparison of the scale is enough
// because the stored value came from the same function.
void StyleIconEngine::refresh()
{
    const QString folder = applicationResourcePath();
    const double scale = styleScale();
    if (folder == m_resourcePath && scale == m_scale)
        return;
    m_resourcePath = folder;
    m_scale = scale;
    m_icon = loadIconForEngine(m_name, m_size);
}

void StyleIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    refresh();
    m_icon.paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize StyleIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    refresh();
    return m_icon.actualSize(size, mode, state);
}

QPixmap StyleIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    refresh();
    return m_icon.pixmap(size, mode, state);
}

// The copy keeps the remembered folder and scale along with the loaded icon, so cloning reads no
// files and the clone refreshes independently.
QIconEngine* StyleIconEngine::clone() const { return new StyleIconEngine(*this); }

// Being const, this cannot refresh; after a theme or scale change it reports the old sizes until a
// paint, pixmap or actualSize call has reloaded the icon.
QList<QSize> StyleIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state) const
{
    return m_icon.availableSizes(mode, state);
}

QString StyleIconEngine::iconName() const { return m_name; }

void StyleIconEngine::virtual_hook(int id, void* data)
{
    // QIcon::isNull asks the engine; answer for the loaded icon.
    if (id == QIconEngine::IsNullHook) {
        *static_cast<bool*>(data) = m_icon.isNull();
        return;
    }
    QIconEngine::virtual_hook(id, data);
}

} // namespace Veltrin::Style
