#pragma once
// The picture of a GPU widget read back from OpenGL once its viewports have
// settled (a widget grab does not see what OpenGL drew).
#include "gpu/FastViewport.h"
#include "gpu/GLHeaders.h"
#include "gpu/GPUWidget.h"

#include <QImage>
#include <QTest>
#include <initializer_list>

inline QImage ViewShot(Veltrin::GPU::GPUWidget* widget, std::initializer_list<Veltrin::GPU::FastViewport*> viewports)
{
    QImage shot;
    auto grab = QObject::connect(widget, &Veltrin::GPU::GPUWidget::PaintGPU, [&] {
        const int w = widget->width(), h = widget->height();
        shot = QImage(w, h, QImage::Format_RGBA8888);
        glViewport(0, 0, w, h);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, shot.bits());
        shot = shot.mirrored().convertToFormat(QImage::Format_ARGB32);
    });
    // Every viewport paints itself whole in the next frame.
    for (Veltrin::GPU::FastViewport* v : viewports)
        if (v) QMetaObject::invokeMethod(v, "DecorationUpdated", Q_ARG(bool, true));
    for (int i = 0; i < 100; ++i) {
        widget->repaint();
        bool busy = false;
        for (Veltrin::GPU::FastViewport* v : viewports)
            if (v) busy |= v->TimerArmed() || v->PendingRequests() > 0;
        if (!busy && !shot.isNull()) break;
        QTest::qWait(5);
    }
    QObject::disconnect(grab);
    return shot;
}
