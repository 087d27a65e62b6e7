/*
 * Sharpens a rectangle of a plane in an interleaved float buffer and then blends the result with
 * the untouched input by separate darken and lighten amounts. A large rectangle is cut into cells
 * that run concurrently, each re-entering deblurClassicPart through DeblurPartItemFn. A non-null
 * mutex is what marks such a part: it stops a further split and a second progress scope, and it
 * lets one part at a time write. Each part reads a margin around its cell from a source nobody
 * writes to, and stores the cell without the margin.
 */
#include "document/filters/deblur/DeblurClassic.h"

#include "datastorage/PixelPlane.h"
#include "datastorage/ProgressData.h"
#include "document/filters/deblur/DarkLightBlend.h"
#include "document/filters/deblur/DeblurClassicCore.h"
#include "document/filters/deblur/DeblurProgressBridge.h"

#include <QMutex>
#include <QMutexLocker>
#include <QtConcurrent/QtConcurrentMap>
#include <QtDebug>

#include <algorithm>
#include <atomic>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Veltrin::Document::Filters {

using DataStorage::BaseProgressData;
using DataStorage::ChannelId;
using DataStorage::PixelFormat;
using DataStorage::PixelPlane;
using DataStorage::ProgressScope;

namespace {

// Without a progress object nothing can be cancelled.
bool isCancelled(BaseProgressData* progress)
{
    return progress && progress->isCancelled();
}

// The channels the core works on. RGB images are read as they are; Gray and
// Lab images are sharpened on their one lightness channel, given to the core
// as three equal channels (the core then treats them alike).
std::vector<ChannelId> workChannels(const PixelPlane& plane)
{
    const auto colour = plane.channelSet(DataStorage::kSetColor);
    // All three colour bits must be present; a plane with only some of them falls through to the
    // single-channel tests.
    if ((colour & DataStorage::kSetRGB) == DataStorage::kSetRGB)
        return {DataStorage::kChRed, DataStorage::kChGreen, DataStorage::kChBlue};
    if (colour & DataStorage::channelBit(DataStorage::kChGray))
        return {DataStorage::kChGray};
    if (colour & DataStorage::channelBit(DataStorage::kChL))
        return {DataStorage::kChL};
    // Throwing keeps the result at three ids or one, the two cases readRgb and writeRgb tell
    // apart. In a part run DeblurPartItemFn catches it; deblurClassicPart itself lets it through.
    throw std::runtime_error("Classic deblur needs an RGB, Gray or Lab image");
}

void readRgb(const PixelPlane& plane, const IRect& r, const std::vector<ChannelId>& ids, std::vector<float>& rgb)
{
    const std::size_t n = std::size_t(r.width()) * std::size_t(r.height());
    rgb.assign(3 * n, 0.0f);
    if (ids.size() == 3) {
        const PixelFormat f(ids.data(), 3, DataStorage::kTypeFloat);
        // The row stride is in bytes: three floats of 4 bytes make 12 per pixel, so a row of 100
        // pixels takes 1200.
        DataStorage::tGetData(plane, r, rgb.data(), unsigned(r.width()) * 12u, f);
        return;
    }
    const PixelFormat f(ids.data(), 1, DataStorage::kTypeFloat);
    std::vector<float> one(n, 0.0f);
    DataStorage::tGetData(plane, r, one.data(), unsigned(r.width()) * 4u, f);
    for (std::size_t i = 0; i < n; ++i)
        rgb[3 * i] = rgb[3 * i + 1] = rgb[3 * i + 2] = one[i];
}

// Writes rectangle r of the destination from the buffer (W pixels per row)
// starting at pixel offset.
void writeRgb(PixelPlane& plane, const IRect& r, const std::vector<ChannelId>& ids, const std::vector<float>& rgb,
              std::size_t offset, int W)
{
    if (ids.size() == 3) {
        const PixelFormat f(ids.data(), 3, DataStorage::kTypeFloat);
        // The offset counts pixels, hence the factor 3. The stride follows the buffer width W, not
        // the width of r, so each row steps over the margins beside the rectangle.
        DataStorage::tSetData(plane, r, rgb.data() + 3 * offset, unsigned(W) * 12u, f);
        return;
    }
    const PixelFormat f(ids.data(), 1, DataStorage::kTypeFloat);
    const int w = r.width(), h = r.height();
    std::vector<float> one(std::size_t(w) * std::size_t(h));
    // The three components hold the same lightness, so the first one is enough.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            one[std::size_t(y) * std::size_t(w) + std::size_t(x)] = rgb[3 * (offset + std::size_t(y) * std::size_t(W) + std::size_t(x))];
    DataStorage::tSetData(plane, r, one.data(), unsigned(w) * 4u, f);
}

bool runOnePart(const IRect& rect, const PixelPlane& source, const LumidorParams& p, PixelPlane& destination,
                BaseProgressData* progress, QMutex* partMutex)
{
    const int B = deblurReach(p);
    // The margin gives the filter real neighbours at the cell edges and is cut at the image
    // border: with B = 20, columns 0 to 100 of a wide image are read as 0 to 120.
    const IRect E = IRect(rect.left - B, rect.top - B, rect.right + B, rect.bottom + B)
                        .intersected(IRect(0, 0, source.width(), source.height()));
    // Nothing of the source lies within reach, so nothing is written, and that counts as success
    // unless the run was cancelled.
    if (E.isEmpty())
        return !isCancelled(progress);
    const int W = E.width(), H = E.height();
    const std::vector<ChannelId> ids = workChannels(source);
    DeblurProgressBridge bridge(progress, partMutex);
    const double total = deblurStageTotal(p);

    bridge.singleStepStage(0.2 / total);
    std::vector<float> rgb;
    readRgb(source, E, ids, rgb);
    if (isCancelled(progress))
        return false;
    bridge.step();

    if (!deblurClassicBuffer(rgb, W, H, p, bridge))
        return false;

    // Position of the rectangle's first pixel inside the enlarged buffer. For a rectangle 100 wide
    // at left 100, top 50 and a margin of 20 on all sides, W is 140 and the offset 20 * 140 + 20 =
    // 2820.
    const std::size_t offset = std::size_t(rect.top - E.top) * std::size_t(W) + std::size_t(rect.left - E.left);
    qWarning("setData -- offset %zu (%d * %d + %d)", offset, rect.top - E.top, W, rect.left - E.left);
    bridge.singleStepStage(0.2 / total);
    const IRect target = rect.intersected(destination.rect());
    if (partMutex) {
        // Parts write one plane: its channel table and copy-on-write
        // detaching are not meant for concurrent writers, so one at a time.
        QMutexLocker lock(partMutex);
        writeRgb(destination, target, ids, rgb, offset, W);
    } else {
        writeRgb(destination, target, ids, rgb, offset, W);
    }
    bridge.step();
    // A cancel that arrives during the write is not noticed here; runSplit and deblurClassic test
    // for it afterwards.
    return true;
}

bool runSplit(const IRect& rect, const PixelPlane& source, const LumidorParams& p, PixelPlane& destination,
              BaseProgressData* progress)
{
    const std::vector<DeblurCell> cells = deblurSplitCells(rect.left, rect.top, rect.right, rect.bottom);
    QMutex mutex;
    std::vector<DeblurPartItem> items;
    items.reserve(cells.size());
    for (const DeblurCell& c : cells) {
        qWarning("part #%d: %d, %d, %d, %d", c.index, c.left, c.top, c.right, c.bottom);
        // The mutex also serialises the parts' writes, so every item gets it.
        items.push_back({c.left, c.top, c.right, c.bottom, &source, &p, &destination, progress, &mutex, false});
    }
    qWarning("parts: %d", int(items.size()));
    // The parts step one shared counter, so its total is set once, before any part starts: 4 parts
    // of 50 steps give 200.
    if (progress)
        progress->setTotal(deblurStepsPerPart(p) * int(items.size()));
    // The items point to the mutex and parameters on this stack frame, so the function must not
    // return before the last part has ended.
    QtConcurrent::map(items, DeblurPartItemFn()).waitForFinished();
    // One failed part fails the whole run, though cells already finished stay written in the
    // destination.
    const bool allOk = std::all_of(items.begin(), items.end(), [](const DeblurPartItem& i) { return i.ok; });
    return allOk && !isCancelled(progress);
}

} // namespace

void DeblurPartItemFn::operator()(DeblurPartItem& item) const
{
    // Cleared first, so a part that throws is reported as failed. Exceptions end here as log lines
    // and do not travel into the thread pool.
    item.ok = false;
    try {
        // The part mutex marks a part run even without a progress object.
        QMutex local;
        QMutex* m = item.progressMutex ? item.progressMutex : &local;
        const IRect r(item.left, item.top, item.right, item.bottom);
        item.ok = deblurClassicPart(r, *item.source, *item.params, *item.destination, item.progress, m);
    } catch (const std::exception& e) {
        qWarning("deblur part %d, %d failed: %s", item.left, item.top, e.what());
    } catch (...) {
        qWarning("deblur part %d, %d failed", item.left, item.top);
    }
}

bool deblurClassicPart(IRect rect, const PixelPlane& source, const LumidorParams& params, PixelPlane& destination,
                       BaseProgressData* progress, QMutex* partMutex)
{
    // The record may come from the host, a preset or settings: clamp it here.
    const LumidorParams p = params.clamped();
    std::optional<ProgressScope> scope;
    // The parts step the progress object that the whole run has already scoped, so they open no
    // scope of their own.
    if (!partMutex)
        scope.emplace(progress);
    if (isCancelled(progress))
        return false;

    qWarning("deblurClassicPart %d, %d %d x %d r = %d, ar = %d, bl = %f, df = %f, dc = %f, den = %d", rect.left,
             rect.top, rect.width(), rect.height(), p.Radius, p.ar, double(p.sigma()), double(p.fineGain()),
             double(p.coarseGain()), int(p.DeNoise));
    if (!(rect.right > rect.left && rect.bottom > rect.top)) {
        qWarning("srcRect is not valid! %d %d %d %d", rect.left, rect.top, rect.right, rect.bottom);
        // Reversed edges are put in order, so left 200 and right 100 become 100 to 200. Equal
        // edges are only logged.
        if (rect.right < rect.left)
            std::swap(rect.left, rect.right);
        if (rect.bottom < rect.top)
            std::swap(rect.top, rect.bottom);
    }
    workChannels(source); // an image without a lightness channel fails here, before any part runs
    // Parts read beyond their own rectangle: never from pixels another part
    // may already have written.
    PixelPlane input;
    const PixelPlane* src = &source;
    if (&source == &destination) {
        // Parts of a split run receive this copy as their source, so the test is false for them
        // and the copy is made once.
        input = source;
        src = &input;
    }
    // Only a run without a mutex may split; a cell is never divided again.
    if (!partMutex && deblurShouldSplit(rect.width(), rect.height()))
        return runSplit(rect, *src, p, destination, progress);
    return runOnePart(rect, *src, p, destination, progress, partMutex);
}

bool deblurClassic(const IRect& rect, const PixelPlane& source, PixelPlane& destination, const LumidorParams& params,
                   BaseProgressData* progress)
{
    // Clamped here as well because Darken and Lighten are read below, outside deblurClassicPart.
    const LumidorParams p = params.clamped();
    ProgressScope scope(progress);
    // Keep the unsharpened input while the destination is written: a
    // channel-sharing copy, copied on write.
    const PixelPlane input = source;
    BaseProgressData::nextStage(progress, 0.9);
    if (!deblurClassicPart(rect, input, p, destination, progress, nullptr))
        return false;
    if (isCancelled(progress))
        return false;
    BaseProgressData::nextStage(progress, 1.0 - 0.9);
    const int amounts[2] = {p.Darken, p.Lighten};
    // The blend needs the sharpened pixels already in the destination, which is why a failed or
    // cancelled run returns before it.
    if (!blendDarkLight(rect, input, amounts, destination, destination, progress))
        return false;
    return !isCancelled(progress);
}

} // namespace Veltrin::Document::Filters
