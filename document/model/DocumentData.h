#pragma once
// One complete state of a document: canvas, pixel format, profile, metadata,
// the layer tree, selections, document paths and the active layers.
// Consecutive states share every unchanged part; a shared state is read-only
// and may be read on any thread, changes run on a private copy.
#include "cmm/Profile.h"
#include "document/model/ActiveLayers.h"
#include "document/model/DocPath.h"
#include "document/model/Layer.h"
#include "document/model/MetaData.h"
#include "document/model/Selection.h"

#include <QImage>

#include <vector>

namespace Veltrin::Document {

class LayerGroup;
class SmartObjectLayer;

class DocumentData : public Scriptable {
    Q_OBJECT
public:
    using ptr_t = ScriptablePtr<DocumentData>;

    // What a path id resolves to.
    struct PathTarget {
        const DocPath* path = nullptr;
        const DocPath::sDataHolder* pathData = nullptr;
        const Layer* layer = nullptr;
        const Layer::base_data_holder_t* layerData = nullptr;
    };

    static constexpr DataStorage::ChannelSet kWorkingChannelMask = 0x3FFFE;

    DocumentData();
    // Copies canvas, format and profile; shares metadata and the root; new
    // lists over the same selections and paths; pinned is false.
    DocumentData(const DocumentData& other);
    Scriptable* Clone() const override { return new DocumentData(*this); }

    // ---- fields ----
    DataStorage::ChannelSet WorkingChannels() const { return workingChannels_; }
    void SetWorkingChannels(DataStorage::ChannelSet set) { workingChannels_ = set & kWorkingChannelMask; }
    DataStorage::ChannelType ChannelType() const { return channelType_; }
    void SetChannelType(DataStorage::ChannelType type) { channelType_ = type; }
    const CMM::cProfile::ptr_t& Profile() const { return profile_; }
    void SetProfile(CMM::cProfile::ptr_t profile) { profile_ = std::move(profile); }
    ISize Size() const { return size_; }
    void SetSize(ISize size) { size_ = size; }
    const MetaData::ptr_t& MetaDataPtr() const { return metaData_; }
    void SetMetaData(MetaData::ptr_t metaData) { metaData_ = std::move(metaData); }
    const Layer::ptr_t& Root() const { return root_; }
    const LayerGroup& RootGroup() const;
    // The root made private to this document.
    LayerGroup& RootForChange();
    const std::vector<Selection::ptr_t>& Selections() const { return selections_; }
    std::vector<Selection::ptr_t>& SelectionsForChange() { return selections_; }
    const std::vector<DocPath::ptr_t>& Paths() const { return paths_; }
    std::vector<DocPath::ptr_t>& PathsForChange() { return paths_; }
    const ActiveLayers& Active() const { return activeLayers_; }
    ActiveLayers& ActiveForChange() { return activeLayers_; }
    bool IsPinned() const { return pinned_; }
    void SetPinned(bool pinned) { pinned_ = pinned; }

    // ---- lookups ----
    const Layer::ptr_t& FindLayer(uint32_t id) const;
    // The layer when it is a T (a dynamic check), else the null reference.
    template <class T>
    const Layer::ptr_t& FindLayerAs(uint32_t id) const
    {
        const Layer::ptr_t& l = FindLayer(id);
        return dynamic_cast<const T*>(l.get()) ? l : nullLayer();
    }
    // nonEmptyOnly: a selection without mask content counts as missing.
    const Selection::ptr_t& FindSelection(int id, bool nonEmptyOnly = false) const;
    const DocPath::ptr_t& FindPath(int id) const;
    // Id 0 or -1: the path of the single active layer (its vector mask when
    // editing that, a shapes layer's holder, a text-on-path layer's path);
    // otherwise the document path with the id.
    PathTarget ResolvePath(int id, const ActiveLayers& active) const;
    // The slot of the group that holds the layer (the root's slot for a
    // child of the root), or the null reference.
    const Layer::ptr_t& FindParent(uint32_t id) const;
    void GetParentsToLayer(uint32_t id, std::vector<const LayerGroup*>& groups, bool nearestFirst) const;
    // In the tree, visible, and no hidden ancestor group below the root.
    bool IsLayerVisible(uint32_t id) const;
    // The layer's locks with those of its ancestors below the root; all
    // locked (0x10) for an id not in the tree.
    uint32_t EffectiveLocks(uint32_t id) const;
    // Pixels per inch, x and y; 72 x 72 without usable metadata.
    DPoint Resolution() const;
    const MetaDataSection::ptr_t& MetaSection(const QByteArray& path) const;
    static bool SameLayers(const ActiveLayers& a, const ActiveLayers& b);
    bool ActiveLayersValid(const ActiveLayers& active) const;

    // ---- changes (on a private document, inside a transaction) ----
    MetaDataSection::ptr_t& MetaSectionForChange(const QByteArray& path);
    bool RemoveMetaSection(const QByteArray& path);
    // Adds the layer under the parent group (0: the root) before the anchor,
    // or after it with placement 2; returns its id, 0 when nothing was added.
    uint32_t AddLayer(Layer::ptr_t layer, uint32_t parentId, uint32_t anchorId, int placement);
    // Adds the selection after the anchor, or before it with placement 1.
    int AddSelection(Selection::ptr_t selection, int anchorId, int placement);
    uint32_t MakeLayerId() const;
    int MakeSelectionId() const;
    // A new smart-filter mask id for the smart object.
    int MakeFilterMaskId(const SmartObjectLayer& layer) const;
    // A group and layers inside it are never active together; the ids come
    // back in document order unless keepOrder.
    void NormalizeActiveLayers(ActiveLayers& active, uint32_t layerId, bool keepOrder) const;

    // ---- thumbnails ----
    // "Thumbnail_<doc tag>:<object tag>:<id>@<serial>" with a new serial.
    static QString ThumbnailKey(const DocumentData& document, const Layer& layer);
    static QString ThumbnailKey(const DocumentData& document, const Selection& selection);
    static QString ThumbnailKey(const DocumentData& document, const DocPath& path);
    // The number after the last '@'; 0 when there is none.
    static int ThumbnailSerial(const QString& key);
    // Installs a thumbnail: kind 0 a layer's content (id 0 the root), 1 its
    // mask, 2 its vector mask, 3 a selection, 4 a document path, 5 a text
    // on a path's path. An empty key becomes the object's thumbnail key.
    void SetThumbnail(int kind, int id, const QImage& image, const QString& key);

    static const Layer::ptr_t& nullLayer();

private:
    static QString thumbnailKey(const DocumentData& document, int objectTag, int id);

    DataStorage::ChannelSet workingChannels_ = 0x201C;
    DataStorage::ChannelType channelType_ = DataStorage::kTypeU8;
    CMM::cProfile::ptr_t profile_;
    ISize size_;
    MetaData::ptr_t metaData_;
    Layer::ptr_t root_;
    std::vector<Selection::ptr_t> selections_;
    std::vector<DocPath::ptr_t> paths_;
    ActiveLayers activeLayers_;
    bool pinned_ = false;
};

} // namespace Veltrin::Document

Q_DECLARE_METATYPE(Veltrin::Document::DocumentData::ptr_t)
