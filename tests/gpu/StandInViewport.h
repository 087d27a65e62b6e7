#pragma once
// A fast viewport without a GL context, whose widget is shown and whose
// application is active unless told otherwise: the view state runs without a
// display.
#include "gpu/FastViewport.h"

class StandInViewport : public Veltrin::GPU::FastViewport {
public:
    int updates = 0;
    bool shown = true;
    bool active = true;
    bool cursorOver = true;

protected:
    bool SurfaceShown() const override { return shown; }
    bool SurfaceLive() const override { return false; }
    void RequestSurfaceUpdate() override { ++updates; }
    bool MakeSurfaceCurrent() override { return false; }
    void DoneSurfaceCurrent() override {}
    bool ApplicationActive() const override { return active; }
    bool CursorOverViewport() const override { return cursorOver; }
    void IdleSleep() override {}
};
