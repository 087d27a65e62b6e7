// The document side of guide lines: their text in the "/VELTRIN" metadata
// section, written as a history step and read back for the image window.
#include "document/workspace/WorkSpace.h"

#include "document/model/LayersBounds.h"

namespace Veltrin::Document {

namespace {

// Guide lines live as one text value under a single key of one metadata section. Readers look it
// up without changing the document and leave the list untouched when nothing is stored. Writing
// formats the list, detaches the document and then sets or removes the value. Attaching a window's
// guide list loads the stored guides into it and computes the snap rectangles.
const QByteArray kSection(kGuidesSection);
const QByteArray kKey(kGuidesKey);

} // namespace

bool WorkSpace::HasGuides() const
{
    if (!document_)
        return false;
    const MetaDataSection::ptr_t& section = document_->MetaSection(kSection);
    return section && section->Contains(kKey);
}

void WorkSpace::ReadGuides(std::vector<Guide>& guides) const
{
    if (!document_)
        return;
    const MetaDataSection::ptr_t& section = document_->MetaSection(kSection);
    if (!section)
        return;
    const QVariant* value = section->Find(kKey);
    if (value)
        ParseGuideList(value->toString(), guides);
}

void WorkSpace::SetGuidelines(const std::vector<Guide>& guides)
{
    const QString text = FormatGuideList(guides);
    requireTransaction();
    if (!document_)
        return;
    // Detaching can put another DocumentData behind document_. The address comparison detects
    // that, and the scene graph is then handed the new one so it does not go on showing the old.
    auto detachDocument = [this] {
        const DocumentData* before = document_.get();
        document_.Detach();
        if (document_.get() != before)
            sceneGraph_->SetDocument(document_);
    };
    detachDocument();
    if (!document_->MetaDataPtr()) {
        if (text.isEmpty())
            return;
        document_->SetMetaData(MetaData::ptr_t(new MetaData()));
    }
    MetaDataSection::ptr_t& section = document_->MetaSectionForChange(kSection);
    if (!text.isEmpty()) {
        section->SetValue(kKey, text);
        return;
    }
    section->RemoveValue(kKey);
    // The section goes only once it holds neither values nor subsections, so other data stored
    // there survives the removal of the guides.
    if (section->Values().empty() && section->Sections().empty()) {
        detachDocument();
        document_->RemoveMetaSection(kSection);
    }
}

void WorkSpace::SetWindowGuides(WorkSpaceGuides* guides)
{
    if (guides == WindowGuides())
        return;
    windowGuides_ = guides;
    if (!guides)
        return;
    std::vector<Guide> stored;
    ReadGuides(stored);
    guides->SetGuides(stored);
    UpdateSnapRects(ActiveLayers());
}

void WorkSpace::UpdateSnapRects(const ActiveLayers& leaveOut)
{
    WorkSpaceGuides* guides = WindowGuides();
    if (!guides || !document_)
        return;
    std::vector<DRect> rects = LayersBounds::Of(*document_, leaveOut, true);
    // An empty result is still passed on when old rectangles exist, as that clears them; only
    // empty over empty is skipped.
    if (!rects.empty() || !guides->SnapRectangles().empty())
        guides->SetSnapRectangles(rects);
}

} // namespace Veltrin::Document
