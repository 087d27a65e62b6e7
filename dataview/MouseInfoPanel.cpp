/*
 * Shows a small floating panel next to the cursor and builds the coordinate texts for it.
 * SetContent or Label puts a widget in, and ShowAt then places the panel through PlaceAt and
 * Place, which keep it inside the screen. Units and resolution come from the guides model, with
 * fallbacks when there is none. InfoPanelValue converts and formats one coordinate, and
 * InfoPanelPoint joins two of them into a table.
 */
#include "dataview/MouseInfoPanel.h"

#include "dataview/Guidelines.h"
#include "dataview/ImageWindow.h"
#include "dataview/MeasureUnits.h"
#include "gpu/GPUWidget.h"
#include "style/StyleElements.h"
#include "style/StyleServices.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionFrame>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

namespace Veltrin::DataView {

MouseInfoPanel::MouseInfoPanel(Guidelines* model, ImageWindow* window)
    : QWidget(window, Qt::Tool | Qt::FramelessWindowHint), model_(model), window_(window)
{
    if (Style::isModernStyle()) {
        setAttribute(Qt::WA_TranslucentBackground);
        setAutoFillBackground(false);
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 7, 7);
    layout->setSpacing(2);
    // Keys stay with the view.
    setFocusProxy(window);
}

// The layout hands over only its item, which is deleted at once, while the widget itself is freed
// later from the event loop. The new widget must therefore not be the current content. Setting
// content does not show a hidden panel; ShowAt does.
void MouseInfoPanel::SetContent(QWidget* widget)
{
    if (content_) {
        if (QLayoutItem* item = layout()->takeAt(layout()->indexOf(content_)))
            delete item;
        content_->hide();
        content_->deleteLater();
        content_ = nullptr;
    }
    if (!widget) {
        hide();
        return;
    }
    content_ = widget;
    widget->setFocusProxy(window_);
    layout()->addWidget(widget);
}

QLabel* MouseInfoPanel::Label()
{
    if (auto* label = qobject_cast<QLabel*>(content_))
        return label;
    auto* label = new QLabel;
    label->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    label->setScaledContents(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetContent(label);
    return label;
}

// The panel goes right of the point by |offset|. A positive offset also puts it below; a negative
// one puts it above, with its bottom edge 5 pixels under the point. The shifts dx and dy then keep
// it within the available area.
QPoint MouseInfoPanel::Place(const QPoint& g, const QRect& A, const QSize& size, int offset)
{
    const int W = size.width(), H = size.height();
    const int x = g.x() + std::abs(offset);
    const int y = offset >= 0 ? g.y() + offset : g.y() + 5 - H;
    int dx = 0, dy = 0;
    if (x < A.left() + 2)
        dx = A.left() + 2 - x;
    else if (x + W > A.right() - 1)
        dx = A.right() - 1 - (x + W);
    if (y < A.top() + 2)
        dy = A.top() + 2 - y;
    else if (y + H > A.bottom() - 1)
        dy = A.bottom() - 1 - (y + H);
    // Pushed left towards the cursor: below the cursor instead, when it fits.
    const int extra = offset < 0 && dx < 0 && y + 2 * H <= A.bottom() - 1 ? H : 0;
    // Example: point (1900, 100), offset -16, panel 80x40, screen 1920x1080. The start (1916, 65)
    // is shifted left by 78 and, as there is room, down by 40, giving (1838, 105), so the panel
    // does not cover the cursor.
    return {x + dx, y + dy + extra};
}

QPoint MouseInfoPanel::PlaceAt(const QPoint& point, int offset) const
{
    QWidget* gpu = window_ ? static_cast<QWidget*>(window_->GetGPUWidget()) : nullptr;
    const QPoint g = gpu ? gpu->mapToGlobal(point) : point;
    QScreen* screen = QGuiApplication::screenAt(g);
    // The point can lie outside every screen during a drag.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect A = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 20, 1 << 20);
    QSize s = content_ ? content_->sizeHint() : sizeHint();
    s = s.expandedTo(minimumSize()).boundedTo(maximumSize());
    return Place(g, A, s, offset);
}

void MouseInfoPanel::ShowAt(const QPoint& point, int offset)
{
    // Moved before it is shown, so that it does not appear at its old place first.
    move(PlaceAt(point, offset));
    if (!isVisible()) {
        show();
        raise();
    }
}

int MouseInfoPanel::Units() const { return model_ ? model_->GetRulerStyle().units : kUnitPixels; }

void MouseInfoPanel::Resolution(double* x, double* y) const
{
    // Without a model the outputs stay untouched, so callers must preset them, as InfoPanelValue
    // does with 72.
    if (model_)
        model_->GetResolution(x, y);
}

void MouseInfoPanel::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    QStyleOptionFrame option;
    option.initFrom(this);
    style()->drawControl(QStyle::ControlElement(Style::CE_PopupPanel), &option, &p, this);
    p.end();
    QWidget::paintEvent(event);
}

void HideIfVisible(QWidget* widget)
{
    if (widget && widget->isVisible())
        widget->hide();
}

QString InfoPanelValue(const MouseInfoPanel& panel, int axis, double pixels, int extent)
{
    int units = panel.Units();
    if (units < 0 || units >= kUnitCount)
        units = kUnitPixels;
    const MeasureUnit* unit = &MeasureUnits[units];
    double value = pixels;
    if (units != kUnitPixels) {
        double rx = 72, ry = 72;
        panel.Resolution(&rx, &ry);
        value = ConvertUnits(&MeasureUnits[kUnitPixels], unit, extent, pixels, axis == 0 ? rx : ry);
    }
    return FormatUnitValue(unit, MeasureUnits[kUnitPixels].decimals, value) +
           UnitSuffix(QString::fromLatin1(unit->shortName));
}

QString InfoPanelPoint(const MouseInfoPanel& panel, double x, double y, int width, int height)
{
    const QString units =
        UnitSuffix(QString::fromLatin1(MeasureUnits[std::clamp(panel.Units(), 0, kUnitCount - 1)].shortName));
    QString vx = InfoPanelValue(panel, 0, x, width), vy = InfoPanelValue(panel, 1, y, height);
    // InfoPanelValue has already appended the suffix; it is cut off here because the template adds
    // it separately.
    vx.chop(units.size());
    vy.chop(units.size());
    // One arg call fills all four places, so a "%" suffix is not scanned as a place marker.
    return QStringLiteral("<html><body><table><tr><td align=right>X: </td><td align=right>%1%2</td></tr><tr><td "
                          "align=right>Y: </td><td align=right>%3%4</td></tr></table></body></html>")
        .arg(vx, units, vy, units);
}

} // namespace Veltrin::DataView
