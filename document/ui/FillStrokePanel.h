#pragma once
// Frame of the property panels that edit a layer's fill and stroke on two
// tabs (shapes, text on a path). start opens one workspace transaction
// "Shapes Layer Property" and lets the kind take its layer for change; every
// change on either tab reaches the kind's ApplyEdit at once; accept keeps
// the edit as one history entry, drops it when the layer ended up unchanged,
// or rolls it back. A panel deleted while it still edits rolls back too.
#include "datastorage/Region.h"
#include "document/ui/BaseAutomationUI.h"
#include "document/model/Layer.h"
#include "document/vector/ShapeFillStroke.h"
#include "kernel/Matrix3x3.h"

#include <QPointer>

#include <memory>

class QTabWidget;

namespace Veltrin::Document {

class ShapesFillUI;
class ShapesStrokeUI;

class FillStrokePanel : public BaseAutomationUI {
    Q_OBJECT
public:
    ~FillStrokePanel() override;

    ShapesFillUI* FillPanel() const { return fillUI_; }
    ShapesStrokeUI* StrokePanel() const { return strokeUI_; }
    // Null before start built the form.
    QTabWidget* Tabs() const { return tabs_; }
    // Between a start that found its layer and accept.
    bool Editing() const { return editing_; }

public slots:
    // Once, before any edit. A layer no longer in the document opens no
    // transaction and leaves the panel disabled.
    void start(Veltrin::Document::WorkSpace* workspace);
    // Once, at the end: true keeps, false discards.
    void accept(bool ok);

protected:
    // layerId: the edited layer's; the work records start at the defaults.
    explicit FillStrokePanel(uint32_t layerId);

    // Inside the open transaction: takes the layer for change and loads the
    // work records from it; false when the layer is not there.
    virtual bool OpenEdit() = 0;
    // The records the edited layer holds now.
    virtual const ShapeFill& HeldFill() const = 0;
    virtual const ShapeStroke& HeldStroke() const = 0;
    // Pushes the work records into the layer and invalidates what changed.
    virtual void ApplyEdit() = 0;

    // Takes the writable layer of slot (a transaction's layer for change)
    // and its own copy of the holder, and loads the work records from it;
    // false when either is missing. Snapshots that shared them keep theirs.
    template <class L, class H>
    bool DetachForEdit(Layer::ptr_t& slot, L*& layer, H*& holder)
    {
        if (!slot)
            return false;
        slot.Detach();
        layer = static_cast<L*>(slot.get());
        auto& held = layer->HolderForChange();
        if (!held)
            return false;
        held.Detach();
        holder = held.get();
        workFill_ = holder->fill;
        workStroke_ = holder->stroke;
        return true;
    }

    // The region moved by a layer's whole-pixel position.
    static IRegion Placed(const IRegion& region, DPoint position);
    // Invalidates the layer's area before the edit (in document
    // coordinates) united with the newly painted one, then reports the
    // change to the views.
    void InvalidateEdit(IRegion before, const IRegion& painted);

    WorkSpace* workspace_ = nullptr;
    uint32_t layerId_;
    ShapeFill workFill_;
    ShapeStroke workStroke_;

private slots:
    void OnLayerInvalidateFS();
    void Retranslate();

private:
    void InitUI();

    ShapesFillUI* fillUI_ = nullptr;
    ShapesStrokeUI* strokeUI_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QWidget* fillPage_ = nullptr;
    QWidget* strokePage_ = nullptr;
    bool editing_ = false;
    // Null once the workspace is gone: a panel that outlives it has nothing
    // left to roll back.
    QPointer<WorkSpace> alive_;
};

} // namespace Veltrin::Document
