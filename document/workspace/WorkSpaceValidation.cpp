// The validation pass over documents the workspace installs: every object
// validated, missing thumbnails asked for, unnamed layers named.
#include "document/workspace/WorkSpace.h"

#include "document/model/LayerGroup.h"
#include "document/model/LayerVisitor.h"
#include "document/model/SmartObjectLayer.h"
#include "document/workspace/DefaultNames.h"

namespace Veltrin::Document {

namespace {

// Walks the layer tree once, validating layers, selections and paths, and gathers what the
// workspace acts on afterwards. The visitor requests missing thumbnails only when it was given a
// scene graph with thumbnails enabled, and it collects the ids of unnamed layers and whether a
// smart object links to a file. initValidations runs it and then names the collected layers on a
// detached document.
bool hasPaths(const DocPath& p) { return p.Data() && p.Data()->paths && !p.Data()->paths->empty(); }

class InitValidations : public LayerVisitor {
public:
    InitValidations(const DocumentData& doc, AbstractSceneGraph* sceneGraph)
        : LayerVisitor(true, true), doc_(doc), sceneGraph_(sceneGraph)
    {}
    void VisitSmartObject(const SmartObjectLayer& layer) override
    {
        if (!layer.Link().fileName.isEmpty())
            linked = true;
        // Goes on to the common handling, so smart objects are validated, named and given
        // thumbnails like other layers.
        VisitLayer(layer);
    }
    void VisitLayer(const Layer& layer) override
    {
        auto& l = const_cast<Layer&>(layer); // caches only
        const bool checking = sceneGraph_ && sceneGraph_->ThumbnailsEnabled();
        // Id 0 stands for the document as a whole: its selections and paths are handled here, and
        // the early return keeps it out of the naming below.
        if (layer.Id() == 0) {
            if (checking && layer.ThumbnailKey(false).isEmpty())
                sceneGraph_->RequestThumbnails(&doc_, 0, 2);
            for (const Selection::ptr_t& s : doc_.Selections()) {
                if (!s)
                    continue;
                const_cast<Selection&>(*s).Validate(doc_, 0);
                if (checking && s->ThumbnailKey().isEmpty())
                    sceneGraph_->RequestThumbnail(3, &doc_, s->Id());
            }
            for (const DocPath::ptr_t& p : doc_.Paths()) {
                if (!p)
                    continue;
                const_cast<DocPath&>(*p).Validate(doc_, 0);
                if (checking && hasPaths(*p) && p->ThumbnailKey().isEmpty())
                    sceneGraph_->RequestThumbnail(4, &doc_, p->Id());
            }
            return;
        }
        l.Validate(doc_, 0);
        // Only the id is noted, because setting a name has to wait until the document and the
        // layer's slot are detached.
        if (layer.Name().isEmpty())
            unnamed.push_back(layer.Id());
        if (!checking)
            return;
        if (layer.ThumbnailKey(false).isEmpty())
            sceneGraph_->RequestThumbnails(&doc_, layer.Id(), layer.KindId() == Layer::KindGroup ? 2 : 4);
        if (layer.Mask() && !layer.Mask()->contentBounds(layer.Mask()->rect()).isEmpty() &&
            layer.ThumbnailKey(true).isEmpty())
            sceneGraph_->RequestThumbnails(&doc_, layer.Id(), 8);
        if (layer.VectorMask() && hasPaths(*layer.VectorMask()) && layer.VectorMask()->ThumbnailKey().isEmpty())
            sceneGraph_->RequestThumbnails(&doc_, layer.Id(), 0x10);
    }

    std::vector<uint32_t> unnamed;
    bool linked = false;

private:
    const DocumentData& doc_;
    AbstractSceneGraph* sceneGraph_;
};

} // namespace

void WorkSpace::initValidations(DocumentData::ptr_t& doc, bool current)
{
    if (!doc->Root())
        return;
    // For a document that is not current, or with thumbnails off, the null scene graph turns every
    // request off while validation still runs.
    InitValidations v(*doc, current && thumbnails_ ? sceneGraph_.get() : nullptr);
    doc->Root()->Accept(v);
    if (current) {
        hasLinkedSO_ = v.linked;
        if (!sceneGraph_->ThumbnailRequests().empty())
            viewWord_ |= 0x10;
    }
    if (v.unnamed.empty())
        return;
    doc.Detach();
    // Layers are named one after another, so each DefaultLayerName call sees the names already
    // given. Detaching once before the loop leaves a document without unnamed layers unshared
    // work.
    for (uint32_t id : v.unnamed) {
        const Layer::ptr_t& found = doc->FindLayer(id);
        if (!found)
            continue;
        const QString name = DefaultLayerName(doc.get(), found->KindId() != Layer::KindGroup);
        Layer::ptr_t& slot = doc->RootForChange().FindLayerForChange(id);
        slot.Detach();
        slot->SetName(name);
    }
}

} // namespace Veltrin::Document
