#pragma once
// A line of text along a document path: one font, filled and stroked like a
// shape, from a start to an end fraction of the path with an alignment,
// offset, baseline shift, letter spacing and orientation.
#include "datastorage/Region.h"
#include "document/model/HolderLayer.h"
#include "document/vector/ShapeFillStroke.h"
#include "document/vector/TextLayout2Path.h"

#include <QImage>
#include <QPainterPath>
#include <QString>
#include <QTextCharFormat>

#include <vector>

namespace Veltrin::Document {

class TextOnPathLayer;

class TextOnPathLayerData : public Layer::base_data_holder_t {
public:
    TextOnPathLayerData() = default;
    // Shares the path; the plane shares its tiles.
    TextOnPathLayerData(const TextOnPathLayerData& other) = default;
    base_data_holder_t* Clone() const override { return new TextOnPathLayerData(*this); }
    DocPath* FollowedPath() const override { return textPath.get(); }
    const DataStorage::PixelPlane& Plane() const { return pixels; }

    // Draws the placed glyphs of the pool's layout cache, filled and
    // stroked, into the plane. changed, when given, receives every
    // rectangle drawn or cleared; document is the document's size.
    void Render(ISize document, DataStorage::PlanePool& pool, IRegion* changed);

    QString text;
    QString fontFamily = QStringLiteral("Roboto");
    int32_t pointSize = 12;
    int32_t fontWeight = 50; // QFont::Normal
    bool italic = false;
    ShapeFill fill;
    ShapeStroke stroke;
    int32_t capitalization = 0;    // QFont::Capitalization
    int32_t verticalAlignment = 0; // QTextCharFormat::VerticalAlignment; 1 super, 2 sub
    int32_t orientation = 0;       // 1, 2 flip the glyphs; 4 runs from the path's end
    uint8_t antialias = 1;
    int32_t alignment = 0; // 0 start, 1 centre, 2 end, 3 justify
    int32_t offset = 0;    // pixels along the path
    int32_t baselineShift = 0;
    int32_t letterSpacing = 0;
    DPoint dpi{72, 72};
    DocPath::ptr_t textPath; // the path followed; may be null
    double startFraction = 0;
    double endFraction = 1;
    // Something visible changed since the last render: bookkeeping of the
    // layout cache, which syncs with holders that snapshots may share.
    mutable uint8_t changed = 0;
    DataStorage::PixelPlane pixels;
};

namespace Private {

// The laid-out and placed glyphs of the text-on-path holder last synced, kept
// in a buffer pool so that only what changed is done again.
class sTextOnPathLayerCache : public RefCounted<MultiThreadedLocks> {
public:
    sTextOnPathLayerCache();

    enum SyncMask : int {
        SyncFont = 1,
        SyncLayout = 2,
        SyncFillStroke = 4,
        SyncText = 8,
        SyncResolution = 16,
        SyncPath = 32,
        SyncOrientation = 64,
        SyncAll = 127,
    };
    enum Dirty : int { DirtyLayout = 1, DirtyPlacement = 2 };

    struct GlyphSlot {
        double width = 0; // 0: not drawn
        double centre = 0;
        QPointF point;
        QPointF direction;
    };

    // Copies the parts of the holder the mask names; a different holder
    // takes everything. Sets the holder's changed when something visible
    // changed.
    void Sync(const TextOnPathLayerData& holder, int mask, DataStorage::PlanePool& pool);
    // The polyline in path order; false when it equals the current one.
    bool SetPolyline(std::vector<QPointF> points);
    // Syncs everything for a holder the cache does not hold, then lays out
    // and places what is dirty.
    void BringUpToDate(const TextOnPathLayerData* holder, DataStorage::PlanePool& pool);

    void LayoutGlyphs();
    void PlaceGlyphs();
    // Point and direction at arc length s of the polyline, or width 0.
    void PointAtLength(bool closed, GlyphSlot& place, double s) const;

    int32_t holderSerial = 0;
    int32_t dirty = DirtyLayout | DirtyPlacement;
    QImage layoutDevice;
    QTextCharFormat charFormat;
    double startFraction = 0, endFraction = 1;
    int32_t alignment = 0, offset = 0, baselineShift = 0, letterSpacing = 0;
    QString text;
    ShapeFill fill;
    ShapeStroke stroke;
    uint8_t antialias = 1;
    std::vector<QPointF> polyline; // canvas coordinates; reversed while orientation has 4
    int32_t orientation = 0;
    int32_t spaceWidth = 0, scriptHeight = 0;
    std::vector<sGlyphPath> glyphs;
    std::vector<QPainterPath> placedGlyphs;
    QPainterPath outline; // union of the placed glyphs, bounds at (0, 0)
    bool overflow = false;
    DRect bounds;
    DPoint contentOrigin;
    int layoutCount = 0; // how many times the glyphs were laid out
};

} // namespace Private

namespace TextOnPathLayerCache {
// The pool's cache ("TextOnPathLayerCache"), made on first use.
Private::sTextOnPathLayerCache& Get(DataStorage::PlanePool& pool);
} // namespace TextOnPathLayerCache

class TextOnPathLayer : public tHolderLayer<TextOnPathLayerData> {
    Q_OBJECT
public:
    using sDataHolder = TextOnPathLayerData;

    TextOnPathLayer();
    TextOnPathLayer(const TextOnPathLayer& other) = default;
    Scriptable* Clone() const override { return new TextOnPathLayer(*this); }

    int KindId() const override { return KindTextOnPath; }
    uint32_t KindTraits() const override { return 0x36; }
    void Accept(LayerVisitor& visitor) const override;

    // Identity placed at the glyphs' origin with their bounds' size.
    LayerTransform Transform(RenderContext* context) const override;
    // Moves the path (or, without a layout for this layer, the layer).
    void Translate(DPoint offset) override;
    // This layer becomes source's text along source's path transformed.
    void RenderTransformed(const Layer* source, const LayerTransform& placement, ISize size, RenderContext* context,
                           int renderFlags, DataStorage::BaseProgressData* progress) override;
    void Validate(const DocumentData& document, int flags) override;
    // The fill and stroke panel (document/ui); the caller owns it.
    BaseAutomationUI* CreatePropertyUI(Layer* layer) override;

    // Lays out and places what changed; when the holder changed, the layer
    // moves to the glyphs' origin less the stroke margin and the plane is
    // rendered again.
    static void UpdateContent(Layer& layer, TextOnPathLayerData& holder, ISize document, DataStorage::PlanePool& pool,
                              IRegion* changed);
};

} // namespace Veltrin::Document
