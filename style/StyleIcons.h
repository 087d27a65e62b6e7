#pragma once
// Theme icons, skin pixmaps and cursors. A theme-relative name such as
// "std/arrow_back" is looked up in the current theme's folder and then in the
// fallback folders; icons made by `icon` reload themselves when the theme or
// the interface scale changes.
#include <QCursor>
#include <QIcon>
#include <QIconEngine>
#include <QPixmap>
#include <QSize>
#include <QString>

class QAbstractButton;
class QSvgRenderer;
class QWidget;

namespace Veltrin::Style {

// A theme-relative name with the application style's folder in front; empty
// and absolute names ("$", "/", ":", "\\" or a drive letter) stay unchanged.
QString resourcePath(const QString& name);
// The theme icon of a name (null when no folder has it); absolute names are
// built once from their file family.
QIcon icon(const QString& name, const QSize& size = QSize(-1, -1));
// The theme lookup with the fallback folders of the current theme.
QIcon loadIconForEngine(const QString& name, const QSize& size);
// An icon from the files prefix + "-normal.svg" ... or the PNG names.
QIcon iconByPrefixAbs(const QString& prefix, const QSize& size, bool warn);
// The pixmap painted at the given opacity onto a transparent image.
QPixmap fadedPixmap(const QPixmap& pixmap, double opacity);
// The SVG rendered at truncate(scale × size) (the SVG's own size when the size is not valid).
QPixmap renderSvgPixmap(QSvgRenderer& renderer, const QSize& size, double scale);
// A raster image scaled by the interface scale (as stored at scale 1).
QPixmap scaledPixmapFromFile(const QString& path, const QSize& size, double scale);
// A skin image: SVG rendered, raster scaled; the style scale applies when the size is not valid.
bool loadScaledPixmap(QPixmap& pixmap, const QString& path, const QSize& size, bool flag = false);
bool loadScaledPixmap(QPixmap& pixmap, const QString& path);

// Marks a button for the painters ("veltrinShape") and sizes its icon.
void setButtonShape(QWidget* widget, const char* shape);
// Marks a button with a shape and a theme icon and sets that icon.
void setButtonIcon(QAbstractButton* button, const QString& iconName, const QString& shapeName,
                   const QSize& size = QSize(-1, -1));
// The application icon at a size (scaled by the interface scale when asked).
QPixmap appIconPixmap(int size, bool scaled);
// A cursor from ":/cursors/" + name; the arrow cursor when the image is missing.
QCursor cursor(const char* name, int hotX = -1, int hotY = -1, const QSize& size = QSize(-1, -1));

// The engine behind `icon`: remembers the folder and scale it loaded under.
class StyleIconEngine : public QIconEngine {
public:
    StyleIconEngine(const QString& name, const QSize& size);
    ~StyleIconEngine() override;

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QList<QSize> availableSizes(QIcon::Mode mode = QIcon::Normal, QIcon::State state = QIcon::Off) const override;
    QString iconName() const override;
    void virtual_hook(int id, void* data) override;

    const QIcon& loadedIcon() const { return m_icon; }

private:
    StyleIconEngine(const StyleIconEngine& other) = default;
    void refresh();

    QString m_resourcePath;
    QString m_name;
    QIcon m_icon;
    double m_scale = 1.0;
    QSize m_size;
};

} // namespace Veltrin::Style
