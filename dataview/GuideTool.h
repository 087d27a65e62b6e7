#pragma once
// The guide tool in ruler mode: a press on a ruler makes it the window's
// temporary tool; it drags a new guide line out of the ruler with snapping,
// Control rounding to tens and a readout beside the cursor, scrolls the view
// once the pointer has entered the image and left it again, and on release
// adds the guide and hands the change to its owner's commit operation.
#include "dataview/AbstractTool.h"
#include "document/workspace/Guide.h"
#include "gpu/Decoration.h"

#include <QObject>

namespace Veltrin::DataView {

using Document::Guide;

// History step names of guide changes, translated in the "UndoRedo" context.
inline constexpr const char* kMovedGuidesStep = QT_TRANSLATE_NOOP("UndoRedo", "Refresh Guidelines");
inline constexpr const char* kNewGuidesStep = QT_TRANSLATE_NOOP("UndoRedo", "New Guidelines");
inline constexpr const char* kChangedGuidesStep = QT_TRANSLATE_NOOP("UndoRedo", "Changing Guidelines");
inline constexpr const char* kDeletedGuideStep = QT_TRANSLATE_NOOP("UndoRedo", "Delete Guideline");

class Guidelines;

class GuideTool : public QObject, public AbstractTool {
    Q_OBJECT
public:
    // mode 1: ruler mode, the only one built.
    explicit GuideTool(int mode = 1, QObject* parent = nullptr);
    ~GuideTool() override;

    void Attach(ImageWindow* window) override;
    void Detach() override;
    int ActiveTabs() override { return 1; }
    // Asked by a ruler before it starts a drag.
    virtual bool CanStartDrag() { return true; }
    void UpdateCursor(int state) override;
    void OnPress(const ToolEvent& e) override;
    void OnRelease(const ToolEvent& e) override;
    void OnMove(const ToolEvent& e) override;
    void OnWheel(const ToolEvent& e) override;
    void OnKeyPress(const ToolEvent& e) override;
    void OnKeyRelease(const ToolEvent& e) override;
    int SnapMask() override;
    // Called after the window's guide list changed: the owner stores the
    // list as one history step of that name.
    virtual void CommitGuides(const QString& name) = 0;

    int Mode() const { return mode_; }
    bool IsDragging() const { return dragging_; }
    const Guide& CurrentGuide() const { return current_; }
    const Guide& PressGuide() const { return press_; }
    QPoint Anchor() const { return anchor_; }
    bool EdgeScrollArmed() const { return armed_; }
    GPU::Decoration& DraggedLine() { return line_; }

public slots:
    // Used by the editing mode only.
    void Rescale() {}

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    Guidelines* Model() const;
    void DragUpdate(const QPoint& point, Qt::KeyboardModifiers modifiers);
    void Cancel();
    void Finish();

    int mode_;
    GPU::FastViewport* viewport_ = nullptr;
    bool dragging_ = false;
    bool armed_ = false;
    QPoint anchor_;
    Guide press_, current_;
    int pending_ = 1;
    int active_ = 0;
    GPU::Decoration line_;
};

} // namespace Veltrin::DataView
