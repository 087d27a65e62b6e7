/*
 * Arranges an image window: tabs, scroll bars, zoom field, rulers and a GPU widget holding one or
 * two viewports. It keeps the split mode in views_, where 0 shows one image, 1 shows two behind
 * tabs, 2 shows two as one picture cut by a movable line, and 3 shows two in equal halves.
 * SetSplitMode prepares the viewports through ApplyMode, and setGeometry turns the stored mode,
 * divider and orientation_ into rectangles. Later changes update that state first and then call
 * Relayout, which repeats setGeometry on the last rectangle. Changes to the mode, direction, order
 * or tab are bracketed by BeginUpdate and EndUpdate.
 */
#include "dataview/ImageWindowLayout.h"

#include "dataview/Guidelines.h"
#include "dataview/MultiViewport.h"
#include "dataview/ZoomLadder.h"
#include "gpu/FastViewport.h"
#include "gpu/GPUWidget.h"
#include "gpu/Log.h"
#include "gpu/ScreenGeometry.h"
#include "gui/VeltrinStyledPushBTab.h"
#include "style/ExtendedPalette.h"
#include "style/StylePainting.h"
#include "style/StyleServices.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace Veltrin::DataView {

using GPU::FastViewport;

namespace {

constexpr int kViewportBackground = 66;
// Slots handed to Style::extendedColor together with a default colour.
constexpr int kSplitterLine = 68;
constexpr int kSplitterLineDisabled = 69;
constexpr int kCentralWidgetColor = 101;

// Weights are on the 0 to 99 scale, with 50 normal and 75 bold. A weight of 63 asked to be bold
// stays 63, and asked to be normal becomes 50.
void setBold(QWidget* button, bool bold)
{
    QFont f = button->font();
    // Only a weight on the other side of the middle changes.
    if (bold ? f.weight() < 57 : f.weight() > 57) {
        f.setWeight(bold ? 75 : 50);
        button->setFont(f);
    }
}

} // namespace

ScrollBarsJoint::ScrollBarsJoint(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ScrollBarsJoint"));
}

void ScrollBarsJoint::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (Style::isModernStyle()) {
        // A QRect built from two points includes both, so starting at x = 1 leaves the first pixel
        // column unpainted.
        p.fillRect(QRect(QPoint(1, 0), QPoint(width() - 1, height())),
                   Style::extendedColor(kCentralWidgetColor, palette().color(QPalette::Window)));
        return;
    }
    p.setPen(palette().color(QPalette::Midlight));
    p.setBrush(palette().color(QPalette::Window));
    // drawRect strokes one pixel beyond the rectangle's size. For a width of 17 the rectangle is
    // 16 wide and its outline ends on column 16, the last one.
    p.drawRect(QRect(QPoint(0, 0), QPoint(width() - 2, height() - 2)));
    p.drawLine(QPoint(0, 0), QPoint(width() - 2, height() - 2));
}

// The widgets are children of the parent, which deletes them; this layout only places them. Index
// 0 is the "After" side and index 1 the "Before" side, for tabs_, captions_ and the viewports
// alike.
ImageWindowLayout::ImageWindowLayout(QWidget* parent, MultiViewport* views) : QLayout(parent), views_(views)
{
    for (int i = 0; i < 2; ++i) {
        tabs_[i] = new VeltrinStyledPushBTab(parent);
        tabs_[i]->setProperty(i == 0 ? "After" : "Before", true);
        tabs_[i]->setCheckable(true);
        tabs_[i]->setText(QCoreApplication::translate("ImageWindow", captions_[i]));
        tabs_[i]->hide();
    }
    tabs_[0]->setChecked(true);
    setBold(tabs_[0], true);
    setBold(tabs_[1], false);

    vscroll_ = new QScrollBar(Qt::Vertical, parent);
    vscroll_->setObjectName(QStringLiteral("VertScroll"));
    vscroll_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    vscroll_->setProperty("noScrollRightBorder", true);
    Style::setButtonShape(vscroll_, "ScrollBig");
    hscroll_ = new QScrollBar(Qt::Horizontal, parent);
    hscroll_->setObjectName(QStringLiteral("HorzScroll"));
    hscroll_->setProperty("noDownBorder", true);
    hscroll_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Style::setButtonShape(hscroll_, "ScrollBig");

    zoomBox_ = new QDoubleSpinBox(parent);
    zoomBox_->setObjectName(QStringLiteral("ZoomBox"));
    // The field holds percent while the ladder's limits are factors, so 1.0 becomes 100. The range
    // has to come before setValue, because a new QDoubleSpinBox stops at 99.99 and would cut 100
    // down.
    zoomBox_->setRange(ZoomMinimum() * 100, ZoomMaximum() * 100);
    zoomBox_->setDecimals(1);
    zoomBox_->setSuffix(QStringLiteral("%"));
    zoomBox_->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // The field is as high as the scroll bar beside it: a frame inside it
    // leaves its line edit less than a line of text. Without one the themes
    // still draw their one-pixel box and the text keeps the rest.
    zoomBox_->setFrame(false);
    zoomBox_->setProperty("boxBorder", true);
    zoomBox_->setProperty("unBoldFont", true);
    zoomBox_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    zoomBox_->setFixedWidth(60);
    zoomBox_->setValue(100);

    // This inner layout has no parent and is positioned by hand from setGeometry, so the
    // destructor has to delete it. That does not delete the zoom field or the scroll bar.
    infoBar_ = new QHBoxLayout();
    infoBar_->setObjectName(QStringLiteral("InfoBarLayout"));
    infoBar_->setSpacing(0);
    infoBar_->setContentsMargins(0, 0, 0, 0);
    infoBar_->addWidget(zoomBox_);
    infoBar_->addWidget(hscroll_);

    corner_ = new ScrollBarsJoint(parent);
    // A string-based connect is checked only at run time, so the signal is looked up first: a
    // plain QApplication does not have it.
    if (qApp->metaObject()->indexOfSignal("styleChanged()") >= 0)
        connect(qApp, SIGNAL(styleChanged()), this, SLOT(UpdateSplitterColor()));
}

ImageWindowLayout::~ImageWindowLayout() { delete infoBar_; }

bool ImageWindowLayout::IsContinuousSplit() const { return views_->GetSplitMode() == 2; }

// ---- geometry ----

void ImageWindowLayout::setGeometry(const QRect& rect)
{
    // An empty rectangle is dropped before it is stored, so geometry() keeps the last usable one
    // for Relayout. From here on R and B are exclusive edges, hence the many "- 1" where a QPoint
    // names a last pixel.
    if (rect.right() < rect.left() || rect.bottom() < rect.top())
        return;
    QLayout::setGeometry(rect);
    int L = rect.left(), T = rect.top(), R = rect.right() + 1, B = rect.bottom() + 1;
    const bool swapped = views_->IsSplitSwapped();
    const int mode = views_->GetSplitMode();
    if (mode == 1) {
        // Unswapped, index 1 comes first, on the left; the viewports below follow the same order.
        QWidget* first = tabs_[swapped ? 0 : 1];
        QWidget* second = tabs_[swapped ? 1 : 0];
        // The hint within the tab's own bounds (the interface scale sets them).
        const int h = qBound(first->minimumHeight(), first->sizeHint().height(), first->maximumHeight());
        // The second tab takes the odd pixel: a width of 301 gives 150 and 151.
        const int half = (R - L) / 2;
        first->setGeometry(QRect(QPoint(L, T), QPoint(L + half - 1, T + h - 1)));
        second->setGeometry(QRect(QPoint(L + half, T), QPoint(R - 1, T + h - 1)));
        T += h;
    }
    const bool modern = Style::isModernStyle();
    // One pixel is kept free at the left and top, and outside the modern style at the right and
    // bottom too.
    ++L;
    ++T;
    if (!modern) {
        --R;
        --B;
    }
    // In the modern style the scroll bars and the info bar take that pixel back, so T - m is the
    // edge T had before the increment.
    const int m = modern ? 1 : 0;
    const QSize hs = hscroll_->sizeHint(), vs = vscroll_->sizeHint();
    const bool rulers = guides_ && modern && guides_->RulersVisible();
    const int t = rulers ? Guidelines::RulerThickness() : 0;
    vscroll_->setGeometry(QRect(QPoint(R - vs.width(), T - m + t), QPoint(R - 1, B - hs.height() + m - 1)));
    const int cornerTop = Style::isShadowTheme() ? B - hs.height() + m : B - hs.height();
    const int cornerRight = modern && !Style::isShadowTheme() ? R : R - 1;
    corner_->setGeometry(QRect(QPoint(R - vs.width(), cornerTop), QPoint(cornerRight, B - 1)));
    int v = vs.width(), u = hs.height();
    // Without rulers the scroll bar's width leaves R now, and v becomes 0 so that it is not
    // subtracted twice. With rulers R and B stay whole for PlaceRulers, and v and u take the bars
    // off the GPU widget afterwards. B is reduced only after the info bar is placed, since that
    // bar sits on the bottom edge.
    if (!rulers) {
        R -= vs.width();
        v = 0;
    }
    const int infoRight = R + m - 1 - (t ? hs.height() : 0);
    // The font has to be settled before the bar is laid out. The invalidate call then drops cached
    // size hints, so that even an unchanged rectangle is laid out again.
    FitZoomBoxText(hs.height());
    infoBar_->invalidate();
    infoBar_->setGeometry(QRect(QPoint(L - m + t, B - hs.height()), QPoint(infoRight, B - 1)));
    if (!rulers) {
        B -= hs.height();
        u = 0;
    }
    if (guides_)
        guides_->PlaceRulers(L, T, R, B);
    GPU::GPUWidget* gpu = views_->Widget();
    if (!gpu)
        return;
    gpu->setGeometry(QRect(QPoint(L, T), QPoint(R - v - 2, B - u - 2)));
    const int W = R - v - 1 - L, H = B - u - 1 - T;
    // Modes 0 and 1 show a single viewport, so the current one fills the widget. Its rectangle is
    // relative to the GPU widget, not to the window.
    if (mode < 2) {
        if (FastViewport* cur = views_->GetCurrentViewport())
            cur->SetViewportRect({0, 0, W, H});
        if (progress_ && progress_->isVisible())
            PlaceProgressWidget();
        return;
    }
    const double f = mode == 2 ? views_->GetSplitDivider() : 0.5;
    const double share = (orientation_ == 0 || orientation_ == 2) ? 1 - f : f;
    IRect first, line, second;
    ISize combined;
    if (views_->GetSplitDirection() == 0) {
        const int fw = int(GPU::RoundHalfAway(share * (W - 3)));
        first = {0, 0, fw, H};
        line = {fw, 0, fw + 3, H};
        second = {fw + 3, 0, W, H};
        combined = {W - 3, H};
    } else {
        const int fh = int(GPU::RoundHalfAway(share * (H - 3)));
        first = {0, 0, W, fh};
        line = {0, fh, W, fh + 3};
        second = {0, fh + 3, W, H};
        combined = {W, H - 3};
    }
    const int firstIndex = swapped ? 0 : 1;
    for (int index : {firstIndex, 1 - firstIndex}) {
        FastViewport* vp = views_->GetViewport(index);
        const IRect& area = index == firstIndex ? first : second;
        if (!vp)
            continue;
        // In the continuous split both viewports show parts of one picture, so each is placed
        // against the combined size, which leaves out the three pixels of the line. Mode 3 needs
        // only the rectangles.
        if (mode == 2) {
            const ISize own{area.width(), area.height()};
            views_->PlaceViewport(index, own, views_->CombinedRectFor(index, own, combined));
        }
        vp->SetViewportRect(area);
    }
    views_->DividerViewport()->SetViewportRect(line);
    // Shape 1 runs along the middle pixel of the three-pixel strip. UpdateSplitterColor colours
    // the same shape, so the number must match there.
    GPU::Decoration& deco = views_->DividerDecoration();
    deco.Invalidate();
    if (views_->GetSplitDirection() == 0)
        deco.SetLine(1, 1, 0, 1, H);
    else
        deco.SetLine(1, 0, 1, W, 1);
    deco.Update();
    if (progress_ && progress_->isVisible())
        PlaceProgressWidget();
}

// The tab row and the rulers count only while shown. Without either, a scroll bar 17 wide gives a
// width of 17 + 131 = 148. The bottom row is as high as the taller of scroll bar and zoom field.
QSize ImageWindowLayout::SizeFor(bool minimum) const
{
    const auto size = [minimum](QWidget* w) { return minimum ? w->minimumSizeHint() : w->sizeHint(); };
    const bool tabbed = views_->GetSplitMode() == 1;
    const int ruler = guides_ && guides_->RulersVisible() ? Guidelines::RulerThickness() : 0;
    int w = (tabbed ? 2 * size(tabs_[1]).width() : 0) + size(vscroll_).width() + ruler + 131;
    int h = (tabbed ? size(tabs_[1]).height() + 1 : 0) + std::max(size(hscroll_).height(), size(zoomBox_).height()) +
            ruler + 131;
    return {w, h};
}

QSize ImageWindowLayout::minimumSize() const { return SizeFor(true); }

QSize ImageWindowLayout::sizeHint() const { return SizeFor(false); }

// Applies changed split state although the window keeps its size. Before the first valid placement
// there is no rectangle to reuse, and nothing happens.
void ImageWindowLayout::Relayout()
{
    const QRect g = geometry();
    if (g.isValid())
        setGeometry(g);
}

void ImageWindowLayout::PaintBackground(QPaintEvent* event)
{
    QWidget* w = Window();
    // The painter opens on the window itself, so this has to run within that window's paint event.
    QPainter p(w);
    p.setClipRegion(event->region());
    p.fillRect(w->rect(), w->palette().color(QPalette::Window));
}

// ---- split modes ----

void ImageWindowLayout::UpdateOrientation()
{
    // Bit 0 is the swapped order and bit 1 is direction 1, so swapped with direction 1 gives 3.
    // setGeometry takes the area shares from this cached value but reads the order directly, so it
    // must be refreshed before a Relayout in modes 2 and 3.
    orientation_ = (views_->IsSplitSwapped() ? 1 : 0) + (views_->GetSplitDirection() == 1 ? 2 : 0);
}

// The new mode is stored first because the helpers read it back from views_. Captions and divider
// come after ApplyMode, which may have just created the second viewport.
void ImageWindowLayout::SetSplitMode(int mode, int direction)
{
    views_->BeginUpdate();
    const int old = views_->GetSplitMode();
    views_->SetSplitMode(mode);
    views_->SetSplitDirection(direction);
    // This is the viewport whose view the new mode takes over: the open tab when leaving tabs,
    // else 0. Going from mode 0 to tabs with currentTab_ at 1 therefore syncs viewport 1 from
    // viewport 0.
    int previous = 0;
    if (old == 2 && mode != 2)
        views_->LeaveContinuousSplit();
    else
        previous = old == 1 ? currentTab_ : 0;
    // ApplyMode accepts only index 0 or 1, so a current index of 2 is turned into 0.
    if (mode >= 2) {
        ApplyMode(mode, views_->GetCurrentIndex() == 2 ? 0 : views_->GetCurrentIndex(), previous);
        SetSplitShown(true);
        for (auto* t : tabs_)
            if (!t->isHidden())
                t->hide();
    } else if (mode == 1) {
        ApplyMode(mode, currentTab_, previous);
        for (auto* t : tabs_)
            if (t->isHidden())
                t->show();
        SetSplitShown(false);
    } else {
        ApplyMode(0, 0, previous);
        for (auto* t : tabs_)
            t->hide();
        SetSplitShown(false);
    }
    views_->ReapplyPending();
    if (guides_) {
        // In single mode the guides let go of viewport 1, even if it still exists hidden.
        guides_->SetViewport(1, mode == 0 ? nullptr : views_->GetViewport(1));
        guides_->Update(true, true, true, true);
    }
    // The signals below go out after the batch is closed, once viewports and guides are in their
    // new state.
    views_->EndUpdate();
    if (FastViewport* v0 = views_->GetViewport(0))
        emit v0->SetBaseImage();
    views_->EmitViewportMoved();
}

void ImageWindowLayout::ApplyMode(int mode, int index, int previous)
{
    FastViewport* v0 = views_->GetViewport(0);
    if (mode >= 1) {
        // The second viewport is made when a two-image mode first needs it. Returning to mode 0
        // only hides it, so a later split finds it again.
        if (!views_->GetViewport(1)) {
            auto* v1 = new FastViewport();
            v1->setObjectName(QStringLiteral("ImageWindowSlaveViewport"));
            v1->setVisible(index == 1);
            if (v0)
                v1->SetBackgroundColor(v0->BackgroundColor());
            v1->SetText(QString());
            views_->SetViewport(1, v1);
        }
        views_->SetCurrentIndex(index);
        FastViewport* v1 = views_->GetViewport(1);
        if (mode == 1) {
            if (index != previous)
                views_->SyncFrom(previous, index, true);
            FastViewport* shown = views_->GetViewport(index);
            FastViewport* other = views_->GetViewport(1 - index);
            if (other)
                other->hide();
            if (shown)
                shown->show();
            return;
        }
        UpdateOrientation();
        // Equal halves copy the view from the previous viewport to the other one. The continuous
        // split instead has both adopt one state, and its draw option is 1 for side by side and -1
        // for stacked.
        if (mode == 3) {
            views_->SyncFrom(previous, 1 - previous, true);
        } else {
            const int option = views_->GetSplitDirection() == 0 ? 1 : -1;
            if (v0)
                v0->SetDrawOption(option);
            if (v1)
                v1->SetDrawOption(option);
            views_->AdoptViewState(previous);
        }
        if (v0)
            v0->show();
        if (v1)
            v1->show();
    } else {
        // If tab 1 was open, its view is carried to viewport 0 before viewport 1 is hidden, so the
        // picture keeps its position.
        views_->SetCurrentIndex(0);
        if (previous != 0)
            views_->SyncFrom(previous, 0, true);
        if (v0)
            v0->show();
        if (FastViewport* v1 = views_->GetViewport(1))
            v1->hide();
    }
    Relayout();
}

// When the state is unchanged, as between modes 2 and 3, only the caption styles are refreshed.
// Caption text appears only in those two modes, because in tab mode the tabs carry it.
void ImageWindowLayout::SetSplitShown(bool shown)
{
    if (shown == splitShown_) {
        UpdateCaptionStyles();
        return;
    }
    splitShown_ = shown;
    const int mode = views_->GetSplitMode();
    for (int i = 0; i < 2; ++i)
        if (FastViewport* v = views_->GetViewport(i))
            v->SetText(shown && mode > 1 ? QCoreApplication::translate("ImageWindow", captions_[i]) : QString());
    UpdateCaptionStyles();
    FastViewport* divider = views_->DividerViewport();
    divider->setVisible(shown);
    views_->DividerDecoration().SetVisible(shown);
    if (shown)
        UpdateSplitterColor();
}

void ImageWindowLayout::UpdateCaptionStyles()
{
    const int mode = views_->GetSplitMode();
    if (!splitShown_ || mode < 2)
        return;
    const bool swapped = views_->IsSplitSwapped();
    const int dir = views_->GetSplitDirection();
    const Qt::Alignment bottomLeft = Qt::AlignLeft | Qt::AlignBottom, bottomRight = Qt::AlignRight | Qt::AlignBottom,
                        topLeft = Qt::AlignLeft | Qt::AlignTop;
    // Captions go to outer corners, away from the divider. Side by side and unswapped, viewport 1
    // on the left gets bottom left and viewport 0 bottom right; stacked, the upper one gets top
    // left and the lower one bottom left.
    const Qt::Alignment align[2] = {
        dir == 0 ? (swapped ? bottomLeft : bottomRight) : (swapped ? topLeft : bottomLeft),
        dir == 0 ? (swapped ? bottomRight : bottomLeft) : (swapped ? bottomLeft : topLeft)};
    for (int i = 0; i < 2; ++i) {
        FastViewport* v = views_->GetViewport(i);
        if (!v)
            continue;
        GPU::sTextStyle style = v->GetTextStyle();
        style.alignment = int(align[i]);
        style.colour = CaptionInk(v->BackgroundColor());
        v->SetTextStyle(style);
    }
}

void ImageWindowLayout::FitZoomBoxText(int height)
{
    // The field is only as high as the scroll bar beside it, and the theme's
    // font fills that: its line shrinks until a pixel of room stays above and
    // below the text.
    // It starts from the window's size each time, so that it grows again with
    // the bar.
    QFont font = zoomBox_->font();
    // A QFont sized in points reports a pixel size of -1, so the unit the window uses has to be
    // followed.
    const QFont window = Window() ? Window()->font() : font;
    if (window.pixelSize() > 0)
        font.setPixelSize(window.pixelSize());
    else
        font.setPointSizeF(window.pointSizeF());
    const int room = std::max(1, height - 2);
    // A bar 17 high leaves 15 for the line. The size drops pixel by pixel until the measured line
    // fits, but not below 6. A font sized in points starts from its ascent as an estimate in
    // pixels.
    if (QFontMetrics(font).height() > room) {
        int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).ascent();
        while (pixels > 6 && QFontMetrics(font).height() > room)
            font.setPixelSize(--pixels);
    }
    // This runs on each layout pass, so an equal font is not set again.
    if (font != zoomBox_->font())
        zoomBox_->setFont(font);
}

QColor ImageWindowLayout::CaptionInk(const QColor& background)
{
    // The theme's caption colour where it reads on the viewport's background
    // (the user picks white, grey, black or any colour there), else white
    // where it reads, else black: a caption must read at 4.5:1.
    const QColor theme = Style::extendedColor(33, QColor(255, 255, 255, 160));
    // A translucent colour has to be blended with the background before its contrast means
    // anything. An alpha of 160 out of 255 is mixed at 63 percent, and the result is made opaque
    // for the measurement. The theme colour itself is returned with its alpha intact.
    QColor seen = Style::mixColors(theme, background, int(std::lround(theme.alphaF() * 100)));
    seen.setAlpha(255);
    if (Style::contrastRatio(seen, background) >= 4.5)
        return theme;
    return Style::readableOn(background, Qt::white, Qt::black);
}

// In modes 0 and 1 the direction is only stored; ApplyMode picks it up when a split is next shown.
void ImageWindowLayout::SetSplitDirection(int direction)
{
    if (direction == views_->GetSplitDirection())
        return;
    views_->SetSplitDirection(direction);
    const int mode = views_->GetSplitMode();
    if (mode < 2)
        return;
    if (mode == 2) {
        const int option = direction == 0 ? 1 : -1;
        for (int i = 0; i < 2; ++i)
            if (FastViewport* v = views_->GetViewport(i))
                v->SetDrawOption(option);
    }
    views_->BeginUpdate();
    const int old = orientation_;
    UpdateOrientation();
    UpdateCaptionStyles();
    if (old != orientation_ && Window() && Window()->isVisible())
        Relayout();
    if (mode == 2)
        views_->ReapplyPending();
    views_->EndUpdate();
    if (guides_)
        guides_->Update(true, mode == 2, mode == 2, mode == 2);
    views_->EmitViewportMoved();
    views_->EmitDefferedUpdate(false);
}

// In tab mode only the tabs change places. In the continuous split a divider of 0.3 puts the line
// at 0.7; after the swap the value is 0.7 and the first area takes it directly, so the line is
// still at 0.7.
void ImageWindowLayout::SetSplitSwapped(bool swapped)
{
    if (swapped == views_->IsSplitSwapped())
        return;
    views_->SetSplitSwapped(swapped);
    const int mode = views_->GetSplitMode();
    if (mode == 0)
        return;
    if (mode == 1) {
        if (Window() && Window()->isVisible()) {
            views_->BeginUpdate();
            Relayout();
            views_->EndUpdate();
        }
        return;
    }
    views_->BeginUpdate();
    // The dividing line keeps its place on screen.
    if (mode == 2)
        views_->SetSplitDivider(1 - views_->GetSplitDivider());
    // This has to come between the new order and Relayout, or the areas would be sized for the old
    // order.
    UpdateOrientation();
    UpdateCaptionStyles();
    Relayout();
    if (mode == 2)
        views_->ReapplyPending();
    views_->EndUpdate();
    if (guides_)
        guides_->Update(true, mode == 2, mode == 2, mode == 2);
    views_->EmitViewportMoved();
    views_->EmitDefferedUpdate(false);
}

void ImageWindowLayout::SelectTab(int index)
{
    if (index < 0 || index > 1)
        return;
    views_->BeginUpdate();
    // The old tab is made normal before the new one is made bold, so choosing the open tab again
    // leaves it bold.
    setBold(tabs_[currentTab_], false);
    setBold(tabs_[index], true);
    const int previous = currentTab_;
    currentTab_ = index;
    views_->SetCurrentIndex(index);
    if (previous != index)
        views_->SyncFrom(previous, index, true);
    if (FastViewport* other = views_->GetViewport(1 - index))
        other->hide();
    if (FastViewport* shown = views_->GetViewport(index))
        shown->show();
    Relayout();
    views_->ReapplyPending();
    views_->EndUpdate();
    if (FastViewport* shown = views_->GetViewport(index))
        emit shown->SetBaseImage();
}

// Sets the check marks without switching viewports. Outside tab mode it also records the choice,
// which SetSplitMode uses when tabs are next shown.
void ImageWindowLayout::CheckTab(int index)
{
    if (index < 0 || index > 1)
        return;
    tabs_[index]->setChecked(true);
    tabs_[1 - index]->setChecked(false);
    // In tab mode currentTab_ must keep the old index: SelectTab reads it to know which viewport
    // to sync from, and would skip the sync if it already held the new one.
    if (views_->GetSplitMode() == 1)
        return;
    setBold(tabs_[currentTab_], false);
    setBold(tabs_[index], true);
    currentTab_ = index;
}

// ---- divider ----

void ImageWindowLayout::BeginDividerDrag(const QPoint& position)
{
    // The press point and the divider at that moment are the base for the whole drag, so the line
    // moves with the pointer without jumping to it.
    dragging_ = true;
    pressPos_ = position;
    pressDivider_ = views_->GetSplitDivider();
}

double ImageWindowLayout::DividerFromPosition(const QPoint& position) const
{
    GPU::GPUWidget* gpu = views_->Widget();
    if (!gpu)
        return 0.5;
    const bool swapped = views_->IsSplitSwapped();
    const bool horizontal = views_->GetSplitDirection() == 0;
    const double extent = horizontal ? gpu->width() : gpu->height();
    const double moved = horizontal ? position.x() - pressPos_.x() : position.y() - pressPos_.y();
    // Here p is the line's place on screen, from the left or top, and the return converts it back
    // to viewport 0's share. Unswapped with a divider of 0.3, the line starts at 0.7; dragging 100
    // of 1000 pixels left gives 0.6, returned as 0.4.
    double p = (swapped ? pressDivider_ : 1 - pressDivider_) + (extent > 0 ? moved / extent : 0);
    p = std::clamp(p, 0.1, 0.9);
    return swapped ? p : 1 - p;
}

void ImageWindowLayout::DragDivider(const QPoint& position) { SetDividerPosition(DividerFromPosition(position)); }

void ImageWindowLayout::EndDividerDrag(const QPoint& position)
{
    dragging_ = false;
    SetDividerPosition(DividerFromPosition(position));
}

// Neither image can shrink below a tenth. The value is stored in any mode, but only a visible
// continuous split is laid out again, and changes up to 1e-6 are ignored.
void ImageWindowLayout::SetDividerPosition(double value)
{
    value = std::clamp(value, 0.1, 0.9);
    if (std::fabs(value - views_->GetSplitDivider()) <= 1e-6)
        return;
    views_->SetSplitDivider(value);
    if (views_->GetSplitMode() == 2 && Window() && Window()->isVisible())
        Relayout();
}

// Also runs as the slot for the application's style change, so it must cope with having no window
// or divider yet.
void ImageWindowLayout::UpdateSplitterColor()
{
    FastViewport* divider = views_->DividerViewport();
    if (!divider || !Window())
        return;
    divider->SetBackgroundColor(Window()->palette().color(QPalette::Window));
    GPU::Decoration& deco = views_->DividerDecoration();
    deco.Invalidate();
    const bool continuous = views_->GetSplitMode() == 2;
    deco.SetShapeColor(1, Style::extendedColor(continuous ? kSplitterLine : kSplitterLineDisabled,
                                               continuous ? QColor(96, 96, 96) : QColor(160, 160, 160)));
    deco.Update();
}

// captions_ keeps the source text, so each call translates afresh rather than from an already
// translated caption.
void ImageWindowLayout::RetranslateCaptions()
{
    const int mode = views_->GetSplitMode();
    for (int i = 0; i < 2; ++i) {
        const QString text = QCoreApplication::translate("ImageWindow", captions_[i]);
        tabs_[i]->setText(text);
        if (splitShown_ && mode >= 2)
            if (FastViewport* v = views_->GetViewport(i))
                v->SetText(text);
    }
}

// ---- progress widget ----

void ImageWindowLayout::SetProgressWidget(QWidget* widget)
{
    // The former widget is hidden and forgotten, not deleted, and its pending reshow mark is
    // cleared.
    if (progress_ && progress_ != widget) {
        progress_->setProperty("ReshowProgress", QVariant());
        if (!progress_->isHidden())
            progress_->hide();
        progress_ = nullptr;
    }
    if (!widget)
        return;
    // A widget managed by another layout is refused, since that layout would keep moving it. By
    // then a different former widget has already been let go, so progress_ stays null.
    if (QWidget* p = widget->parentWidget(); p && p->layout() && p->layout()->indexOf(widget) >= 0 && p != Window()) {
        qCCritical(GPU::DvLogCategory) << "ProgressWidget has parent layout\n";
        return;
    }
    progress_ = widget;
    widget->hide();
    const Qt::WindowFlags flags = Qt::Tool | Qt::FramelessWindowHint;
    // Changing window flags hides a widget and can rebuild its native window, so it is done only
    // when they differ.
    if (widget->windowFlags() != flags) {
        widget->setWindowFlags(flags);
        widget->setAttribute(Qt::WA_MacNoShadow);
    }
}

void ImageWindowLayout::ShowProgressWidget()
{
    if (!progress_ || !progress_->isHidden())
        return;
    // The progress widget is a top-level tool window and would appear on its own over a hidden
    // image window. The request is kept as a property instead.
    if (!Window() || !Window()->isVisible()) {
        progress_->setProperty("ReshowProgress", 1);
        return;
    }
    progress_->setProperty("ReshowProgress", QVariant());
    // The mark says that the geometry is still due, and PlaceProgressWidget clears it. Only a
    // widget without its own layout is placed right here.
    progress_->setProperty("RefreshGeomety", 1);
    progress_->show();
    if (progress_->layout())
        progress_->layout()->invalidate();
    else
        PlaceProgressWidget();
    progress_->raise();
}

// Returns true only if the geometry really changed. setGeometry calls it too, so a visible
// progress widget follows the image area.
bool ImageWindowLayout::PlaceProgressWidget()
{
    if (!progress_)
        return false;
    progress_->setProperty("RefreshGeomety", QVariant());
    GPU::GPUWidget* gpu = views_->Widget();
    if (!gpu)
        return false;
    // As a window of its own the widget needs screen coordinates. It covers the top of the image
    // area at full width and at least 24 pixels high.
    const QPoint topLeft = gpu->mapToGlobal(QPoint(0, 0));
    const QRect r(topLeft, QSize(gpu->width(), std::max(24, progress_->sizeHint().height())));
    if (progress_->geometry() == r)
        return false;
    progress_->setGeometry(r);
    return true;
}

} // namespace Veltrin::DataView
