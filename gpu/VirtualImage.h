#pragma once
// The draw item of an image a fast viewport shows: it picks the pyramid level
// for the zoom, keeps a texture grid of that level up to date within the
// upload budget, reports the screen area still to be painted and draws its
// cells with the image draw scheme of its draw kind.
#include "gpu/DrawItem.h"
#include "gpu/TextureGrid.h"

namespace Veltrin::GPU {

class VirtualImage final : public DrawItemWO {
public:
    // The viewport is not kept.
    VirtualImage(FastViewport* viewport, DataStorage::DataPyramid* source, const DPoint& offset, int drawKind,
                 float opacity);
    ~VirtualImage() override;

    // DrawItemGPU.
    bool TestPaint(FastViewport* viewport, IRegion* dirty, const IRect* clip, bool timerFrame, int* pending) override;
    bool NeedsPaint(const IRegion& region) override;
    void Paint(FastViewport* viewport, const IRegion& region) override;
    bool HasGPUResources() override { return grid_.HasTextures(); }
    void ReleaseGPUResources() override { grid_.ReleaseTextures(); }

    // DrawItemWO.
    DataStorage::DataPyramid* GetSource() override { return source_; }
    DPoint GetOffset() override { return offset_; }
    void SetOffset(const DPoint& offset) override;
    int GetDrawKind() override { return drawKind_; }
    void SetDrawKind(int kind) override;
    float GetOpacity() override { return opacity_; }
    void SetOpacity(float opacity) override { opacity_ = opacity; }
    bool IsVisible() override { return visible_; }
    void SetVisible(bool visible) override { visible_ = visible; }
    int GetWorkingChannels() override { return workingChannels_; }
    void SetWorkingChannels(int channels) override { workingChannels_ = channels; }
    bool IsProfileIndependent() override { return grid_.IsProfileIndependent(); }
    void Invalidate(int transaction) override { grid_.Invalidate(transaction); }
    void SourceChanged(int transaction) override { grid_.SourceChanged(transaction); }

    cTextureGrid& Grid() { return grid_; }
    const IRect& PaintedRect() const { return paintedRect_; }
    // The filter kinds of the last TestPaint.
    int MinFilter() const { return minFilter_; }
    int MagFilter() const { return magFilter_; }

private:
    void CheckBaseOffset();

    DataStorage::DataPyramid* source_;
    int workingChannels_ = 0;
    DPoint offset_;
    int drawKind_;
    float opacity_;
    cTextureGrid grid_;
    bool visible_ = true;
    IRect paintedRect_;
    int minFilter_ = 0;
    int magFilter_ = 0;
};

// Level, filter kinds and scale relative to the level for a zoom.
struct LevelChoice {
    int level = 0;
    double relative = 1;
    int minFilter = 0;
    int magFilter = 0;
};
LevelChoice ChooseLevel(const DataStorage::DataPyramid& source, double zoom);

} // namespace Veltrin::GPU
