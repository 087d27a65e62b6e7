/*
 * Holds one document state as lists and a tree of shared pointers, answers lookups by id, hands
 * out new ids and inserts layers and selections. Questions about ancestors, visibility and locks
 * go through walk, which runs a visitor over the root and returns it with its results. A copy
 * shares the root, selections and paths, so AddLayer detaches the root and the parent group before
 * it writes, while SetThumbnail writes in place. Lookups that miss return a reference to a null
 * pointer, and id 0 stands for none or for the root.
 */
#include "document/model/DocumentData.h"

#include "document/base/DocLog.h"
#include "document/model/LayerGroup.h"
#include "document/model/LayerQueries.h"
#include "document/model/NullRef.h"
#include "document/model/SmartObjectLayer.h"

#include <algorithm>
#include <atomic>

namespace Veltrin::Document {

namespace {

constexpr int kNoPathId = -1; // 0xFFFFFFFF
constexpr int kMaskIdShift = 24;
constexpr int kMaskLowBits = 0xFFFFFF;

// The smallest positive number not in the ascending list.
template <class T>
T firstGap(const std::vector<T>& sorted)
{
    // For 0, 1, 2, 4 the candidate goes 1, 2, 3 and stops at 4, giving 3; zeros, negatives and
    // duplicates are stepped over. An unsorted list could end the loop too early.
    T candidate = 1;
    for (T id : sorted) {
        if (id > candidate)
            break;
        if (id == candidate)
            candidate = id + 1;
    }
    return candidate;
}

template <class Visitor>
Visitor walk(const Layer& root, Visitor v)
{
    root.Accept(v);
    return v;
}

} // namespace

DocumentData::DocumentData() : root_(new LayerGroup()) { setObjectName(QStringLiteral("DocumentData")); }

DocumentData::DocumentData(const DocumentData& other)
    : Scriptable(other), workingChannels_(other.workingChannels_), channelType_(other.channelType_),
      profile_(other.profile_), size_(other.size_), metaData_(other.metaData_), root_(other.root_),
      selections_(other.selections_), paths_(other.paths_), activeLayers_(other.activeLayers_), pinned_(false)
{}

const Layer::ptr_t& DocumentData::nullLayer() { return NullRef<Layer::ptr_t>(); }

// The cast is unchecked and holds because the constructor makes the root a LayerGroup and copies
// share it; a root of another type would break it.
const LayerGroup& DocumentData::RootGroup() const { return static_cast<const LayerGroup&>(*root_); }

LayerGroup& DocumentData::RootForChange() { return static_cast<LayerGroup&>(*root_.ForChange()); }

// ---- lookups ----

const Layer::ptr_t& DocumentData::FindLayer(uint32_t id) const { return root_->FindLayer(id); }

const Selection::ptr_t& DocumentData::FindSelection(int id, bool nonEmptyOnly) const
{
    if (id == 0)
        return NullRef<Selection::ptr_t>();
    for (const Selection::ptr_t& s : selections_) {
        if (!s || s->Id() != id)
            continue;
        // The first selection with the id decides; an empty one gives the null reference, without
        // looking for a later match.
        if (nonEmptyOnly && (!s->Mask() || s->Bounds().isEmpty()))
            return NullRef<Selection::ptr_t>();
        return s;
    }
    return NullRef<Selection::ptr_t>();
}

const DocPath::ptr_t& DocumentData::FindPath(int id) const
{
    if (id == 0 || id == kNoPathId)
        return NullRef<DocPath::ptr_t>();
    for (const DocPath::ptr_t& p : paths_)
        if (p && p->Id() == id)
            return p;
    return NullRef<DocPath::ptr_t>();
}

// Returns borrowed pointers, valid as long as this document state keeps the objects. The fields
// are filled as far as the lookup got: a shapes layer gives layer and layerData with no path, a
// missing vector mask gives layer alone, and an empty target means nothing was found.
DocumentData::PathTarget DocumentData::ResolvePath(int id, const ActiveLayers& active) const
{
    PathTarget t;
    if (id == 0 || id == kNoPathId) {
        if (active.ids.size() != 1 || active.ids.front() == 0)
            return {};
        const Layer* layer = FindLayer(active.ids.front()).get();
        if (!layer)
            return {};
        // Tested before the layer kind, so a shapes layer whose vector mask is being edited
        // resolves to the mask.
        if (active.mode == ActiveLayers::EditVectorMask) {
            t.layer = layer;
            t.path = layer->VectorMask().get();
        } else if (layer->KindId() == Layer::KindShapes) {
            t.layer = layer;
            t.layerData = layer->DataHolder();
            return t;
        } else if (layer->KindId() == Layer::KindTextOnPath) {
            t.layer = layer;
            t.layerData = layer->DataHolder();
            if (!t.layerData)
                return t;
            t.path = t.layerData->FollowedPath();
        } else {
            return {};
        }
    } else {
        t.path = FindPath(id).get();
        if (!t.path)
            return {};
    }
    if (t.path)
        t.pathData = t.path->Data().get();
    return t;
}

const Layer::ptr_t& DocumentData::FindParent(uint32_t id) const
{
    if (id == 0)
        return NullRef<Layer::ptr_t>();
    const auto v = walk(*root_, Helpers::FindParentVisitor(id));
    if (!v.found)
        return NullRef<Layer::ptr_t>();
    return v.parentId == 0 ? root_ : FindLayer(v.parentId);
}

void DocumentData::GetParentsToLayer(uint32_t id, std::vector<const LayerGroup*>& groups, bool nearestFirst) const
{
    groups.clear();
    if (id == 0)
        return;
    auto v = walk(*root_, Helpers::GetParentsToLayerVisitor(id));
    if (!v.found)
        return;
    groups = std::move(v.groups);
    if (!nearestFirst)
        std::reverse(groups.begin(), groups.end());
}

bool DocumentData::IsLayerVisible(uint32_t id) const
{
    if (id == 0)
        return false;
    const auto v = walk(*root_, Helpers::CalcTotalVisible(id));
    return v.found && v.visible && !v.hiddenAbove;
}

uint32_t DocumentData::EffectiveLocks(uint32_t id) const
{
    if (id == 0)
        return Layer::LockAll;
    const auto v = walk(*root_, Helpers::CalcTotalLocks(id));
    return v.found ? v.ownLocks | v.inheritedLocks : uint32_t(Layer::LockAll);
}

DPoint DocumentData::Resolution() const
{
    const DPoint fallback{72, 72};
    const MetaDataSection::ptr_t& section = MetaSection("/STD");
    if (!section)
        return fallback;
    const QVariant* xr = section->Find("XResolution");
    const QVariant* yr = section->Find("YResolution");
    const QVariant* unit = section->Find("ResolutionUnit");
    if (!xr || !yr || !unit)
        return fallback;
    const double x = xr->toDouble(), y = yr->toDouble();
    // Written as a negation so that NaN fails too, along with zero, negative and unparsable
    // values.
    if (!(x > 0) || !(y > 0))
        return fallback;
    // Unit 3 means per centimetre in TIFF and Exif, so 118.11 becomes 300; another unit is taken
    // as per inch.
    if (unit->toInt() == 3)
        return {x * 2.54, y * 2.54};
    return {x, y};
}

const MetaDataSection::ptr_t& DocumentData::MetaSection(const QByteArray& path) const
{
    return metaData_ ? metaData_->Section(path) : NullRef<MetaDataSection::ptr_t>();
}

bool DocumentData::SameLayers(const ActiveLayers& a, const ActiveLayers& b)
{
    return a.mode == b.mode && a.subKind == b.subKind && a.ids == b.ids && a.indexPath == b.indexPath;
}

bool DocumentData::ActiveLayersValid(const ActiveLayers& active) const
{
    if (active.ids.empty())
        return true;
    for (uint32_t id : active.ids)
        if (!FindLayer(id))
            return false;
    // Mask editing and sub-items need a single layer, so a larger selection must have both fields
    // at 0.
    if (active.ids.size() > 1)
        return active.mode == 0 && active.subKind == 0;
    const Layer& layer = *FindLayer(active.ids.front());
    if (active.mode == ActiveLayers::EditMask && !layer.Mask())
        return false;
    if (active.mode == ActiveLayers::EditVectorMask && !layer.VectorMask())
        return false;
    const auto indicesBelow = [&](int count) {
        return std::all_of(active.indexPath.begin(), active.indexPath.end(),
                           [count](int32_t i) { return i < count; });
    };
    if (active.subKind == ActiveLayers::SubEffects)
        return indicesBelow(layer.CountEffects(3));
    if (active.subKind == ActiveLayers::SubSmartFilters) {
        const auto* so = dynamic_cast<const SmartObjectLayer*>(&layer);
        return so && layer.KindId() == Layer::KindSmartObject && indicesBelow(int(so->Filters().size()));
    }
    return true;
}

// ---- changes ----

MetaDataSection::ptr_t& DocumentData::MetaSectionForChange(const QByteArray& path)
{
    if (!metaData_)
        return NullRef<MetaDataSection::ptr_t>();
    return metaData_.ForChange()->SectionForChange(path);
}

bool DocumentData::RemoveMetaSection(const QByteArray& path)
{
    if (!metaData_)
        return false;
    return metaData_.ForChange()->RemoveSection(path);
}

uint32_t DocumentData::AddLayer(Layer::ptr_t layer, uint32_t parentId, uint32_t anchorId, int placement)
{
    if (!layer)
        return 0;
    // Checked before anything is changed, so a refused call leaves the document as it was; the
    // group kind also makes the cast at the end valid.
    if (parentId != 0) {
        const Layer::ptr_t& parent = FindLayer(parentId);
        if (!parent || parent->KindId() != Layer::KindGroup) {
            qCCritical(docLoggingCategory()) << "ParentId(" << parentId << ") isn't LayerGroup\n";
            return 0;
        }
    }
    if (layer->Id() == 0) {
        const uint32_t id = MakeLayerId();
        // The caller may still share this layer, so the id goes into a private copy. A layer that
        // brings its own id keeps it, and the caller answers for its being unused here.
        layer.Detach();
        layer->SetId(id);
    }
    const uint32_t id = layer->Id();
    if (activeLayers_.ids.empty())
        activeLayers_.ids.push_back(id);

    // Root first, then the group: the slot must be found in this document's own tree, or the
    // insertion would show up in states that share it.
    root_.Detach();
    Layer* target = root_.get();
    if (parentId != 0) {
        Layer::ptr_t& slot = root_->FindLayerForChange(parentId);
        slot.Detach();
        target = slot.get();
    }
    static_cast<LayerGroup*>(target)->InsertChild(std::move(layer), anchorId, placement);
    return id;
}

int DocumentData::AddSelection(Selection::ptr_t selection, int anchorId, int placement)
{
    if (!selection)
        return 0;
    if (selection->Id() == 0) {
        const int id = MakeSelectionId();
        selection.Detach();
        selection->SetId(id);
    }
    const int id = selection->Id();
    // Without an anchor, or with one that is not in the list, the selection goes to the front. An
    // anchor at index 2 gives 2 with placement 1, else 3.
    std::size_t at = 0;
    if (anchorId != 0) {
        for (std::size_t i = 0; i < selections_.size(); ++i) {
            if (selections_[i] && selections_[i]->Id() == anchorId) {
                at = placement == 1 ? i : i + 1;
                break;
            }
        }
    }
    selections_.insert(selections_.begin() + std::ptrdiff_t(at), std::move(selection));
    return id;
}

uint32_t DocumentData::MakeLayerId() const
{
    auto v = walk(*root_, FnMakeLayerId());
    std::sort(v.ids.begin(), v.ids.end());
    return firstGap(v.ids);
}

int DocumentData::MakeSelectionId() const
{
    if (selections_.empty())
        return 1;
    if (selections_.size() == 1) {
        // A single selection needs no scan, as the id next to its own is free: 5 gives 4, 1 gives
        // 2, and a null slot counts as 0 and gives 1.
        const int a = selections_.front() ? selections_.front()->Id() : 0;
        return a > 1 ? a - 1 : a + 1;
    }
    std::vector<int> ids;
    for (const Selection::ptr_t& s : selections_)
        if (s)
            ids.push_back(s->Id());
    std::sort(ids.begin(), ids.end());
    return firstGap(ids);
}

int DocumentData::MakeFilterMaskId(const SmartObjectLayer& layer) const
{
    // A mask id carries the low 24 bits of the layer id, with a running number from 1 above them.
    // For layer 7 with mask 0x01000007 the next is 0x02000007.
    const int low = int(layer.Id()) & kMaskLowBits;
    std::vector<int> used;
    for (const SmartFilterEntry& f : layer.Filters()) {
        if (!f.mask)
            continue;
        const int maskId = f.mask->Id();
        if ((maskId & kMaskLowBits) == low)
            used.push_back(int(uint32_t(maskId) >> kMaskIdShift));
    }
    std::sort(used.begin(), used.end());
    return int(uint32_t(firstGap(used)) << kMaskIdShift) | low;
}

void DocumentData::NormalizeActiveLayers(ActiveLayers& active, uint32_t layerId, bool keepOrder) const
{
    if (active.ids.size() < 2)
        return;
    auto& ids = active.ids;
    const auto removeId = [&](uint32_t id) { ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end()); };
    // The ancestors of layerId go first, so that this layer wins over a group around it. With ids
    // 3 and 5, and layer 5 inside group 3, layerId 5 leaves 5, while layerId 0 leaves 3.
    if (layerId != 0) {
        std::vector<const LayerGroup*> parents;
        GetParentsToLayer(layerId, parents, true);
        for (const LayerGroup* g : parents)
            removeId(g->Id());
    }
    std::vector<uint32_t> kept;
    for (uint32_t id : ids) {
        std::vector<const LayerGroup*> parents;
        GetParentsToLayer(id, parents, true);
        const bool insideActive = std::any_of(parents.begin(), parents.end(), [&](const LayerGroup* g) {
            // Id 0 is the root, which contains every layer, so it must not count as an active
            // group.
            return g->Id() != 0 && std::find(ids.begin(), ids.end(), g->Id()) != ids.end();
        });
        if (!insideActive)
            kept.push_back(id);
    }
    ids.swap(kept);
    // indexPath points into the sub-items of one layer, so it loses its meaning unless exactly one
    // is left.
    if (ids.size() != 1 && active.subKind != 0) {
        active.subKind = 0;
        active.indexPath.clear();
    }
    if (!keepOrder && ids.size() > 1) {
        // The id collector is reused for its traversal order. Going through the tree's ids rather
        // than the active ones also drops ids that are not in the tree, and the second search
        // keeps a repeated id out.
        const auto all = walk(*root_, FnMakeLayerId());
        std::vector<uint32_t> ordered;
        for (uint32_t id : all.ids)
            if (std::find(ids.begin(), ids.end(), id) != ids.end() &&
                std::find(ordered.begin(), ordered.end(), id) == ordered.end())
                ordered.push_back(id);
        ids.swap(ordered);
    }
}

// ---- thumbnails ----

QString DocumentData::thumbnailKey(const DocumentData& document, int objectTag, int id)
{
    // One counter serves all documents, and being atomic it cannot give two threads the same
    // number. Counting from 1 leaves 0 free for ThumbnailSerial to report no serial. Tags 0x1f and
    // 0x2a with id 5 give Thumbnail_1f:2a:5@1 on the first call.
    static std::atomic<int> serial{0};
    const int n = serial.fetch_add(1, std::memory_order_relaxed) + 1;
    return QStringLiteral("Thumbnail_%1:%2:%3@%4")
        .arg(QString::number(uint32_t(document.tag()), 16), QString::number(uint32_t(objectTag), 16),
             QString::number(id), QString::number(n));
}

QString DocumentData::ThumbnailKey(const DocumentData& document, const Layer& layer)
{
    return thumbnailKey(document, layer.tag(), int(layer.Id()));
}

QString DocumentData::ThumbnailKey(const DocumentData& document, const Selection& selection)
{
    return thumbnailKey(document, selection.tag(), selection.Id());
}

QString DocumentData::ThumbnailKey(const DocumentData& document, const DocPath& path)
{
    return thumbnailKey(document, path.tag(), path.Id());
}

int DocumentData::ThumbnailSerial(const QString& key)
{
    // The last '@' is the one thumbnailKey puts before the serial; text after it that is no number
    // gives 0 as well.
    const int at = key.lastIndexOf(QLatin1Char('@'));
    if (at < 0)
        return 0;
    bool ok = false;
    const int n = key.mid(at + 1).toInt(&ok, 10);
    return ok ? n : 0;
}

void DocumentData::SetThumbnail(int kind, int id, const QImage& image, const QString& key)
{
    // Generic, so that the ThumbnailKey overload follows the object's type. It runs after the
    // object is found, so an unknown id uses up no serial.
    const auto keyFor = [&](const auto& object) { return key.isEmpty() ? ThumbnailKey(*this, object) : key; };
    switch (kind) {
    case 0:
    case 1: {
        // The layer is written without detaching, so document states that share it get the
        // thumbnail too.
        Layer* layer = id == 0 ? root_.get() : FindLayer(uint32_t(id)).get();
        if (layer)
            layer->SetThumbnail(image, kind == 1, keyFor(*layer));
        break;
    }
    case 2: {
        const Layer* layer = FindLayer(uint32_t(id)).get();
        if (layer && layer->VectorMask())
            layer->VectorMask()->SetThumbnail(image, keyFor(*layer->VectorMask()));
        break;
    }
    case 3:
        if (Selection* s = FindSelection(id).get())
            s->SetThumbnail(image, keyFor(*s));
        break;
    case 4:
        if (DocPath* p = FindPath(id).get())
            p->SetThumbnail(image, keyFor(*p));
        break;
    case 5: {
        const Layer* layer = FindLayer(uint32_t(id)).get();
        const Layer::base_data_holder_t* holder =
            layer && layer->KindId() == Layer::KindTextOnPath ? layer->DataHolder() : nullptr;
        if (DocPath* path = holder ? holder->FollowedPath() : nullptr)
            path->SetThumbnail(image, keyFor(*path));
        break;
    }
    default: break;
    }
}

} // namespace Veltrin::Document
