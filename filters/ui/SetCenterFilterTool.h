#pragma once
// The tool with which the user picks the radial blur's centre: a left click
// into the view announces the clicked image pixel; everything else keeps the
// base tool's defaults. The cursor is a cross.
#include "dataview/AbstractTool.h"

#include <QObject>

namespace Veltrin::Document::Filters {

class SetCenterFilterTool : public QObject, public DataView::AbstractTool {
    Q_OBJECT
public:
    SetCenterFilterTool();

    void Attach(DataView::ImageWindow* window) override;
    void Detach() override;
    int ActiveTabs() override { return 3; }
    void UpdateCursor(int state) override;
    void OnRelease(const DataView::ToolEvent& e) override;

signals:
    // Image coordinates as mapped, also outside the image.
    void centerSelected(Veltrin::IPoint point);

private:
    // The pointer's position in the current viewport, when it lies inside.
    bool PointerInside(QPoint& at) const;
};

} // namespace Veltrin::Document::Filters
