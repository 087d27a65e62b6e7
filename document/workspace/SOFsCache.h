#pragma once
// Results of a smart object's filter chain, one entry per filter step: the
// filter's raw output and the step result after its blend. Steps run in a
// private nested workspace holding a one-layer copy of the smart object's
// source; editing filter k re-runs only the steps from the first changed one
// up to k, and the smart object shows the result of the edited step.
#include "document/model/SmartObjectLayer.h"
#include "document/model/ThumbnailCache.h"
#include "document/workspace/WorkSpace.h"

#include <QPointer>

#include <vector>

namespace Veltrin::Document {

class WorkSpace::sSOFsCache : public sBaseSOFsCache {
public:
    using ptr_t = RefPtr<sSOFsCache>;

    struct Entry {
        // 1: run the filter again, 2: blend again; 0 both results valid.
        int flags = 3;
        RasterLayer::PlanePtr rawResult;
        RasterLayer::PlanePtr result;
        DataStorage::DataChannel maskedAlpha;
        DPoint position;
        IRect extent;
        ThumbnailCache thumbnails;
    };

    // The cache of the layer in the document; editedIndex >= 0 saves what
    // the layer shows to put back later.
    static ptr_t Create(WorkSpace* owner, const DocumentData& document, SmartObjectLayer& layer, int editedIndex);
    ~sSOFsCache() override;

    // Shows step target (-1 the source, -2 the saved state); true when what
    // the smart object shows changed.
    bool Evaluate(int target);
    // Marks entries from first on with the bits; results they lose take
    // their followers' inputs with them.
    void InvalidateFrom(int first, int flags);
    bool RestoreSaved();
    // The entry of filter index from what the layer shows now.
    static void SeedEntry(const SmartObjectLayer& layer, int index, Entry& entry);

    WorkSpace* Owner() const { return owner_; }
    void SetOwner(WorkSpace* owner) { owner_ = owner; }
    int DocumentTag() const { return documentTag_; }
    SmartObjectLayer* SmartObject() const { return smartObject_.data(); }
    void Follow(SmartObjectLayer* layer) { smartObject_ = layer; }
    void Forget() { smartObject_.clear(); }
    bool HasSaved() const { return bool(savedPlane_); }
    bool SelectionSwapped() const { return selectionSwapped_; }
    int SavedSelectionId() const { return savedSelectionId_; }
    const WorkSpace::ptr_t& Nested() const { return nested_; }
    int LayerId() const { return layerId_; }
    const std::vector<Entry>& Entries() const { return entries_; }
    std::vector<Entry>& EntriesForChange() { return entries_; }

    // Puts the mask of filter index (-1: none) in the owner's document in
    // place of the user's selection, or the user's selection back.
    void SyncSelection(int index, bool apply);
    // Takes the stand-in mask out of a snapshot and gives it the user's
    // selection back, so that history never records the stand-in.
    void RestoreSelection(DocumentData& document) const;
    // A mask now stands in; selectionId is the user's selection it replaces.
    void SaveSelection(int selectionId)
    {
        selectionSwapped_ = true;
        savedSelectionId_ = selectionId;
    }
    // After the owner's selection s (a filter mask id) was edited: the filter
    // record with that mask takes the edited selection. Transaction only.
    void SyncMaskBack(int selectionId);
    // The owner's selection for change, shared with the layer's filter record
    // that holds it as its mask (copied only when others share it).
    // Transaction only; null when the document lacks it.
    Selection* MaskSelectionForChange(SmartObjectLayer& layer, int selectionId) override;
    // Adds the mask's placed bounds to the region and redraws it.
    void InvalidateMaskRect(const Selection& mask, IRegion& region) override;

    bool IsBound() const override { return owner_ != nullptr; }
    int EditedMaskId() const override;
    void RequestMaskThumbnail(int selectionId) override;
    void RerunAfterMove() override;

private:
    sSOFsCache() = default;
    // Runs filter i on the working layer; false when it could not run.
    bool runStep(int i, const SmartFilterEntry& filter);
    void blendStep(const SmartFilterEntry& filter, Entry& entry, const RasterLayer::PlanePtr& input);
    void loadWorkingLayer(int index, const RasterLayer::PlanePtr& plane, const Entry& entry);
    RasterLayer* workingLayer() const;
    void show(const Entry& entry);

    WorkSpace* owner_ = nullptr;
    int documentTag_ = 0;
    QPointer<SmartObjectLayer> smartObject_;
    RasterLayer::PlanePtr savedPlane_;
    DPoint savedPosition_;
    IRect savedExtent_;
    ThumbnailCache savedThumbnails_;
    bool selectionSwapped_ = false;
    int savedSelectionId_ = 0;
    WorkSpace::ptr_t nested_;
    int layerId_ = 0;
    std::vector<Entry> entries_;
};

} // namespace Veltrin::Document
