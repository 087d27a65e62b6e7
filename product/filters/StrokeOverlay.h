#pragma once
// The stroke map drawn over the image window's secondary viewport while a
// stroke-aware filter is active, at the stroke engine's opacity and
// visibility. Kept out of DataUtils: the stroke engine has no widgets.
namespace Veltrin {

class DataUtils;

namespace DataView {
class ImageWindow;
}

// Connects the stroke map (when it has levels) to the secondary viewport,
// or only refreshes its opacity and visibility when it is connected.
void showStrokes(DataUtils& utils, DataView::ImageWindow* window);
// Disconnects it again, when connected.
void hideStrokes(DataUtils& utils, DataView::ImageWindow* window);

} // namespace Veltrin
