#pragma once
// Thumbnail images of one document object version, each tagged with its key
// under the text "Thumbnail". The list travels with copies of the object and
// is guarded, since views set and read it on objects that snapshots share.
#include <QImage>
#include <QString>

#include <mutex>
#include <vector>

namespace Veltrin::Document {

class ThumbnailCache {
public:
    ThumbnailCache() = default;
    // Copies the images (QImage copies share their pixels).
    ThumbnailCache(const ThumbnailCache& other);
    ThumbnailCache& operator=(const ThumbnailCache& other);

    // Clears the list; then, unless the image is null and the key empty,
    // stores the image reduced to 256 on its larger side with the key.
    void Set(const QImage& image, const QString& key);
    void Clear();
    // The image for a size: a negative size gives the first one; else the
    // first whose larger side equals the size, or a null image met on the
    // way; else the first image scaled to the size, appended to the list.
    // found is false only for an empty list.
    QImage Get(int size, bool* found = nullptr);
    // The first image's key, or empty.
    QString Key() const;
    // Sets the key on every image.
    void SetKey(const QString& key);
    std::vector<QImage> Images() const;
    bool IsEmpty() const;

    static constexpr int kMaxSize = 256;

private:
    mutable std::mutex mutex_;
    std::vector<QImage> images_;
};

} // namespace Veltrin::Document
