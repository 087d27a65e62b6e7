/*
 * Turns mouse input on a gradient bar into edits of the stop list and paints the result. hitTest
 * stores the marker under the pointer in selectedStop_ and returns a code that the mouse handlers
 * share through hitCode_: 0 for nothing, 1 for the marker row beside the markers, 2 for the first
 * stop, 3 for the last and 4 for an inner one. A drag lasts from left press to release and reports
 * dataChanged at its end, while the popup reports each change of its panel. Both work on
 * selectedStop_, so the index is refreshed whenever a new position may reorder the stops.
 */
#include "document/ui/GradientEdit.h"

#include "gui/GradientContextUI.h"
#include "gui/PopupDialog.h"
#include "gui/ScreenColor.h"
#include "style/StyleServices.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace Veltrin::GUI {

using Document::Gradient;
using Document::GradientStop;

namespace {

QPoint roundedPos(const QMouseEvent* event)
{
    const QPointF p = event->localPos();
    // Halves go up on both sides of zero: 2.5 gives 3 and -2.5 gives -2.
    return QPoint(int(std::floor(p.x() + 0.5)), int(std::floor(p.y() + 0.5)));
}

// The grey of a disabled bar: lighter than the swatches' (51 .. 255).
QRgb barGrey(QRgb c)
{
    // The weights add up to 32. White gives 32 * 255 = 8160, shifted to 2040, divided to 204 and
    // lifted to 255; black ends at 51. Pure green gives 4080, then 1020, masked to 1016, then 101
    // and finally 152.
    const int g = (((11 * qRed(c) + 16 * qGreen(c) + 5 * qBlue(c)) >> 2) & ~7) / 10 + 51;
    return qRgba(g, g, g, qAlpha(c));
}

QBrush checkerBrush()
{
    QPixmap tile(8, 8);
    tile.fill(Qt::white);
    QPainter p(&tile);
    p.fillRect(0, 0, 4, 4, QColor(0xC0, 0xC0, 0xC0));
    p.fillRect(4, 4, 4, 4, QColor(0xC0, 0xC0, 0xC0));
    return QBrush(tile);
}

// Channels in 0 .. 255 kept as doubles, so that blending loses nothing before the final cast to
// int.
struct Rgba {
    double r, g, b, a;
};

// Position of t between two stops; stops at one position weigh 0.
double localOf(double t, double a, double b)
{
    // Written as a negation so that a NaN position is caught along with equal ones, before the
    // division.
    if (!(b > a))
        return 0.0;
    return std::clamp((t - a) / (b - a), 0.0, 1.0);
}

} // namespace

GradientEdit::GradientEdit(QWidget* parent) : QWidget(parent), contextPanel_(new GradientContextUI(nullptr))
{
    setAttribute(Qt::WA_MouseTracking);
    connect(contextPanel_.data(), &GradientContextUI::ParamsChanged, this, &GradientEdit::OnContextChanged);
}

GradientEdit::~GradientEdit()
{
    // A widget with a parent is deleted by that parent, so only parentless ones are released here.
    // The stop panel starts without a parent and gets one when openStopPopup lays it out in the
    // popup; if no popup was ever opened, it must be released here.
    if (contextPanel_ && !contextPanel_->parent())
        contextPanel_->deleteLater();
    if (stopPopup_ && !stopPopup_->parent())
        stopPopup_->deleteLater();
}

int GradientEdit::markerRadius() { return qRound(6 * Style::styleScale()); }

void GradientEdit::setGradient(const Gradient& g)
{
    gradient = g.stops.size() < 2 ? Gradient() : g;
    // The old index would point at an unrelated stop of the new list, and OnContextChanged would
    // then write into it.
    selectedStop_ = -1;
    update();
}

QPoint GradientEdit::markerCenter(int stop) const
{
    const int r = markerRadius(), w = width(), h = height();
    const float p = gradient.stops[std::size_t(stop)].position;
    // With a width of 200 and a radius of 6, positions 0, 0.5 and 1 land on columns 7, 100 and
    // 193. paintEvent places the markers by the same formula.
    return QPoint(int(std::lround(r + 1 + p * (w - 2 * r - 2))), h - r - 3);
}

std::vector<QRgb> GradientEdit::barColumns(bool enabled) const
{
    const int r = markerRadius(), w = width();
    const int x1 = r + 1, x2 = w - r - 2;
    std::vector<QRgb> out;
    const auto& stops = gradient.stops;
    const int n = int(stops.size());
    // A widget too narrow for one column gives an empty list, and paintEvent then draws no
    // columns.
    if (x2 < x1 || n == 0)
        return out;
    const CMM::cProfile::ptr_t screen = screenProfile(this);
    std::vector<Rgba> colors;
    colors.reserve(std::size_t(n));
    for (const GradientStop& s : stops) {
        QColor c = s.color.ToQColor(screen);
        c.setAlphaF(std::clamp(s.opacity * 0.01, 0.0, 1.0));
        colors.push_back({double(c.red()), double(c.green()), double(c.blue()), double(c.alpha())});
    }
    // Smoothness is a percentage that mixes two weights: 0 keeps the linear one, 100 takes
    // SmoothStep's, and 25 takes three parts linear to one part smooth.
    const double smooth = gradient.smoothness * 0.01;
    const bool allColor = gradient.AllStopsHaveColor(), allOpacity = gradient.AllStopsHaveOpacity();
    const auto weightOf = [&](double t, int a, int b) {
        const double local = localOf(t, stops[std::size_t(a)].position, stops[std::size_t(b)].position);
        return local * (1 - smooth) + double(Document::SmoothStep(float(local))) * smooth;
    };
    // The pair of stops around t that carry a flag (colour or opacity).
    const auto flaggedPair = [&](double t, int u, bool all, auto has) -> std::pair<int, int> {
        // When all stops carry the flag, the neighbours are the answer. u + 1 is a valid index
        // because the walk below stops u at n - 2.
        if (all)
            return {u, u + 1};
        // If no flagged stop is found on a side, the end stop serves, flagged or not. Example:
        // stops at 0, 0.3, 0.7 and 1, where only the one at 0.3 has no colour. At t = 0.5, u is 1,
        // the colour pair is (0, 2) and the opacity pair is (1, 2).
        int a = 0, b = n - 1;
        for (int i = u; i >= 0; --i)
            if (stops[std::size_t(i)].position < t && has(stops[std::size_t(i)])) {
                a = i;
                break;
            }
        for (int i = u + 1; i < n; ++i)
            if (stops[std::size_t(i)].position >= t && has(stops[std::size_t(i)])) {
                b = i;
                break;
            }
        return {a, b};
    };
    // Kept outside the loop: t only grows, so u moves forward and never restarts. This relies on
    // the stops being sorted by position.
    int u = 0;
    out.reserve(std::size_t(x2 - x1 + 1));
    for (int x = x1; x <= x2; ++x) {
        // Divided by the number of columns, so t starts at 0 and stays below 1: with 186 columns
        // the last one has 185 / 186.
        const double t = double(x - x1) / double(x2 - x1 + 1);
        Rgba c;
        // Before the first and after the last stop the end colour holds.
        if (n == 1 || t <= 0 || t <= stops.front().position) {
            c = colors.front();
        } else if (t >= 1 || t >= stops.back().position) {
            c = colors.back();
        } else {
            while (u + 1 < n - 1 && stops[std::size_t(u + 1)].position < t)
                ++u;
            const auto [ca, cb] = flaggedPair(t, u, allColor, [](const GradientStop& s) { return s.hasColor != 0; });
            const auto [oa, ob] =
                flaggedPair(t, u, allOpacity, [](const GradientStop& s) { return s.hasOpacity != 0; });
            const double wc = weightOf(t, ca, cb);
            // Colour and opacity usually share their pair, and the weight is then not computed
            // twice.
            const double wo = (ca == oa && cb == ob) ? wc : weightOf(t, oa, ob);
            const Rgba& A = colors[std::size_t(ca)];
            const Rgba& B = colors[std::size_t(cb)];
            // a + (b - a) w: equal ends give exactly that value.
            const double oA = colors[std::size_t(oa)].a, oB = colors[std::size_t(ob)].a;
            c = {A.r + (B.r - A.r) * wc, A.g + (B.g - A.g) * wc, A.b + (B.b - A.b) * wc, oA + (oB - oA) * wo};
        }
        const QRgb px = qRgba(int(c.r), int(c.g), int(c.b), int(c.a));
        out.push_back(enabled ? px : barGrey(px));
    }
    return out;
}

void GradientEdit::paintEvent(QPaintEvent*)
{
    const bool enabled = !testAttribute(Qt::WA_Disabled);
    const int r = markerRadius(), w = width(), h = height();
    QPainter p(this);
    p.setPen(Qt::darkGray);
    p.setBrush(checkerBrush());
    // The two corners are inclusive and the pen adds one column and one row. The frame therefore
    // covers columns r and w - r - 1 and encloses exactly the columns that barColumns returns.
    p.drawRect(QRect(QPoint(r, 0), QPoint(w - r - 2, h - 2)));
    const std::vector<QRgb> columns = barColumns(enabled);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const int x = r + 1 + int(i);
        // The pen keeps the column's alpha, so the checkerboard shows through transparent parts.
        p.setPen(QColor::fromRgba(columns[i]));
        p.drawLine(x, 1, x, h - 2);
    }
    // Switched on only after the columns, because antialiasing would smear their one-pixel lines
    // over neighbouring columns.
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < int(gradient.stops.size()); ++i) {
        const GradientStop& s = gradient.stops[std::size_t(i)];
        const QPointF centre(r + 1 + s.position * (w - 2 * r - 2), h - r - 3);
        p.setPen(Qt::white);
        // A white disc one pixel larger goes under the marker and leaves a light rim around it.
        p.drawEllipse(centre, r + 1, r + 1);
        QColor c = s.color.ToQColor({});
        if (!enabled)
            c = QColor::fromRgba(barGrey(c.rgba()));
        p.setPen(enabled ? QColor(Qt::black) : QColor(Qt::darkGray));
        p.setBrush(c);
        p.drawEllipse(centre, r, r);
    }
}

int GradientEdit::hitTest(int x, int y)
{
    const int r = markerRadius(), w = width(), h = height();
    const int n = int(gradient.stops.size());
    for (int i = 0; i < n; ++i) {
        // Width 200, radius 6 and position 0.5 give int(187 * 0.5 + 6) = 99. The press and move
        // handlers invert this same mapping to get a position from x.
        const int cx = int(gradient.stops[std::size_t(i)].position * float(w - 1 - 2 * r) + float(r));
        const int dx = cx - x, dy = h - 3 - r - y;
        // With a radius of 6, offsets 3 and 5 hit (34 < 36), while a distance of exactly 6 misses.
        // Where markers overlap, the lower index wins.
        if (dx * dx + dy * dy < r * r) {
            selectedStop_ = i;
            markerX_ = cx;
            return i == 0 ? 2 : i == n - 1 ? 3 : 4;
        }
    }
    // A miss leaves selectedStop_ and markerX_ as they were, so callers must check the code before
    // using them.
    return (h - 2 * r - 3 <= y && y < h - 3) ? 1 : 0;
}

void GradientEdit::updateCursor() { setCursor(hitCode_ == 1 ? Qt::PointingHandCursor : Qt::ArrowCursor); }

bool GradientEdit::popupVisible() const { return stopPopup_ && stopPopup_->isVisible(); }

void GradientEdit::mousePressEvent(QMouseEvent* event)
{
    if (popupVisible())
        return;
    const QPoint at = roundedPos(event);
    if (event->button() == Qt::LeftButton) {
        dragging_ = true;
        hitCode_ = hitTest(at.x(), at.y());
        if (hitCode_ == 1) {
            const int r = markerRadius();
            const float t = float(at.x() - r) / float(width() - 1 - 2 * r);
            if (t > 0.01f && t < 0.99f) {
                const int index = gradient.InsertStopAt(t);
                if (index >= 0) {
                    selectedStop_ = index;
                    markerX_ = at.x();
                    // Treating the new stop as an inner one lets the same press go on to drag it.
                    hitCode_ = 4;
                    update();
                }
            }
        }
        // Pressing at 103 on a marker centred at 100 stores -3. The move handler adds it back, so
        // the marker does not jump to the pointer.
        dragOffset_ = markerX_ - at.x();
        return;
    }
    if (event->button() == Qt::RightButton && !dragging_) {
        hitCode_ = hitTest(at.x(), at.y());
        if (hitCode_ >= 2)
            openStopPopup(selectedStop_);
    }
    QWidget::mousePressEvent(event);
}

void GradientEdit::mouseMoveEvent(QMouseEvent* event)
{
    if (popupVisible())
        return;
    const QPoint at = roundedPos(event);
    if (!dragging_) {
        // Hit testing runs only outside a drag; during one, hitCode_ has to stay 4 even when the
        // pointer leaves the marker.
        hitCode_ = hitTest(at.x(), at.y());
        updateCursor();
    } else if (hitCode_ == 4) {
        const int r = markerRadius();
        const float t = float(at.x() + dragOffset_ - r) / float(width() - 1 - 2 * r);
        const bool onBar = t >= 0.01f && t <= 0.99f && at.y() >= 0 && at.y() < height();
        bool changed = false;
        const int n = int(gradient.stops.size());
        // A negative index in the middle of a drag means the stop was pulled off the bar. Coming
        // back inserts the saved copy, with its colour and opacity, at the new position.
        if (selectedStop_ < 0) {
            if (onBar) {
                removedStop_.position = t;
                selectedStop_ = gradient.AddStop(removedStop_);
                changed = true;
            }
        } else if (selectedStop_ < n) {
            GradientStop& s = gradient.stops[std::size_t(selectedStop_)];
            if (!onBar) {
                // Copied before the removal, since s refers into the list that RemoveStop changes.
                removedStop_ = s;
                gradient.RemoveStop(selectedStop_);
                selectedStop_ = -1;
                changed = true;
            } else if (t != s.position) {
                s.position = t;
                // Passing another stop changes the index, and the next move must go on with the
                // same stop.
                selectedStop_ = gradient.ReorderStop(selectedStop_);
                changed = true;
            }
        }
        if (changed)
            update();
    }
    QWidget::mouseMoveEvent(event);
}

void GradientEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        dragging_ = false;
        // Code 4 covers inserting, moving and removing. A plain click on an inner marker also
        // emits, so the owner may receive an unchanged gradient.
        if (hitCode_ == 4)
            emit dataChanged();
    }
    QWidget::mouseReleaseEvent(event);
}

void GradientEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (popupVisible())
        return;
    if (!dragging_) {
        const QPoint at = roundedPos(event);
        hitCode_ = hitTest(at.x(), at.y());
        if (hitCode_ >= 2) {
            openStopPopup(selectedStop_);
            return;
        }
    }
    QWidget::mouseDoubleClickEvent(event);
}

void GradientEdit::enterEvent(QEvent* event)
{
    updateCursor();
    QWidget::enterEvent(event);
}

void GradientEdit::leaveEvent(QEvent* event) { QWidget::leaveEvent(event); }

void GradientEdit::openStopPopup(int stop)
{
    const int n = int(gradient.stops.size());
    if (stop < 0 || stop >= n || !contextPanel_)
        return;
    const GradientStop& s = gradient.stops[std::size_t(stop)];
    GradientContextUI* panel = contextPanel_;
    panel->position = s.position;
    panel->colorEnabled = s.hasColor != 0;
    panel->opacityEnabled = s.hasOpacity != 0;
    panel->opacity = s.opacity;
    panel->stopColor = s.color;
    // The first and last stops keep their position in the popup, just as a drag moves only inner
    // ones.
    panel->positionLocked = stop == 0 || stop == n - 1;
    panel->updateControls();
    // The popup is built on first use and then reused; adding the panel to its layout also gives
    // the panel its parent.
    if (!stopPopup_) {
        stopPopup_ = new PopupDialog(this, 1);
        auto* layout = new QVBoxLayout(stopPopup_);
        layout->setSpacing(2);
        if (Style::isModernStyle())
            layout->setContentsMargins(3, 3, 7, 7);
        else
            layout->setContentsMargins(2, 2, 2, 2);
        layout->addWidget(panel);
        connect(stopPopup_, &PopupDialog::finished, this, &GradientEdit::StopPopupForm);
    }
    const QRect place = PopupDialog::fitToScreen(QCursor::pos() - QPoint(2, 2), stopPopup_);
    PopupDialog::showAt(stopPopup_, place.topLeft());
    emit EyedropperEnabled(true, selectedStop_);
}

void GradientEdit::StopPopupForm(int)
{
    if (stopPopup_)
        emit EyedropperEnabled(false, 0);
}

void GradientEdit::OnContextChanged()
{
    const int n = int(gradient.stops.size());
    if (!contextPanel_ || selectedStop_ < 0 || selectedStop_ >= n)
        return;
    GradientStop& s = gradient.stops[std::size_t(selectedStop_)];
    s.position = contextPanel_->position;
    s.hasColor = contextPanel_->colorEnabled ? 1 : 0;
    s.hasOpacity = contextPanel_->opacityEnabled ? 1 : 0;
    s.opacity = contextPanel_->opacity;
    s.color = contextPanel_->stopColor;
    // The position may have changed the order, so the index is renewed for the next change. The
    // reference s may name another stop from here on.
    selectedStop_ = gradient.ReorderStop(selectedStop_);
    update();
    emit dataChanged();
}

} // namespace Veltrin::GUI
