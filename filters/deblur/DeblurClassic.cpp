#include "filters/deblur/DeblurClassic.h"

#include "datastorage/PixelPlane.h"
#include "datastorage/ProgressData.h"
#include "filters/deblur/DarkLightBlend.h"
#include "filters/deblur/DeblurClassicCore.h"
#include "filters/deblur/DeblurProgressBridge.h"
#include "filters/common/ParallelRows.h"
#include "filters/common/WorkingPlanes.h"

#include <cassert>
#include <QMutex>
#include <QMutexLocker>
#include <QtDebug>

#include <algorithm>
#include <atomic>
#include <exception>
#include <new>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Veltrin::Filters {

using DataStorage::BaseProgressData;
using DataStorage::PixelPlane;
using DataStorage::ProgressScope;

namespace {

bool isCancelled(BaseProgressData* progress) { return progress && progress->isCancelled(); }

// The rectangle as interleaved float RGB, through the colour engine.
void readRgb(const PixelPlane& plane, const IRect& r, std::vector<float>& rgb)
{
    const PixelPlane work = floatRgbOf(plane, r);
    rgb.assign(std::size_t(r.width()) * std::size_t(r.height()) * 3, 0.0f);
    DataStorage::tGetData(work, work.rect(), rgb.data(), unsigned(r.width()) * 12u, rgbFloatFormat());
}

// Writes rectangle r of the destination from the buffer (W pixels per row)
// starting at pixel offset, converted back into the destination's colours.
void writeRgb(PixelPlane& plane, const IRect& r, const PixelPlane::ProfilePtr& profile, const std::vector<float>& rgb,
              std::size_t offset, int W)
{
    PixelPlane work(rgbFloatFormat(), ISize{r.width(), r.height()}, profile);
    DataStorage::tSetData(work, work.rect(), rgb.data() + 3 * offset, unsigned(W) * 12u, rgbFloatFormat());
    plane.convertFrom(work, work.rect(), IPoint{r.left, r.top});
}

bool runOnePart(const IRect& rect, const PixelPlane& source, const LumidorParams& p, PixelPlane& destination,
                BaseProgressData* progress, QMutex* partMutex)
{
    const int B = deblurReach(p);
    const IRect E = IRect(rect.left - B, rect.top - B, rect.right + B, rect.bottom + B)
                        .intersected(IRect(0, 0, source.width(), source.height()));
    if (E.isEmpty())
        return !isCancelled(progress);
    const int W = E.width(), H = E.height();
    DeblurProgressBridge bridge(progress, partMutex);
    const double total = deblurStageTotal(p);

    bridge.singleStepStage(0.2 / total);
    std::vector<float> rgb;
    readRgb(source, E, rgb);
    if (isCancelled(progress))
        return false;
    bridge.step();

    if (!deblurClassicBuffer(rgb, W, H, p, bridge))
        return false;

    const std::size_t offset = std::size_t(rect.top - E.top) * std::size_t(W) + std::size_t(rect.left - E.left);
    qWarning("setData -- offset %zu (%d * %d + %d)", offset, rect.top - E.top, W, rect.left - E.left);
    bridge.singleStepStage(0.2 / total);
    const IRect target = rect.intersected(destination.rect());
    if (partMutex) {
        // Parts write one plane: its channel table and copy-on-write
        // detaching are not meant for concurrent writers, so one at a time.
        QMutexLocker lock(partMutex);
        writeRgb(destination, target, rgbWorkingProfile(source), rgb, offset, W);
    } else {
        writeRgb(destination, target, rgbWorkingProfile(source), rgb, offset, W);
    }
    bridge.step();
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
    if (progress)
        progress->setTotal(deblurStepsPerPart(p) * int(items.size()));
    // Each range is a worker taking parts in turn. Not Qt's pool: a pool
    // thread that cannot start (no room for its stack) would hold its part
    // unrun and the wait would never end; a range whose thread cannot start
    // runs on this one.
    std::atomic<std::size_t> next{0};
    const auto worker = [&](std::int64_t, std::int64_t) {
        for (std::size_t i = next++; i < items.size(); i = next++)
            DeblurPartItemFn()(items[i]);
    };
    parallelRanges(std::int64_t(items.size()), 1, worker);
    // A part that ran out of memory fails the whole run the way a single-part
    // run would: the caller reports it.
    if (std::any_of(items.begin(), items.end(), [](const DeblurPartItem& i) { return i.outOfMemory; }))
        throw std::bad_alloc();
    const bool allOk = std::all_of(items.begin(), items.end(), [](const DeblurPartItem& i) { return i.ok; });
    return allOk && !isCancelled(progress);
}

} // namespace

void DeblurPartItemFn::operator()(DeblurPartItem& item) const
{
    item.ok = false;
    try {
        // The part mutex marks a part run even without a progress object.
        QMutex local;
        QMutex* m = item.progressMutex ? item.progressMutex : &local;
        const IRect r(item.left, item.top, item.right, item.bottom);
        item.ok = deblurClassicPart(r, *item.source, *item.params, *item.destination, item.progress, m);
    } catch (const std::bad_alloc&) {
        item.outOfMemory = true;
        qWarning("deblur part %d, %d failed: out of memory", item.left, item.top);
    } catch (const std::exception& e) {
        qWarning("deblur part %d, %d failed: %s", item.left, item.top, e.what());
    } catch (...) {
        qWarning("deblur part %d, %d failed", item.left, item.top);
    }
}

bool deblurClassicPart(IRect rect, const PixelPlane& source, const LumidorParams& params, PixelPlane& destination,
                       BaseProgressData* progress, QMutex* partMutex)
{
    // Sanitized where the record entered.
    assert(isSanitized(params));
    const LumidorParams& p = params;
    std::optional<ProgressScope> scope;
    if (!partMutex)
        scope.emplace(progress);
    if (isCancelled(progress))
        return false;

    qWarning("deblurClassicPart %d, %d %d x %d r = %d, ar = %d, bl = %f, df = %f, dc = %f, den = %d", rect.left,
             rect.top, rect.width(), rect.height(), p.Radius, p.ar, double(p.sigma()), double(p.fineGain()),
             double(p.coarseGain()), int(p.DeNoise));
    if (!(rect.right > rect.left && rect.bottom > rect.top)) {
        qWarning("srcRect is not valid! %d %d %d %d", rect.left, rect.top, rect.right, rect.bottom);
        if (rect.right < rect.left)
            std::swap(rect.left, rect.right);
        if (rect.bottom < rect.top)
            std::swap(rect.top, rect.bottom);
    }
    // A model without colours, or a conversion that cannot be made, fails
    // here, before any part runs.
    checkFloatRgbConversions(source, destination);
    // Parts read beyond their own rectangle: never from pixels another part
    // may already have written.
    PixelPlane input;
    const PixelPlane* src = &source;
    if (&source == &destination) {
        input = source;
        src = &input;
    }
    if (!partMutex && deblurShouldSplit(rect.width(), rect.height()))
        return runSplit(rect, *src, p, destination, progress);
    return runOnePart(rect, *src, p, destination, progress, partMutex);
}

bool deblurClassic(const IRect& rect, const PixelPlane& source, PixelPlane& destination, const LumidorParams& params,
                   BaseProgressData* progress)
{
    assert(isSanitized(params));
    const LumidorParams& p = params;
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
    if (!blendDarkLight(rect, input, amounts, destination, destination, progress))
        return false;
    return !isCancelled(progress);
}

} // namespace Veltrin::Filters
