/*
 * Keeps a list of thumbnail images behind one mutex, each image carrying its key as an embedded
 * text. Set replaces the list with at most one image, and Get appends scaled variants made from
 * the front image, which therefore acts as the base for all sizes. Each method takes the lock
 * itself, and copying reads the other object through its locking Images().
 */
#include "document/model/ThumbnailCache.h"

#include "datastorage/QImageConversion.h"

#include <algorithm>

namespace Veltrin::Document {

namespace {

const QString& thumbnailTextKey()
{
    static const QString key = QStringLiteral("Thumbnail");
    return key;
}

// Texts cross threads only as private copies: a string shared with an image
// would be released by whichever thread drops the image last.
QString deepCopy(const QString& s) { return QString(s.constData(), s.size()); }

} // namespace

ThumbnailCache::ThumbnailCache(const ThumbnailCache& other) : images_(other.Images()) {}

ThumbnailCache& ThumbnailCache::operator=(const ThumbnailCache& other)
{
    if (this != &other) {
        // The other list is copied before this mutex is taken, so two locks are never held
        // together and crosswise assignments cannot deadlock. The old images end up in copy and
        // are released after the unlock.
        std::vector<QImage> copy = other.Images();
        std::lock_guard<std::mutex> lock(mutex_);
        images_.swap(copy);
    }
    return *this;
}

void ThumbnailCache::Clear()
{
    std::lock_guard<std::mutex> lock(mutex_);
    images_.clear();
}

void ThumbnailCache::Set(const QImage& image, const QString& key)
{
    QImage stored;
    const bool store = !(image.isNull() && key.isEmpty());
    if (store) {
        // Scaling runs before the lock, so readers do not wait for it. An image of 256 by 100 is
        // kept as it is, while 1024 by 400 is reduced.
        if (std::max(image.width(), image.height()) > kMaxSize)
            DataStorage::scaleImageToFit(stored, image, kMaxSize);
        else
            stored = image;
        stored.setText(thumbnailTextKey(), deepCopy(key));
    }
    std::lock_guard<std::mutex> lock(mutex_);
    images_.clear();
    if (store)
        images_.push_back(stored);
}

QImage ThumbnailCache::Get(int size, bool* found)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (found)
        *found = !images_.empty();
    if (images_.empty())
        return {};
    if (size < 0)
        return images_.front();
    for (const QImage& im : images_)
        if (im.isNull() || std::max(im.width(), im.height()) == size)
            return im;
    QImage scaled;
    // Scaling starts from the front image, not from another variant, so losses do not add up.
    DataStorage::scaleImageToFit(scaled, images_.front(), size);
    scaled.setText(thumbnailTextKey(), images_.front().text(thumbnailTextKey()));
    images_.push_back(scaled);
    return scaled;
}

QString ThumbnailCache::Key() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return images_.empty() ? QString() : deepCopy(images_.front().text(thumbnailTextKey()));
}

void ThumbnailCache::SetKey(const QString& key)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Each image gets its own deep copy of the key, so no two images share one string.
    for (QImage& im : images_)
        im.setText(thumbnailTextKey(), deepCopy(key));
}

std::vector<QImage> ThumbnailCache::Images() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return images_;
}

bool ThumbnailCache::IsEmpty() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return images_.empty();
}

} // namespace Veltrin::Document
