#pragma once
// The job that renders thumbnails of document objects for the WorkSpace.
// Requests for the same document, kind and object merge into the one already
// queued; the newest live request is served first; requests whose document
// or object died are dropped unrendered.
#include "datastorage/PixelPlane.h"
#include "document/base/Scriptable.h"
#include "document/render/WorkJobContext.h"

#include <QImage>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

namespace Veltrin::Document {

class DocumentData;

struct ThumbnailRequest {
    // 0 layer content, 1 layer mask, 2 vector mask, 3 selection, 4 document
    // path, 5 text-on-path path.
    int kind = 0;
    // Guards only: the job tests them and never reads through them, since the
    // GUI thread may free those objects at any time.
    QPointer<const DocumentData> document;
    int layerId = 0;
    QPointer<const Scriptable> layer;
    // The pixels to render, shared with the document.
    DataStorage::PixelPlane pixels;
    IPoint position;
    // The document's canvas, taken when the request is posted.
    ISize canvas;
    QString key;
    QImage image;
    // Counts replacements of pixels by later equal requests.
    unsigned generation = 0;
};

class ThumbnailThread : public WorkJobContext {
public:
    static constexpr int kSize = 256;

    ThumbnailThread() = default;
    // The owner stops the thread first.
    ~ThumbnailThread() override;

    // For tests and diagnostics: requests held (queued and incoming).
    std::size_t PendingCount();

protected:
    // data: a ThumbnailRequest that stays the caller's; a copy is queued.
    void ApplyLocked(void* data) override;
    bool HasWork() override;
    void DoWork() override;

private:
    static QImage render(const ThumbnailRequest& r);

    std::vector<std::unique_ptr<ThumbnailRequest>> incoming_;
    int current_ = -1;
    std::vector<std::unique_ptr<ThumbnailRequest>> queue_;
};

} // namespace Veltrin::Document
