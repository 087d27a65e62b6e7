#pragma once
// A fast viewport whose widget is shown, has no GL context and whose
// application is active: the view state runs without a display.
#include "gpu/FastViewport.h"

class StandInViewport : public Veltrin::GPU::FastViewport {
public:
    int updates = 0;
    bool active = true;

protected:
    bool SurfaceShown() const override { return true; }
    bool SurfaceLive() const override { return false; }
    void RequestSurfaceUpdate() override { ++updates; }
    bool MakeSurfaceCurrent() override { return false; }
    void DoneSurfaceCurrent() override {}
    bool ApplicationActive() const override { return active; }
    bool CursorOverViewport() const override { return true; }
    void IdleSleep() override {}
};
