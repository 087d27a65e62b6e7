#pragma once
// The tools a filter shows in its palette next to its own: a hand and a
// zoom tool with their actions, and the double clicks on their buttons (the
// hand fits the image into the view, the zoom resets the view).
#include "dataview/ImageWindow.h"
#include "dataview/MoveTool.h"
#include "dataview/ZoomTool.h"

#include <QObject>
#include <QPointer>

#include <string>
#include <vector>

class QAction;
class QToolButton;

namespace Veltrin::GUI {
class ToolPalette;
}

namespace Veltrin::Document::Filters {

// A double click on the hand button fits the image, on the zoom button
// resets the view; either is consumed.
class HandZoomDblClickHandler : public QObject {
    Q_OBJECT
public:
    bool eventFilter(QObject* watched, QEvent* event) override;

    QPointer<DataView::ImageWindow> window;
    QPointer<QToolButton> handButton;
    QPointer<QToolButton> zoomButton;
};

struct FilterToolEntry {
    DataView::AbstractTool* tool = nullptr;
    QAction* action = nullptr;
    const char* textKey = nullptr;
    const char* hintKey = nullptr;
    bool ownContext = true; // texts in the filter's context, else in the shared ones
    int id = 0;
};

class FilterToolSet {
public:
    FilterToolSet();
    ~FilterToolSet();
    FilterToolSet(const FilterToolSet&) = delete;
    FilterToolSet& operator=(const FilterToolSet&) = delete;

    // The filter's own tools come first.
    void AddTool(DataView::AbstractTool* tool, QAction* action, const char* textKey, const char* hintKey, int id);
    // Appends hand and zoom after the filter's own entries (a separator
    // between), their texts in the shared contexts.
    void AddHandZoomTools(int handId, int zoomId, const char* context, QObject* actionParent);
    // Checks the action of the id and unchecks the others, silently.
    void SetCheckedTool(int id);
    GUI::ToolPalette* MakePalette(const char* name);
    DataView::AbstractTool* FindTool(const QAction* action) const;
    void RetranslateTools();
    void SetWindow(DataView::ImageWindow* window) { handler_.window = window; }

    DataView::MoveTool& HandTool() { return hand_; }
    DataView::ZoomTool& ZoomToolRef() { return zoom_; }
    const std::vector<FilterToolEntry>& Entries() const { return entries_; }
    HandZoomDblClickHandler& Handler() { return handler_; }

private:
    void translate(FilterToolEntry& e) const;

    DataView::MoveTool hand_;
    DataView::ZoomTool zoom_;
    std::vector<FilterToolEntry> entries_;
    HandZoomDblClickHandler handler_;
    std::string context_;
    int handIndex_ = -1;
    int zoomIndex_ = -1;
};

} // namespace Veltrin::Document::Filters
