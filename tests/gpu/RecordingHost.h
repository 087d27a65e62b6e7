/*
 * One object plays both parts an overlay needs: the host it connects to and, through PaintDevice,
 * the device it paints on. Drawing calls are appended to one list in the order they arrive, which
 * lets a test check stacking as well as content. Nothing here empties that list, so a test that
 * wants a single frame clears it before painting. Image effects are declined and leave no entry.
 */
#pragma once
// A stand-in viewport for overlay tests: records every drawing call and
// every decoration connection, and answers the view questions from a plain
// zoom and origin.
#include "gpu/Decoration.h"
#include "gpu/DrawItemHost.h"

#include <QString>
#include <algorithm>
#include <vector>

// One record serves every kind of call; fields that a call has no argument for keep neutral
// values, such as stipple 0 or an invalid colour.
struct DrawCall {
    QString name;
    std::vector<Veltrin::FPoint> points;
    bool strip = false;
    QColor colour;
    int stipple = 0;
    float width = 0;
    Veltrin::FPoint centre;
};

class RecordingHost : public Veltrin::GPU::DrawItemHost, public Veltrin::GPU::DrawDevice {
public:
    std::vector<DrawCall> calls;
    // Not owned: a decoration must be disconnected before it is destroyed, or its pointer stays
    // behind.
    std::vector<Veltrin::GPU::Decoration*> connected;
    double scaleX = 1, scaleY = 1;
    Veltrin::DPoint origin;
    Veltrin::DRect visible{0, 0, 1e9, 1e9};
    // A made-up address that is only compared, never dereferenced, so no texture has to exist.
    Veltrin::GPU::cTexture* pattern = reinterpret_cast<Veltrin::GPU::cTexture*>(0x1234);

    // DrawItemHost
    Veltrin::GPU::DrawDevice* PaintDevice() override { return this; }
    Veltrin::GPU::cTexture* OutlinePattern() override { return pattern; }
    void GetScale(double* sx, double* sy) override { *sx = scaleX, *sy = scaleY; }
    Veltrin::DPoint ImageToViewport(const Veltrin::DPoint& p, const Veltrin::DataStorage::DataPyramid*) override
    {
        // Scales first, then shifts by the origin in viewport units: x = 10 with scale 2 and
        // origin 5 gives 25.
        return {p.x * scaleX + origin.x, p.y * scaleY + origin.y};
    }
    Veltrin::DRect VisibleImageRect(const Veltrin::DataStorage::DataPyramid*, bool) override { return visible; }
    bool ConnectDecoration(Veltrin::GPU::Decoration* d, int, const Veltrin::GPU::Decoration*) override
    {
        // A second connection of the same decoration is refused, which keeps the list free of
        // duplicates and leaves the state untouched.
        if (std::find(connected.begin(), connected.end(), d) != connected.end())
            return false;
        connected.push_back(d);
        d->SetState(1);
        return true;
    }
    void DisconnectDecoration(QObject* o) override
    {
        // The argument is a plain QObject, so entries are compared as base pointers; an object
        // that was never connected is ignored.
        auto it = std::find(connected.begin(), connected.end(), o);
        if (it == connected.end())
            return;
        (*it)->SetState(0);
        // Erasing comes last because it invalidates the iterator that SetState is called through.
        connected.erase(it);
    }

    // DrawDevice
    void DrawPoints(const Veltrin::FPoint* p, std::size_t n, const QColor& c) override
    {
        // The points are copied from the range p to p + n, so the caller may reuse its buffer at
        // once.
        calls.push_back({"DrawPoints", {p, p + n}, false, c, 0, 0, {}});
    }
    void DrawPointsInverted(const Veltrin::FPoint* p, std::size_t n) override
    {
        calls.push_back({"DrawPointsInverted", {p, p + n}, false, {}, 0, 0, {}});
    }
    void DrawLines(const Veltrin::FPoint* p, std::size_t n, bool strip, const QColor& c, int stipple,
                   float width) override
    {
        calls.push_back({"DrawLines", {p, p + n}, strip, c, stipple, width, {}});
    }
    void DrawLinesPatterned(const Veltrin::FPoint* p, std::size_t n, bool strip, Veltrin::GPU::cTexture* t,
                            const QColor& c) override
    {
        // A texture other than the host's own pattern gets a question mark in the name, so a
        // comparison with the expected name fails.
        calls.push_back(
            {t == pattern ? "DrawLinesPatterned" : "DrawLinesPatterned?", {p, p + n}, strip, c, 0, 0, {}});
    }
    void DrawLinesInverted(const Veltrin::FPoint* p, std::size_t n, bool strip, int stipple, float width) override
    {
        calls.push_back({"DrawLinesInverted", {p, p + n}, strip, {}, stipple, width, {}});
    }
    void FillQuad(const Veltrin::FPoint corners[4], const QColor& c) override
    {
        calls.push_back({"FillQuad", {corners, corners + 4}, false, c, 0, 0, {}});
    }
    void FillFan(const Veltrin::FPoint& centre, const Veltrin::FPoint* rim, std::size_t n, const QColor& c) override
    {
        // The rim goes into points and the centre into its own field, so the point count is that
        // of the rim alone.
        calls.push_back({"FillFan", {rim, rim + n}, false, c, 0, 0, centre});
    }
    // The depth mask calls and FillMaskRects record only that they happened and when; their
    // arguments are dropped.
    void BeginDepthMask(bool, float) override { calls.push_back({"BeginDepthMask", {}, false, {}, 0, 0, {}}); }
    void EndDepthMask() override { calls.push_back({"EndDepthMask", {}, false, {}, 0, 0, {}}); }
    void DisableDepthMask() override { calls.push_back({"DisableDepthMask", {}, false, {}, 0, 0, {}}); }
    void FillMaskRects(const QVector<QRect>&) override
    {
        calls.push_back({"FillMaskRects", {}, false, {}, 0, 0, {}});
    }
    bool BeginImageEffect(const Veltrin::GPU::ImageEffect&) override { return false; }
    void QuadImageEffect(const Veltrin::FPoint*, Veltrin::FPoint, Veltrin::ISize, Veltrin::GPU::cTexture*) override {}
    void EndImageEffect() override {}

    // Condenses the recorded calls into one comparable line: a strip of lines followed by a quad
    // gives "DrawLines+strip FillQuad", and no calls give an empty string.
    QString names() const
    {
        QStringList n;
        for (const DrawCall& c : calls)
            n << c.name + (c.strip ? "+strip" : "");
        return n.join(' ');
    }
};
