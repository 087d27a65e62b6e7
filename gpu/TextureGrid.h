#pragma once
// One pyramid level on the GPU as a matrix of 128 x 128 texture cells. The
// grid holds only the cells the viewport sees, knows which are stale, and
// uploads them within a quota that tunes itself so that one frame spends
// about 1/30 s of the GUI thread's processor time on uploads; the rest waits
// for the next frames, nearest first to where new cells entered. Scrolling
// keeps the cells that stay in view. The conversion of pyramid pixels into
// texels lives in a shared cache entry (DisplayConversion.h). GUI thread only.
#include "cmm/Profile.h"
#include "datastorage/Region.h"
#include "kernel/Matrix3x3.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Veltrin::DataStorage {
class DataPyramid;
}

namespace Veltrin::GPU {

class cTexture;
class DrawDevice;
struct ImageEffect;

class cTextureGrid {
public:
    static constexpr int kCell = 128;
    // One frame's upload budget in ticks of the upload clock (microseconds).
    static constexpr int64_t kFrameTicks = 33333;

    enum NodeFlag { kUploaded = 1, kDrawn = 2 };

    struct sNodeInfo {
        int flags = 0;
        cTexture* texture = nullptr;
        FPoint corners[4]; // top-left, top-right, bottom-right, bottom-left
        IRect box;
        ISize size;
    };
    struct sUploadEntry {
        int distance = 0;
        IRect texels;
        sNodeInfo* node = nullptr;
    };
    struct sCacheEntry;

    cTextureGrid();
    virtual ~cTextureGrid();
    cTextureGrid(const cTextureGrid&) = delete;
    cTextureGrid& operator=(const cTextureGrid&) = delete;

    // Finds or makes the shared conversion entry; true when it can show the pyramid.
    bool Prepare(DataStorage::DataPyramid* source, int channels, const CMM::cProfile::ptr_t* monitorProfile);
    // Brings the matrix to the cell range and uploads stale cells within the
    // quota; returns the stale cells left.
    int Update(const IRect& cellRange, int level, const double scale[2], const DAffineTransform& transform,
               int minFilter, int magFilter, bool monotoneMode);
    // Draws the uploaded cells that meet the region under the effect (its
    // begin, one quad per cell, its end), marking them drawn.
    void DrawCells(DrawDevice& device, const ImageEffect& effect, const IRegion& region);
    // Adds the boxes of the cells not drawn since they last changed.
    void AddUndrawn(IRegion* region, const IRect& clip) const;

    bool HasSource() const;
    int TextureFormat() const;
    bool IsProfileIndependent() const;
    bool HasTextures() const;
    void ReleaseTextures();
    void Invalidate(int transaction);
    void SourceChanged(int transaction);

    // Read by the drawing code and tests.
    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    std::vector<sNodeInfo>& Nodes() { return nodes_; }
    const std::vector<sNodeInfo>& Nodes() const { return nodes_; }
    const IRect& CellRange() const { return cellRange_; }
    int Level() const { return level_; }
    int DirtyCount() const { return dirtyCount_; }
    int Quota() const { return quota_; }
    void SetQuota(int quota) { quota_ = quota; }
    const std::vector<sUploadEntry>& UploadOrder() const { return uploadOrder_; }
    sCacheEntry* Entry() const { return entry_; }
    // Cells uploaded so far (benchmarks count them per frame).
    long long UploadedCells() const { return uploadedCells_; }
    // The upload clock: processor time of the calling thread in microseconds.
    void SetClock(std::function<int64_t()> clock) { clock_ = std::move(clock); }

protected:
    // Converts and uploads one cell; false leaves it stale.
    virtual bool UploadCell(sNodeInfo& node, const IRect& texels, int minFilter, int magFilter, bool monotoneMode);

private:
    void SetView(const IRect& cellRange, const IRect& levelRect, int level, const double scale[2],
                 const DAffineTransform& transform, int minFilter, int magFilter);
    void UpdateGeometry();
    void BuildUploadOrder(int startRow, int startColumn);
    void BuildUploadOrderFromMiddle() { BuildUploadOrder(rows_ / 2, columns_ / 2); }
    IRect CellTexels(int column, int row) const;
    void ReleaseEntry();
    bool Uploaded(const sNodeInfo& n) const { return n.flags & kUploaded; }
    int64_t Now() const;
    static int LimitQuota(int64_t rate);

    IRect levelRect_;
    IRect cellRange_;
    int level_ = -1;
    double scale_[2] = {0, 0};
    IRect bounds_;
    DAffineTransform transform_;
    int minFilter_ = 3;
    int magFilter_ = 0;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<sNodeInfo> nodes_;
    int dirtyCount_ = 0;
    std::vector<sUploadEntry> uploadOrder_;
    int quota_ = -1;
    bool entryCheck_ = true;
    int transaction_ = -1;
    sCacheEntry* entry_ = nullptr;
    long long uploadedCells_ = 0;
    std::function<int64_t()> clock_;
};

} // namespace Veltrin::GPU
