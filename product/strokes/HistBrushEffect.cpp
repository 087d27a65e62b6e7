/*
 * Paints the pixels of source_ into the workspace's single active layer through a 16-bit coverage
 * mask. When a stroke begins, startStroke keeps the layer as snapshot_ and zeroes coverage_;
 * beginStroke and continueStroke then stamp dabs into coverage_ alone and collect the touched
 * tiles in flush_. On the batch and end notifications, restore mixes snapshot_ and source_ by the
 * coverage and writes those tiles to the layer. The start notification therefore has to come
 * before the dabs, and the stroke's settings have to be stored under its id before the press.
 */
#include "product/strokes/HistBrushEffect.h"

#include "product/strokes/DataUtils.h"
#include "product/strokes/TileEdit.h"

#include "datastorage/DataProcessing_ipol3.h"
#include "datastorage/DataProcessing_ipol5.h"
#include "datastorage/RunProcessing.h"
#include "document/workspace/WorkSpace.h"

#include <algorithm>
#include <cmath>

namespace Veltrin {

using namespace DataStorage;

namespace {

// Dab centres are used within this distance of the origin, so the box
// arithmetic stays in range; images are far smaller.
constexpr float kCoordLimit = 1073741824.0f; // 2^30

// Also rejects NaN and infinities, whose conversion to int in dab would be undefined.
bool usable(float v) { return std::isfinite(v) && std::fabs(v) <= kCoordLimit; }

float dist2(float x0, float y0, float x1, float y1) { return (x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0); }

// Corners of a rectangle of pixels (right and bottom exclusive) strictly
// within radius r of (x, y): how many of the four.
int cornersInside(const IRect& r, float x, float y, float radius)
{
    const float rr = radius * radius;
    const float xs[2] = {float(r.left), float(r.right - 1)}, ys[2] = {float(r.top), float(r.bottom - 1)};
    int n = 0;
    for (float cy : ys)
        for (float cx : xs)
            n += dist2(x, y, cx, cy) < rr;
    return n;
}

// Whether the circle of radius r around (x, y) reaches the rectangle.
bool circleReaches(const IRect& r, float x, float y, float radius)
{
    // Clamping the centre gives the nearest pixel position in the rectangle. std::clamp needs left
    // <= right - 1, so the rectangle must not be empty, which dab checks first.
    const float nx = std::clamp(x, float(r.left), float(r.right - 1));
    const float ny = std::clamp(y, float(r.top), float(r.bottom - 1));
    return dist2(x, y, nx, ny) <= radius * radius;
}

// m + d - m d / 65535: coverage grows towards full and never passes it.
std::uint16_t accumulate(std::uint32_t m, std::uint32_t d)
{
    // Half coverage applied twice gives 32768 + 32768 - 16384 = 49152, three quarters of full.
    const std::uint64_t v = std::uint64_t(m) + d - std::uint64_t(m) * d / 65535u;
    return std::uint16_t(std::min<std::uint64_t>(v, 65535u));
}

} // namespace

double histDabSpacing(QPointF p0, QPointF p1, double hardness, double radius)
{
    const double theta = std::atan2(p1.y() - p0.y(), p1.x() - p0.x());
    // Half a pixel along the dominant axis: 0.5 for a horizontal segment, about 0.71 for a
    // diagonal one. This is the lower limit for small brushes; radius 2 at hardness 1 would
    // otherwise step by 0.2.
    const double axis = 0.5 / std::max(std::fabs(std::cos(theta)), std::fabs(std::sin(theta)));
    // Hardness counts only between 0.8 and 0.9: radius 50 gives a step of 10 at 0.8 or below and 5
    // at 0.9 or above.
    return std::max(axis, (1.0 - std::min(std::max(hardness, 0.8), 0.9)) * radius);
}

// carry is the distance travelled since the last dab, handed from segment to segment. With spacing
// 10, carry 4 and a segment of length 25, 29 are available: dabs fall at t = 6 / 25 = 0.24 and 16
// / 25 = 0.64, and carry becomes 9.
std::vector<QPointF> histDabPositions(QPointF p0, QPointF p1, double spacing, float& carry)
{
    std::vector<QPointF> out;
    if (p0 == p1)
        return out;
    const float len = float(std::hypot(p1.x() - p0.x(), p1.y() - p0.y()));
    const float available = carry + len;
    // A step of zero or less would keep the loop below from ending. A step longer than the
    // distance so far places no dab and just adds the segment to carry.
    if (!(spacing > 0.0) || !std::isfinite(len) || spacing > double(available)) {
        carry = available;
        return out;
    }
    double remaining = double(available);
    for (int k = 1;; ++k) {
        const double left = double(available) - double(k) * spacing;
        if (left < 0.0)
            break;
        const double t = (double(k) * spacing - double(carry)) / double(len);
        out.push_back(p0 + t * (p1 - p0));
        remaining = left;
    }
    carry = float(remaining);
    return out;
}

HistBrushEffect::HistBrushEffect(DataUtils* owner) : ToolEffect(owner) {}

HistBrushEffect::~HistBrushEffect() = default;

void HistBrushEffect::setStrokeSettings(int strokeId, const HistStrokeSettings& settings)
{
    settings_.set(strokeId, settings);
}

bool HistBrushEffect::hasStrokeSettings(int strokeId) const { return settings_.has(strokeId); }

void HistBrushEffect::setWorkspace(Document::WorkSpace* workspace) { workspace_ = workspace; }

Document::WorkSpace* HistBrushEffect::workspace() const { return workspace_.data(); }

int HistBrushEffect::targetLayerId() const
{
    Document::WorkSpace* ws = workspace_.data();
    if (!ws)
        return 0;
    const auto& ids = ws->Active().ids;
    return ids.size() == 1 ? int(ids[0]) : 0;
}

PixelPlane* HistBrushEffect::takeTarget() const
{
    Document::WorkSpace* ws = workspace_.data();
    // Layers are written only inside an open edit of the document.
    if (!ws || !ws->Document() || !ws->History().InTransaction())
        return nullptr;
    const int id = targetLayerId();
    return id ? ws->LayerPixelsForChange(id) : nullptr;
}

void HistBrushEffect::invalidate(const IRegion& region) const
{
    if (Document::WorkSpace* ws = workspace_.data())
        ws->InvalidateLayerRects(targetLayerId(), region, true);
}

// flush_ holds what the next restore has to write and is emptied by it; stroke_ lasts until the
// stroke ends and tells whether anything was painted.
bool HistBrushEffect::record(const IRect& changed)
{
    if (changed.isEmpty())
        return false;
    const IRect tiles = widenToTiles(changed, coverage_.rect());
    flush_.add(tiles);
    stroke_.add(tiles);
    return true;
}

bool HistBrushEffect::dab(const HistStrokeSettings& s, float x, float y)
{
    const float r = float(s.radius);
    if (!usable(x) || !usable(y) || !(r > 0.0f) || r > kCoordLimit || coverage_.type() != kTypeU16)
        return false;
    const float a = float(std::clamp(s.hardness, 0.0, 1.0) * s.radius);
    // Right and bottom are exclusive: x = 10.5 with r = 3 gives 7 to 15, so columns 7 to 14 are
    // looked at.
    IRect box(int(x - r), int(y - r), int(x + r) + 2, int(y + r) + 2);
    if (box.isEmpty())
        return false;
    box = box.intersected(coverage_.rect());
    if (box.isEmpty())
        return false;
    stamp_.prepare(r, a);
    stamp_.place(x, y);
    // Opacity is applied in whole thousandths: 0.35 becomes 350, and full, the share of a stamp
    // value of 65535, becomes 350 * 65535 / 1000 = 22937.
    const std::uint32_t op1000 = std::uint32_t(std::lround(std::clamp(s.opacity, 0.0, 1.0) * 1000.0));
    const std::uint32_t full = op1000 * 65535u / 1000u;

    IRect changed(0, 0, 0, 0);
    bool any = false;
    auto add = [&](const IRect& rect) {
        changed = any ? changed.boundingBox(rect) : rect;
        any = true;
    };
    const int tx0 = box.left >> 6, ty0 = box.top >> 6, tx1 = (box.right + 63) >> 6, ty1 = (box.bottom + 63) >> 6;
    for (int ty = ty0; ty < ty1; ++ty)
        for (int tx = tx0; tx < tx1; ++tx) {
            const int n = coverage_.tileNumber(tx, ty);
            const IRect tile = coverage_.tileRect(n);
            const IRect part = tile.intersected(box);
            if (part.isEmpty())
                continue;
            // The box has corners that the circle does not reach; a tile lying only there is left
            // untouched.
            if (cornersInside(part, x, y, r) == 0 && !circleReaches(part, x, y, r))
                continue;
            if (coverage_.isTileUniform(n)) {
                std::uint16_t m = 0;
                coverage_.tileValue(n, &m);
                if (m == 65535)
                    continue;
                // Deep inside a large flat core the whole tile grows at once.
                if (a > 32.0f && cornersInside(tile, x, y, a) == 4) {
                    // A disc is convex, so four corner pixels inside the core mean the whole tile
                    // is inside. The test takes the tile, not the clipped part, because
                    // setTileValue changes all of it.
                    const std::uint16_t v = accumulate(m, full);
                    if (v != m) {
                        coverage_.setTileValue(n, &v);
                        add(tile);
                    }
                    continue;
                }
            }
            TileEdit<std::uint16_t> edit(coverage_, n);
            for (int j = part.top; j < part.bottom; ++j)
                for (int i = part.left; i < part.right; ++i) {
                    const std::uint32_t m = edit.get(i, j);
                    if (m == 65535u)
                        continue;
                    // Integer division drops tiny amounts: opacity 0.35 and a stamp value of 2
                    // give 700 / 1000 = 0, and the pixel does not count as changed.
                    const std::uint32_t d = stamp_.valueAt(i, j) * op1000 / 1000u;
                    if (d >= 1)
                        edit.set(i, j, accumulate(m, d));
                }
            if (edit.changed())
                add(edit.changedRect());
        }
    return any && record(changed);
}

bool HistBrushEffect::beginStroke(const ToolEvent& press, BaseProgressData*)
{
    // The press paints a dab itself, so the distance to the next one is measured from here, not
    // from the previous stroke.
    carry_ = 0.0f;
    HistStrokeSettings s;
    if (!settings_.find(press.strokeId, s))
        return false;
    return dab(s, float(press.position.x()), float(press.position.y()));
}

bool HistBrushEffect::continueStroke(const ToolEvent& previous, const ToolEvent& current, BaseProgressData*)
{
    HistStrokeSettings s;
    if (!settings_.find(current.strokeId, s) || previous.position == current.position)
        return false;
    const double spacing = histDabSpacing(previous.position, current.position, s.hardness, s.radius);
    // carry_ runs on from move to move, so short moves add up until a dab is due instead of each
    // painting one.
    for (const QPointF& p : histDabPositions(previous.position, current.position, spacing, carry_))
        dab(s, float(p.x()), float(p.y()));
    return false;
}

void HistBrushEffect::startStroke()
{
    const PixelPlane* target = takeTarget();
    // restore mixes from this state and not from the painted layer, so a tile written in several
    // batches is not blended twice.
    snapshot_ = target ? *target : PixelPlane();
    const ISize size = target ? target->size() : ISize{0, 0};
    if (size.width < 1 || size.height < 1) {
        coverage_ = DataChannel();
    } else if (coverage_.size() != size || coverage_.type() != kTypeU16) {
        coverage_ = DataChannel(size, kTypeU16);
    } else {
        const std::uint16_t zero = 0;
        coverage_.fill(coverage_.rect(), &zero);
    }
    flush_.clear();
    stroke_.clear();
}

void HistBrushEffect::restore(double opacity)
{
    if (flush_.isEmpty())
        return;
    PixelPlane* target = takeTarget();
    const ISize size = coverage_.size();
    // The mix is a function of snapshot, source and coverage alone, so a
    // target taken anew is written the same; one of another size (the
    // document changed under the stroke) is left alone.
    if (!target || target->size() != size || snapshot_.size() != size || source_.size() != size) {
        flush_.clear();
        return;
    }
    const float p = float(opacity);
    const ChannelSet colours = target->channelSet(0x1FFE);
    const DataChannel* snapAlpha = snapshot_.channel(kChAlpha);
    const DataChannel* srcAlpha = source_.channel(kChAlpha);
    // Alpha takes part when target, snapshot and source all have it and at least one of the two
    // inputs varies. With two uniform alphas the target's alpha is not written and the colours use
    // the three-input mix.
    const bool withAlpha =
        target->hasChannel(kChAlpha) && snapAlpha && srcAlpha && (!snapAlpha->isUniform() || !srcAlpha->isUniform());
    for (ChannelId c = 1; c <= 12; ++c) {
        if (!(colours & channelBit(c)))
            continue;
        const DataChannel* x1 = snapshot_.channel(c);
        const DataChannel* x2 = source_.channel(c);
        if (!x1 || !x2)
            continue;
        OutputRecord out{target->writableChannel(c), flush_};
        // The alpha-aware mix is used only if each alpha has the type of the colour channel it
        // goes with; otherwise this channel is mixed by coverage alone.
        if (withAlpha && snapAlpha->type() == x1->type() && srcAlpha->type() == x2->type()) {
            DataProcessingRef mix = MakeDataProcessing_ipol5(out.channel->type(), x1->type(), x2->type(), kTypeU16);
            mix->SetParameter(p);
            RunProcessing(*mix, out, InputRecord{x1, {}}, InputRecord{snapAlpha, {}}, InputRecord{x2, {}},
                          InputRecord{srcAlpha, {}}, InputRecord{&coverage_, {}});
        } else {
            DataProcessingRef mix = MakeDataProcessing_ipol3(out.channel->type(), x1->type(), x2->type(), kTypeU16);
            mix->SetParameter(p);
            RunProcessing(*mix, out, InputRecord{x1, {}}, InputRecord{x2, {}}, InputRecord{&coverage_, {}});
        }
    }
    if (withAlpha) {
        OutputRecord out{target->writableChannel(kChAlpha), flush_};
        DataProcessingRef mix =
            MakeDataProcessing_ipol3(out.channel->type(), snapAlpha->type(), srcAlpha->type(), kTypeU16);
        mix->SetParameter(p);
        RunProcessing(*mix, out, InputRecord{snapAlpha, {}}, InputRecord{srcAlpha, {}}, InputRecord{&coverage_, {}});
    }
    invalidate(flush_);
    flush_.clear();
}

void HistBrushEffect::notified(int code, const ToolEvent* e)
{
    HistStrokeSettings s;
    // Without an event or stored settings the pending tiles are mixed at full opacity.
    const double opacity = e && settings_.find(e->strokeId, s) ? s.opacity : 1.0;
    auto dropSettings = [&] {
        if (e)
            settings_.remove(e->strokeId);
    };
    switch (code) {
    case kNotifyStrokeBegins: startStroke(); break;
    case kNotifyBatchPainted: restore(opacity); break;
    case kNotifyStrokeEnded:
        // The last dabs must be in the layer before storeHistoryStep records it. A stroke that
        // changed no coverage adds no history entry.
        restore(opacity);
        if (!stroke_.isEmpty()) {
            owner()->storeHistoryStep();
            stroke_.clear();
        }
        dropSettings();
        break;
    // Only the settings go here; without this the entry of a dropped stroke would stay in
    // settings_.
    case kNotifyDropStroke: dropSettings(); break;
    default: break;
    }
}

} // namespace Veltrin
