#pragma once
// What a fast viewport paints: draw items. Every item is a DrawItemGPU; items
// that show a pyramid are DrawItemWO, which adds the source, its offset, a
// draw kind, an opacity, visibility, the shown channels and the reactions to
// the source's signals. Items made for sources belong to their viewport,
// decorations to their creators. GUI thread only.
#include "datastorage/Region.h"
#include "kernel/Matrix3x3.h"
#include "kernel/NotCopyable.h"

#include <QtPlugin>

namespace Veltrin::DataStorage {
class DataPyramid;
}
namespace Veltrin::GPU {

class ClipperItem;
class FastViewport;

class DrawItemGPU : public NotCopyable {
public:
    virtual ~DrawItemGPU() = default;

    // Before a paint: prepares the item and adds to `dirty` the viewport
    // rectangles it still has to paint; false when it shows nothing.
    // `timerFrame` marks paints of the viewport's periodic timer; an item that
    // must be painted again raises `*pending`.
    virtual bool TestPaint(FastViewport* viewport, Detail::tRegion<int>* dirty, const IRect* clip, bool timerFrame,
                           int* pending) = 0;
    // Whether the item must be painted for the region.
    virtual bool NeedsPaint(const Detail::tRegion<int>& region) = 0;
    // Draws the item with the GL context current.
    virtual void Paint(FastViewport* viewport, const Detail::tRegion<int>& region) = 0;
    virtual bool HasGPUResources() = 0;
    // Frees them; the viewport makes its context current around the call.
    virtual void ReleaseGPUResources() = 0;
    // The clip shape that limits the item, or null.
    virtual ClipperItem* GetClipper() { return nullptr; }
};

// Draw kinds of image items (see ImageEffect): 0 the base image, 1 to 9
// overlays, 8 the selection outline; kinds 3 to 6 share one drawing group.
enum ImageDrawKind {
    IDK_Base = 0,
    IDK_PatternThroughAlpha = 1,
    IDK_Opacity = 2,
    IDK_AlphaAsGray = 3,
    IDK_AlphaThreeLevels = 4,
    IDK_ColorWhereTransparent = 5,
    IDK_ColorWhereOpaque = 6,
    IDK_Layer = 7,
    IDK_Selection = 8,
    IDK_AlphaInverted = 9,
};

class DrawItemWO : public DrawItemGPU {
public:
    virtual DataStorage::DataPyramid* GetSource() = 0;
    // Where the source's origin lies in the image, in image pixels.
    virtual DPoint GetOffset() = 0;
    virtual void SetOffset(const DPoint& offset) = 0;
    virtual int GetDrawKind() = 0;
    virtual void SetDrawKind(int kind) = 0;
    // Opacity of kinds 1, 2 and 7.
    virtual float GetOpacity() = 0;
    virtual void SetOpacity(float opacity) = 0;
    virtual bool IsVisible() = 0;
    virtual void SetVisible(bool visible) = 0;
    // ChannelSet of the channels shown.
    virtual int GetWorkingChannels() = 0;
    virtual void SetWorkingChannels(int channels) = 0;
    // The display does not depend on the monitor profile.
    virtual bool IsProfileIndependent() = 0;
    // Everything is converted and uploaded again; a transaction the shared
    // conversion setup has not seen sets it up again.
    virtual void Invalidate(int transaction) = 0;
    // Only the parts under the source's changed rectangles are uploaded again.
    virtual void SourceChanged(int transaction) = 0;
};

} // namespace Veltrin::GPU

// QObject items (decorations) answer qobject_cast to the interface.
Q_DECLARE_INTERFACE(Veltrin::GPU::DrawItemGPU, "DrawItemGPU")
