/*
 * Queues thumbnail requests, renders the newest live one to a small image and signals it back.
 * ApplyLocked either refreshes a queued request or puts a copy in incoming_; HasWork moves those
 * into queue_ and picks current_; DoWork renders that entry outside the mutex. A finished entry is
 * marked by clearing its guards, so the next HasWork treats it like one whose document died.
 */
#include "document/workspace/ThumbnailThread.h"

#include "datastorage/QImageConversion.h"
#include "document/model/DocumentData.h"

#include <algorithm>
#include <exception>

namespace Veltrin::Document {

namespace {

bool alive(const QPointer<const DocumentData>& p) { return !p.isNull(); }

// Both dead or null, or the same live object.
bool sameObject(const QPointer<const Scriptable>& a, const QPointer<const Scriptable>& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return a.data() == b.data();
}

QImage placeholder(int kind)
{
    QImage image(ThumbnailThread::kSize, ThumbnailThread::kSize, QImage::Format_ARGB32);
    // Kind 0 gets fully transparent white, the other kinds opaque black.
    image.fill(kind == 0 ? 0x00FFFFFFu : 0xFF000000u);
    return image;
}

} // namespace

ThumbnailThread::~ThumbnailThread() = default;

std::size_t ThumbnailThread::PendingCount()
{
    std::mutex* m = Mutex();
    if (!m)
        return queue_.size() + incoming_.size();
    std::lock_guard<std::mutex> lock(*m);
    return queue_.size() + incoming_.size();
}

void ThumbnailThread::ApplyLocked(void* data)
{
    const auto& r = *static_cast<const ThumbnailRequest*>(data);
    for (auto& q : queue_) {
        // A finished entry has null guards and so never matches; a new request for the same object
        // then becomes an entry of its own.
        if (!alive(q->document) || !alive(r.document) || q->document.data() != r.document.data() ||
            q->kind != r.kind || !sameObject(q->layer, r.layer))
            continue;
        q->pixels = r.pixels;
        ++q->generation;
        return;
    }
    auto copy = std::make_unique<ThumbnailRequest>(r);
    copy->key = QString(r.key.constData(), r.key.size()); // a private text for the other thread
    copy->generation = 0;
    incoming_.push_back(std::move(copy));
}

bool ThumbnailThread::HasWork()
{
    for (auto& r : incoming_)
        queue_.push_back(std::move(r));
    incoming_.clear();
    current_ = -1;
    // New requests are appended, so the search runs from the back. With live, live, dead in the
    // queue, the middle one is chosen and the queue shrinks to two.
    for (int n = int(queue_.size()) - 1; n >= 0; --n) {
        const ThumbnailRequest& r = *queue_[std::size_t(n)];
        if (alive(r.document) && !r.layer.isNull()) {
            current_ = n;
            queue_.resize(std::size_t(n) + 1); // the later ones are dead
            return true;
        }
    }
    queue_.clear();
    return false;
}

QImage ThumbnailThread::render(const ThumbnailRequest& r)
{
    using namespace DataStorage;
    const int w = r.pixels.width(), h = r.pixels.height();
    if (w <= 0 || h <= 0)
        return placeholder(r.kind);
    const int W = r.canvas.width, H = r.canvas.height;
    const int x = r.position.x, y = r.position.y;
    const int x0 = std::max(x, 0), x1 = std::min(W, x + w);
    const int y0 = std::max(y, 0), y1 = std::min(H, y + h);
    if (x1 <= x0 || y1 <= y0)
        return placeholder(r.kind);
    try {
        QImage image;
        // A plane at the origin that the canvas does not crop is converted directly. One 150 wide
        // on a canvas 100 wide spans only 0 to 100 and takes the longer way below.
        if (x == 0 && y == 0 && x1 - x0 == w && y1 - y0 == h) {
            if (planeToQImage(image, r.pixels, kSize))
                return image;
            return placeholder(r.kind);
        }
        // Placed elsewhere: onto a canvas-sized plane first.
        const ChannelSet set = r.pixels.channelSet() & ~ChannelSet(1);
        PixelPlane canvas(set, r.pixels.channelType(), r.canvas, r.pixels.profile());
        canvas.copyFrom(r.pixels, set, IRect{0, 0, w, h}, IPoint{x, y});
        if (planeToQImage(image, canvas, kSize))
            return image;
    } catch (const std::exception&) {
        // A plane that cannot be rendered gets the placeholder.
    }
    return placeholder(r.kind);
}

void ThumbnailThread::DoWork()
{
    ThumbnailRequest* r = nullptr;
    ThumbnailRequest local;
    {
        // A render of a private copy: a later equal request replaces the
        // queued plane under the mutex meanwhile.
        std::lock_guard<std::mutex> lock(*Mutex());
        if (current_ < 0 || current_ >= int(queue_.size()))
            return;
        // The pointer outlives the lock because entries are held by unique_ptr and only HasWork
        // removes them.
        r = queue_[std::size_t(current_)].get();
        local.kind = r->kind;
        local.pixels = r->pixels;
        local.position = r->position;
        local.canvas = r->canvas;
        local.generation = r->generation;
    }
    r->image = render(local);
    EmitSignalToGUI(0, r);
    {
        std::lock_guard<std::mutex> lock(*Mutex());
        // Done, unless newer pixels arrived while it rendered.
        if (r->generation == local.generation) {
            // An entry rendered at generation 3 and still at 3 is done; had a merge raised it to
            // 4, the guards would stay and HasWork could pick it again.
            r->document = nullptr;
            r->layer = nullptr;
        }
    }
    // The entry just rendered still counts here, so a size above one means that earlier requests
    // remain. The pause is taken without the mutex, so new requests can come in.
    if (queue_.size() > 1)
        QThread::msleep(100);
}

} // namespace Veltrin::Document
