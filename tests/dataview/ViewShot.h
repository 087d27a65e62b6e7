#pragma once
// The picture of a GPU widget as OpenGL draws it once its viewports have
// settled (a widget grab does not see what OpenGL drew). The picture is one
// frame in which every viewport paints itself whole into a framebuffer object
// of the widget's size: the window's back buffer is no record of the last
// frame (after a resize or a swap it can hold anything where the last frame
// painted only its changes). ScreenShot reads what the display shows instead.
#include "gpu/FastViewport.h"
#include "gpu/GPUWidget.h"

#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QScreen>
#include <QTest>
#include <initializer_list>
#include <memory>
#include <vector>

// The viewports that are given, without the null ones.
inline std::vector<Veltrin::GPU::FastViewport*>
GivenViews(std::initializer_list<Veltrin::GPU::FastViewport*> viewports)
{
    std::vector<Veltrin::GPU::FastViewport*> views;
    for (Veltrin::GPU::FastViewport* v : viewports)
        if (v)
            views.push_back(v);
    return views;
}

// Lets the tiles arrive and the deferred repaints run.
inline void SettleViews(Veltrin::GPU::GPUWidget* widget, const std::vector<Veltrin::GPU::FastViewport*>& views)
{
    for (int i = 0; i < 100; ++i) {
        widget->repaint();
        bool busy = false;
        for (Veltrin::GPU::FastViewport* v : views)
            busy |= v->TimerArmed() || v->PendingRequests() > 0;
        if (!busy)
            break;
        QTest::qWait(5);
    }
}

// What the display shows of the widget once its viewports have settled, as
// the window's own frames left it (partial repaints and all).
inline QImage ScreenShot(Veltrin::GPU::GPUWidget* widget,
                         std::initializer_list<Veltrin::GPU::FastViewport*> viewports)
{
    SettleViews(widget, GivenViews(viewports));
    QTest::qWait(30);
    return widget->screen()->grabWindow(widget->winId()).toImage().convertToFormat(QImage::Format_ARGB32);
}

inline QImage ViewShot(Veltrin::GPU::GPUWidget* widget, std::initializer_list<Veltrin::GPU::FastViewport*> viewports)
{
    using Veltrin::GPU::FastViewport;
    const std::vector<FastViewport*> views = GivenViews(viewports);
    const auto wholeNextFrame = [&] {
        for (FastViewport* v : views)
            QMetaObject::invokeMethod(v, "DecorationUpdated", Q_ARG(bool, true));
    };
    SettleViews(widget, views);
    const int dpr = std::max(1, widget->devicePixelRatio());
    const QSize size(widget->width() * dpr, widget->height() * dpr);
    std::unique_ptr<QOpenGLFramebufferObject> fbo;
    QImage shot;
    // The frame's tests run first; the framebuffer is bound before any
    // viewport paints and read after the last one.
    auto bind = QObject::connect(widget, &Veltrin::GPU::GPUWidget::TestPaintGPU, [&](bool, int* paints, int*) {
        if (!paints || *paints == 0)
            return; // no frame follows
        // The window's own format: blends that read the target's alpha
        // see what they see on screen.
        if (!fbo) {
            const bool alpha = QOpenGLContext::currentContext()->format().alphaBufferSize() > 0;
            fbo = std::make_unique<QOpenGLFramebufferObject>(size, QOpenGLFramebufferObject::Depth, GL_TEXTURE_2D,
                                                             alpha ? GL_RGBA8 : GL_RGB8);
        }
        if (!fbo->isValid() || !fbo->bind())
            return;
        QOpenGLFunctions* gl = QOpenGLContext::currentContext()->functions();
        gl->glViewport(0, 0, size.width(), size.height());
        gl->glClearColor(0, 0, 0, 0);
        gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    });
    auto read = QObject::connect(widget, &Veltrin::GPU::GPUWidget::PaintGPU, [&] {
        if (!fbo || !fbo->isBound())
            return;
        QOpenGLContext::currentContext()->functions()->glFinish();
        QImage image = fbo->toImage();
        // The bytes as drawn, as glReadPixels gives them (no un-premultiplying).
        if (image.format() == QImage::Format_RGBA8888_Premultiplied)
            image.reinterpretAsFormat(QImage::Format_RGBA8888);
        if (image.format() == QImage::Format_ARGB32_Premultiplied)
            image.reinterpretAsFormat(QImage::Format_ARGB32);
        shot = image.convertToFormat(QImage::Format_ARGB32);
        QOpenGLFramebufferObject::bindDefault();
    });
    for (int i = 0; i < 20 && shot.isNull(); ++i) {
        wholeNextFrame();
        widget->repaint();
        if (shot.isNull())
            QTest::qWait(5);
    }
    QObject::disconnect(bind);
    QObject::disconnect(read);
    if (fbo && widget->MakeCurrentGPU()) {
        QOpenGLFramebufferObject::bindDefault();
        fbo.reset();
        widget->DoneCurrentGPU();
    }
    // The shot's frame went to the framebuffer object: the window gets one too.
    wholeNextFrame();
    widget->repaint();
    return shot;
}
