#pragma once
// A named vector path of the document (also a layer's vector mask and the
// path of text on a path): paths with placement parameters, and a raster of
// the filled path that is redrawn after each change.
#include "datastorage/DataChannel.h"
#include "datastorage/PlanePool.h"
#include "document/model/LayerTransform.h"
#include "document/base/Scriptable.h"
#include "document/model/ScratchImages.h"
#include "document/model/ThumbnailCache.h"
#include "document/model/VPaths.h"

#include <QImage>
#include <QString>

#include <atomic>
#include <mutex>

namespace Veltrin::Document {

class DocumentData;

class DocPath : public Scriptable {
    Q_OBJECT
public:
    using ptr_t = ScriptablePtr<DocPath>;
    using VPathsPtr = SharedPtr<DataStorage::VPaths>;

    // The path's content, shared by copies of the path until one changes it.
    class sDataHolder : public RefCounted<MultiThreadedLocks>, public Tagged {
    public:
        using ptr_t = SharedPtr<sDataHolder>;

        sDataHolder();
        // Shares the paths; copies the parameters, the position, the raster
        // (sharing its tiles) and its cached bounds.
        sDataHolder(const sDataHolder& other);
        sDataHolder& operator=(const sDataHolder&) = delete;

        VPathsPtr paths;        // path coordinates
        PlacementParams params; // placement of the paths
        DPoint position;        // document position of the path origin
        // The filled path, 255 inside; pixel (0, 0) at floor(position).
        DataStorage::DataChannel raster;

        bool RasterBoundsDirty() const { return rasterBoundsDirty_.load(std::memory_order_acquire); }
        void SetRasterBoundsDirty() { rasterBoundsDirty_.store(true, std::memory_order_release); }
        // Content bounds of the raster, settled lazily.
        IRect RasterBounds() const;

        // The parameters placed at position with the size of the paths'
        // bounds; identity for empty paths.
        LayerTransform Transform(DataStorage::PlanePool& context) const;
        // Redraws the raster from the paths in tiles of the thread's scratch
        // image and marks its bounds dirty. changed, when given, receives
        // every rectangle drawn or cleared.
        void Render(DataStorage::PlanePool& context, IRegion* changed);

    private:
        mutable std::mutex boundsMutex_;
        mutable std::atomic<bool> rasterBoundsDirty_{true};
        mutable IRect rasterBounds_;
    };

    DocPath();
    // Shares the content holder; copies id, name and thumbnails.
    DocPath(const DocPath& other);
    Scriptable* Clone() const override { return new DocPath(*this); }

    int Id() const { return id_; }
    void SetId(int id) { id_ = id; }
    const QString& Name() const { return name_; }
    void SetName(const QString& name) { name_ = name; }

    const sDataHolder::ptr_t& Data() const { return data_; }
    // The holder made private to this path, for a change.
    sDataHolder* DataForChange() { return data_.ForChange(); }
    void SetData(sDataHolder::ptr_t data) { data_ = std::move(data); }

    IRect RasterBounds() const;
    // Moves the path origin; the raster is not redrawn.
    void Translate(double dx, double dy);
    // This path becomes source transformed by placement: parameters,
    // position and raster.
    void RenderTransformed(const DocPath& source, const LayerTransform& placement, DataStorage::PlanePool& context);

    QImage Thumbnail(int size, bool* found = nullptr) { return thumbnails_.Get(size, found); }
    void SetThumbnail(const QImage& image, const QString& key) { thumbnails_.Set(image, key); }
    QString ThumbnailKey() const { return thumbnails_.Key(); }
    ThumbnailCache& Thumbnails() { return thumbnails_; }
    // Tags the thumbnails when they lack a tag, or always with force.
    void TagThumbnails(const DocumentData& document, bool force);

    // Settles the raster bounds.
    void Validate(const DocumentData& document, int flags);

private:
    int id_ = 0;
    QString name_;
    sDataHolder::ptr_t data_;
    ThumbnailCache thumbnails_;
};


} // namespace Veltrin::Document

Q_DECLARE_METATYPE(Veltrin::Document::DocPath::ptr_t)
