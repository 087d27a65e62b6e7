#include "dataview/Navigator.h"

#include "dataview/MultiViewport.h"
#include "dataview/ZoomLadder.h"
#include "datastorage/Region.h"
#include "gpu/FastViewport.h"
#include "gpu/GPUWidget.h"
#include "gpu/ScreenGeometry.h"
#include "gui/VeltrinSlider.h"
#include "style/StyleServices.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace Veltrin::DataView {

using GPU::FastViewport;

namespace {

constexpr int kFrameColourRole = 87;

double roundTenth(double v) { return GPU::RoundHalfAway(v * 10) / 10; }

} // namespace

Navigator::Navigator(QWidget* parent) : QFrame(parent)
{
    const bool modern = Style::isModernStyle();
    gpu_ = new GPU::GPUWidget(nullptr);
    gpu_->setObjectName(QStringLiteral("NavigatorGPU"));
    FastViewport::PrepareSurface(gpu_);
    if (modern)
        gpu_->setMinimumHeight(130);
    viewport_ = new FastViewport();
    viewport_->setObjectName(QStringLiteral("NavigatorViewport"));
    viewport_->SetWarmsCellCopies(false); // it never shows the image one texel a pixel
    viewport_->SetWidget(gpu_);
    viewport_->show();

    shading_.Reset(2, false, 4, modern ? 2.0f : 1.0f);
    for (int id = 1; id <= 4; ++id)
        shading_.AddArea(true, false, id, 0, 0, 0, 0);
    shading_.UpdateBounds();
    frame_.Reset(2, false, 4, 1.0f);
    frame_.AddArea(false, true, -1, 0, 0, 0, 0);
    frame_.UpdateBounds();
    viewport_->ConnectDecoration(&shading_, 1, nullptr);
    viewport_->ConnectDecoration(&frame_, 1, nullptr);

    fitText_ = QCoreApplication::translate("Navigator", "Fit image");
    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("Caption"));
    QFont f = caption_->font();
    f.setWeight(87);
    caption_->setFont(f);
    caption_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    caption_->setFrameShape(QFrame::NoFrame);
    caption_->setLineWidth(0);
    caption_->setMinimumHeight(18);
    caption_->setSizePolicy(QSizePolicy::Ignored, caption_->sizePolicy().verticalPolicy());

    zoomBox_ = new QComboBox(this);
    zoomBox_->setObjectName(QStringLiteral("ZoomEdit"));
    zoomBox_->setEditable(true);
    zoomBox_->lineEdit()->setAlignment(Qt::AlignRight);
    zoomBox_->setFocusPolicy(Qt::ClickFocus);
    zoomBox_->setFixedWidth(80);
    // The combo was polished as it was made, before it had this width: the
    // interface scale applies to the width now.
    Style::scaleWidgetToStyle(zoomBox_, false);
    zoomBox_->setInsertPolicy(QComboBox::NoInsert);
    zoomBox_->setCompleter(nullptr);
    zoomBox_->setProperty("navigatorZoomEdit", true);
    zoomBox_->view()->setTextElideMode(Qt::ElideNone);
    Style::setIgnoreScale(zoomBox_->view()->window(), true, true);
    zoomBox_->addItem(fitText_);
    zoomBox_->insertSeparator(1);
    QStringList values{"25%", "50%", "100%", "150%", "200%", "300%", "400%"};
    if (modern)
        values << "500%"
               << "800%"
               << "1000%"
               << "1200%"
               << "1600%"
               << "3200%"
               << "6400%";
    zoomBox_->addItems(values);
    zoomBox_->setMaxVisibleItems(zoomBox_->count());

    slider_ = new VeltrinSlider(Qt::Horizontal, this);
    slider_->setObjectName(QStringLiteral("ZoomSlider"));
    slider_->setMouseTracking(true);
    slider_->setFocusPolicy(Qt::NoFocus);
    slider_->setRange(0, 160000);
    slider_->setSingleStep(100);
    slider_->setPageStep(8000);
    slider_->setValue(80000);
    slider_->setTickPosition(QSlider::TicksAbove);
    slider_->setTickInterval(8000);
    QSizePolicy sp(modern ? QSizePolicy::Expanding : QSizePolicy::Maximum, QSizePolicy::Fixed);
    sp.setHorizontalStretch(140);
    slider_->setSizePolicy(sp);

    zoomOut_ = new QToolButton(this);
    zoomOut_->setObjectName(QStringLiteral("ZoomButtonOut"));
    zoomIn_ = new QToolButton(this);
    zoomIn_->setObjectName(QStringLiteral("ZoomButtonIn"));
    for (QToolButton* b : {zoomOut_, zoomIn_}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(true);
        b->setSizePolicy(QSizePolicy::Fixed, b->sizePolicy().verticalPolicy());
        if (modern)
            b->hide();
    }
    Style::setButtonIcon(zoomOut_, QStringLiteral("skin/palette-button-minus"), QStringLiteral("None"));
    Style::setButtonIcon(zoomIn_, QStringLiteral("skin/palette-button-plus"), QStringLiteral("None"));

    auto* main = new QVBoxLayout(this);
    main->setObjectName(QStringLiteral("mainLayout"));
    main->setSpacing(0);
    main->setContentsMargins(modern ? QMargins() : QMargins(6, 0, 6, 0));
    main->addWidget(caption_);
    auto* imageFrame = new QFrame(this);
    imageFrame->setFrameStyle(modern ? int(QFrame::NoFrame) : int(QFrame::Panel) | int(QFrame::Sunken));
    auto* frameLayout = new QVBoxLayout(imageFrame);
    frameLayout->setSpacing(0);
    frameLayout->setContentsMargins(modern ? QMargins(0, 1, 0, 4) : QMargins());
    frameLayout->addWidget(gpu_);
    if (modern) {
        auto* row = new QHBoxLayout();
        row->addSpacerItem(new QSpacerItem(4, 1, QSizePolicy::Fixed, QSizePolicy::Fixed));
        row->addWidget(imageFrame);
        row->addSpacerItem(new QSpacerItem(2, 1, QSizePolicy::Fixed, QSizePolicy::Fixed));
        main->addLayout(row);
        auto* line = new QFrame(this);
        line->setFrameStyle(int(QFrame::HLine) | int(QFrame::Plain));
        line->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        main->addWidget(line);
    } else {
        main->addWidget(imageFrame);
    }
    auto* bar = new QHBoxLayout();
    bar->setObjectName(QStringLiteral("InfoBarLayout"));
    bar->setSpacing(6);
    bar->setContentsMargins(modern ? QMargins(6, 3, 6, 4) : QMargins(0, 4, 0, 1));
    bar->addWidget(zoomBox_);
    bar->addSpacerItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    bar->addWidget(zoomOut_);
    bar->addWidget(slider_);
    bar->addWidget(zoomIn_);
    main->addLayout(bar);
    if (modern)
        setMinimumWidth(155);
    else
        setMinimumSize(155, 155);
    setFocusProxy(gpu_);
    setFocusPolicy(Qt::WheelFocus);
    setMouseTracking(true);

    connect(gpu_, &GPU::GPUWidget::ResizeGPU, this, &Navigator::OnResizeGPU);
    connect(gpu_, &QObject::destroyed, this, &Navigator::OnDestroyedGPU);
    connect(viewport_, &FastViewport::SetBaseImage, this, &Navigator::OnFitImage);
    connect(viewport_, &FastViewport::ViewportSized, this, &Navigator::OnFitImage);
    connect(zoomBox_->lineEdit(), &QLineEdit::editingFinished, this, &Navigator::OnZoomEdit);
    connect(zoomBox_, QOverload<int>::of(&QComboBox::activated), this, &Navigator::OnZoomEdit, Qt::QueuedConnection);
    connect(slider_, &QSlider::valueChanged, this, &Navigator::OnZoomSlider);
    connect(slider_, &VeltrinSlider::calculateNowSignal, this, &Navigator::OnDefferedEndDrag);
    connect(slider_, &QSlider::sliderReleased, this, &Navigator::OnDefferedEndDrag);
    connect(zoomOut_, &QToolButton::clicked, this, &Navigator::OnZoomButtonOut);
    connect(zoomIn_, &QToolButton::clicked, this, &Navigator::OnZoomButtonIn);
    if (qApp->metaObject()->indexOfSignal("languageChanged(QString)") >= 0)
        connect(qApp, SIGNAL(languageChanged(QString)), this, SLOT(Retranslate()));
    gpu_->installEventFilter(this);
    Retranslate();
    OnSyncImageZoomed(1);
}

Navigator::~Navigator()
{
    // The GPU widget goes with the child widgets, after the viewport.
    if (gpu_)
        gpu_->disconnect(this);
    SetMultiViewport(nullptr);
    if (viewport_) {
        if (viewport_->IsConnected(&frame_)) {
            viewport_->DisconnectDecoration(&frame_);
            viewport_->DisconnectDecoration(&shading_);
        }
        viewport_->SetWidget(nullptr);
        delete viewport_;
        viewport_ = nullptr;
    }
}

void Navigator::SetCaptionVisible(bool visible) { caption_->setVisible(visible); }

void Navigator::Retranslate()
{
    setStatusTip(QCoreApplication::translate("Navigator", "NAVIGATOR_HINT"));
    caption_->setText(QCoreApplication::translate("Navigator", "Navigator"));
    caption_->setToolTip(QCoreApplication::translate("Navigator", "Navigator"));
    zoomBox_->setToolTip(QCoreApplication::translate("Navigator", "Scaling"));
    slider_->setToolTip(QCoreApplication::translate("Navigator", "Scaling"));
    zoomOut_->setToolTip(QCoreApplication::translate("Navigator", "Reduce Scale"));
    zoomIn_->setToolTip(QCoreApplication::translate("Navigator", "Increase Scale"));
    const QString text = zoomBox_->currentText();
    const int index = zoomBox_->findText(fitText_);
    fitText_ = QCoreApplication::translate("Navigator", "Fit image");
    if (index >= 0)
        zoomBox_->setItemText(index, fitText_);
    zoomBox_->view()->setMinimumWidth(zoomBox_->fontMetrics().horizontalAdvance(fitText_) + 6);
    const QSignalBlocker block(zoomBox_);
    zoomBox_->setEditText(text);
}

// ---- following a view ----

void Navigator::SetMultiViewport(MultiViewport* views)
{
    if (views == views_)
        return;
    if (views_)
        views_->disconnect(this);
    EndDrag();
    HideDecorations();
    views_ = views;
    if (!views_) {
        OnSyncImageZoomed(1);
        return;
    }
    connect(views_, &MultiViewport::SetBaseImage, this, &Navigator::OnSetBaseImage);
    connect(views_, &MultiViewport::ImageZoomed, this, &Navigator::OnSyncImageZoomed);
    connect(views_, &MultiViewport::ViewportSized, this, &Navigator::OnSyncVRect);
    connect(views_, &MultiViewport::ViewportMoved, this, &Navigator::OnSyncVRect);
    connect(views_, &MultiViewport::EffectSchemeChanged, this, &Navigator::OnSyncViewportEffectSchemeChanged);
    if (FastViewport* v0 = views_->GetViewport(0)) {
        viewport_->SetSchemeColor3(v0->SchemeColor3());
        viewport_->SetSchemeStyle4(v0->GetSchemeStyle4());
        GPU::sSchemeStyle s2 = v0->GetSchemeStyle2(), s1 = v0->GetSchemeStyle1();
        s2.size = 4;
        s1.size = 4;
        viewport_->SetSchemeStyle2(s2);
        viewport_->SetSchemeStyle1(s1);
    }
    OnSyncImageZoomed(views_->GetImageZoom());
    if (FollowedHasImage())
        DrawFrame();
}

bool Navigator::FollowedHasImage() const { return views_ && views_->HasImage(); }

void Navigator::UpdateRatio()
{
    ratio_ = {1, 1};
    if (!FollowedHasImage())
        return;
    const ISize a = views_->GetImageSize(), b = viewport_->GetImageSize();
    if (!b.isEmpty() && !(a == b))
        ratio_ = {double(a.width) / b.width, double(a.height) / b.height};
}

void Navigator::OnSyncVRect() { SyncVRect(true); }

void Navigator::SyncVRect(bool fromSignal)
{
    UpdateRatio();
    const bool image = FollowedHasImage();
    for (QWidget* w : std::initializer_list<QWidget*>{zoomBox_, slider_, zoomOut_, zoomIn_})
        if (w->isEnabled() != image)
            w->setEnabled(image);
    if (!image) {
        EndDrag();
        HideDecorations();
        return;
    }
    if (fromSignal && fitDone_)
        DrawFrame();
}

void Navigator::HideDecorations()
{
    frame_.SetVisible(false);
    shading_.SetVisible(false);
}

void Navigator::DrawFrame()
{
    if (!views_)
        return HideDecorations();
    const DRect visible = views_->VisibleImageRect(true);
    const ISize size = views_->GetViewportSize();
    if (visible.isEmpty() || size.width <= 0 || size.height <= 0)
        return HideDecorations();
    const DRect own(visible.left / ratio_.x, visible.top / ratio_.y, visible.right / ratio_.x,
                    visible.bottom / ratio_.y);
    DRect r = viewport_->ImageRectToViewport(own);
    const bool modern = Style::isModernStyle();
    r.left -= 1;
    r.right += 1;
    if (!modern) {
        r.top -= 1;
        r.bottom += 1;
    }
    frame_.Invalidate();
    frame_.SetArea(-1, false, 0, 0, r.width() - 1, r.height() - 1);
    DAffineTransform t;
    t.m31 = r.left;
    t.m32 = r.top;
    frame_.SetTransform(t);
    frame_.SetShapeColor(-1, dragging_ ? dragColour_
                             : modern  ? Style::extendedColor(kFrameColourRole, frameColour_)
                                       : frameColour_);
    frame_.SetVisible(true);
    frame_.Update();

    shading_.Invalidate();
    if (shadingColour_.alpha() < 10 || shadingColour_.alpha() > 240) {
        shading_.SetVisible(false);
        shading_.Update();
        return;
    }
    const ISize image = viewport_->GetImageSize();
    IRect area = viewport_->ImageRectToViewportRounded({0, 0, image.width, image.height});
    const ISize vs = viewport_->GetSize();
    area = area.intersected({0, 0, vs.width, vs.height});
    const IRect cut{int(GPU::RoundHalfAway(r.left)), int(GPU::RoundHalfAway(r.top)), int(GPU::RoundHalfAway(r.right)),
                    int(GPU::RoundHalfAway(r.bottom))};
    IRect pieces[4];
    const int n = subtractRect(area, cut, pieces);
    for (int id = 1; id <= 4; ++id) {
        if (id <= n) {
            const IRect& p = pieces[id - 1];
            shading_.SetArea(id, true, p.left, p.top, p.right - 1, p.bottom - 1);
            shading_.SetShapeColor(id, shadingColour_);
        }
        shading_.SetShapeVisible(id, id <= n);
    }
    shading_.SetVisible(n > 0);
    shading_.Update();
}

void Navigator::OnFitImage()
{
    const ISize s = viewport_->GetImageSize();
    if (s.isEmpty())
        return;
    fitDone_ = true;
    viewport_->FitImage(false);
    OnSyncImageZoomed(views_ ? views_->GetImageZoom() : 1);
}

void Navigator::OnResizeGPU(int width, int height) { viewport_->SetViewportRect({0, 0, width, height}); }

void Navigator::OnDestroyedGPU()
{
    if (viewport_)
        viewport_->SetWidget(nullptr);
    gpu_ = nullptr;
}

void Navigator::OnSetBaseImage()
{
    OnSyncImageZoomed(views_ ? views_->GetImageZoom() : 1);
    viewport_->Repaint(1);
}

void Navigator::OnSyncImageZoomed(double zoom)
{
    SyncVRect(false);
    if (fitDone_ && FollowedHasImage())
        DrawFrame();
    if (zoom != 1 && !FollowedHasImage())
        return;
    const QSignalBlocker b1(zoomBox_), b2(slider_);
    zoomBox_->setEditText(QStringLiteral("%1%").arg(roundTenth(zoom * 100)));
    slider_->setValue(slider_->minimum() + int(ZoomToSliderPos(zoom) * (slider_->maximum() - slider_->minimum())));
}

void Navigator::RestartDeferred(bool click)
{
    if (views_)
        views_->EmitDefferedUpdate(click);
}

void Navigator::OnDefferedEndDrag() { RestartDeferred(false); }

void Navigator::OnSyncViewportEffectSchemeChanged(int effect)
{
    FastViewport* v0 = views_ ? views_->GetViewport(0) : nullptr;
    if (!v0)
        return;
    GPU::sSchemeStyle s;
    switch (effect) {
    case 0: viewport_->SetBackgroundColor(v0->BackgroundColor()); break;
    case 1:
        s = v0->GetSchemeStyle1();
        s.size = 4;
        viewport_->SetSchemeStyle1(s);
        break;
    case 2:
        s = v0->GetSchemeStyle2();
        s.size = 4;
        viewport_->SetSchemeStyle2(s);
        break;
    case 3: viewport_->SetSchemeColor3(v0->SchemeColor3()); break;
    case 4: viewport_->SetSchemeStyle4(v0->GetSchemeStyle4()); break;
    default: break;
    }
}

void Navigator::OnZoomEdit()
{
    if (!FollowedHasImage() || zoomBox_->view()->isVisible())
        return;
    const QString text = zoomBox_->currentText();
    if (text == fitText_) {
        views_->Fit2Viewport(false);
        OnSyncImageZoomed(views_->GetImageZoom());
        RestartDeferred(true);
        return;
    }
    bool ok = false;
    const double read = locale().toDouble(text.section(QLatin1Char('%'), 0, 0).trimmed(), &ok);
    // "inf" and "nan" read as numbers too: only finite entries count.
    if (!ok || !std::isfinite(read))
        return;
    const double value = roundTenth(read);
    if (GPU::RoundHalfAway(value * 10) == GPU::RoundHalfAway(views_->GetImageZoom() * 1000))
        return;
    views_->SetImageZoom(value / 100, true);
    RestartDeferred(true);
}

void Navigator::OnZoomSlider(int value)
{
    if (!FollowedHasImage())
        return;
    const double f = double(value - slider_->minimum()) / (slider_->maximum() - slider_->minimum());
    views_->SetImageZoom(SliderPosToZoom(f), true);
}

void Navigator::OnZoomButtonOut()
{
    if (!FollowedHasImage())
        return;
    views_->SetImageZoom(PrevZoomStep(views_->GetImageZoom()), true);
    RestartDeferred(true);
}

void Navigator::OnZoomButtonIn()
{
    if (!FollowedHasImage())
        return;
    views_->SetImageZoom(NextZoomStep(views_->GetImageZoom()), true);
    RestartDeferred(true);
}

// ---- mouse in the overview ----

void Navigator::EndDrag() { dragging_ = false; }

bool Navigator::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != gpu_ || !FollowedHasImage() || !isEnabled())
        return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto* e = static_cast<QMouseEvent*>(event);
    const QPoint local = viewport_->MapFromGlobal(e->globalPos());
    const DPoint own = viewport_->ViewportToImage({double(local.x()), double(local.y())});
    const DPoint p{own.x * ratio_.x, own.y * ratio_.y};
    if (type == QEvent::MouseButtonPress && e->button() == Qt::LeftButton) {
        dragging_ = true;
        if (!frame_.HitTest({double(local.x()), double(local.y())}, 0).empty()) {
            const DPoint pivot = views_->GetImagePivot();
            dragOffset_ = {pivot.x - p.x, pivot.y - p.y};
            DrawFrame();
        } else {
            dragOffset_ = {};
            frame_.SetVisible(false);
            views_->SetImagePivot(p, true);
        }
        return true;
    }
    if (type == QEvent::MouseMove && dragging_) {
        views_->SetImagePivot({dragOffset_.x + p.x, dragOffset_.y + p.y}, true);
        return false;
    }
    if (type == QEvent::MouseButtonRelease && dragging_ && e->button() == Qt::LeftButton) {
        dragging_ = false;
        DrawFrame();
        RestartDeferred(false);
        return true;
    }
    return false;
}

bool Navigator::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseTrackingChange:
        if (gpu_)
            gpu_->setMouseTracking(hasMouseTracking());
        break;
    case QEvent::StyleChange: {
        QFont f = caption_->font();
        f.setWeight(87);
        caption_->setFont(f);
        zoomBox_->view()->setMinimumWidth(zoomBox_->fontMetrics().horizontalAdvance(fitText_) + 6);
        break;
    }
    case QEvent::ContextMenu:
        if (static_cast<QContextMenuEvent*>(event)->reason() != QContextMenuEvent::Keyboard) {
            event->ignore();
            return true;
        }
        break;
    default: break;
    }
    return QFrame::event(event);
}

} // namespace Veltrin::DataView
