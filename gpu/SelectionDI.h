#pragma once
// The viewport item of a selection: its mask pyramid shown as the animated
// marching outline over the image. The viewport makes one for every source
// connected in draw kind 8.
#include "gpu/DrawItem.h"
#include "gpu/MaskOutline.h"

namespace Veltrin::GPU {

class DrawItemHost;

class SelectionDI final : public DrawItemWO {
public:
    SelectionDI(DrawItemHost* host, DataStorage::DataPyramid* source, const DPoint& offset);
    ~SelectionDI() override;

    // One frame against an explicit host (what TestPaint does for the
    // viewport that calls it).
    bool PrepareFrame(DrawItemHost& host, IRegion& dirty, const IRect& clip, int& pending);
    void PaintOn(DrawItemHost& host, const IRegion& dirty);
    // The outline's bounds in image pixels (offset included); empty without
    // contours.
    DRect SelectionBounds() const;
    const MaskOutline& Outline() const { return outline_; }
    bool IsNotReady() const { return notReady_; }

    // DrawItemGPU.
    bool TestPaint(FastViewport* viewport, IRegion* dirty, const IRect* clip, bool timerFrame, int* pending) override;
    bool NeedsPaint(const IRegion& region) override;
    void Paint(FastViewport* viewport, const IRegion& region) override;
    bool HasGPUResources() override { return false; }
    void ReleaseGPUResources() override {}

    // DrawItemWO.
    DataStorage::DataPyramid* GetSource() override { return source_; }
    DPoint GetOffset() override { return offset_; }
    void SetOffset(const DPoint& offset) override;
    int GetDrawKind() override { return IDK_Selection; }
    void SetDrawKind(int) override {}
    float GetOpacity() override { return opacity_; }
    void SetOpacity(float opacity) override { opacity_ = opacity; }
    bool IsVisible() override { return visible_; }
    void SetVisible(bool visible) override { visible_ = visible; }
    int GetWorkingChannels() override { return channels_; }
    void SetWorkingChannels(int channels) override { channels_ = channels; }
    bool IsProfileIndependent() override { return true; }
    // The mask changed: the contours are traced again at the next frame.
    void Invalidate(int transaction) override;
    void SourceChanged(int transaction) override;

private:
    DataStorage::DataPyramid* source_;
    int channels_ = 0;
    DPoint offset_;
    float opacity_ = 1.0f;
    bool visible_ = true;
    bool notReady_ = true;
    MaskOutline outline_;
};

} // namespace Veltrin::GPU
