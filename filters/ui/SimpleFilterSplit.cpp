// The simple filter's second viewport of a split view: a document-sized
// pyramid that shows the unfiltered layer (or mask, which the view draws as
// it draws a mask alone) beside the filtered document, or,
// in tabbed mode with the fixed box (the first tab previews only the box),
// the full result.
#include "filters/ui/SimpleFilter.h"

#include "dataview/ImageWindow.h"
#include "gpu/DrawItem.h"
#include "gpu/FastViewport.h"

namespace Veltrin::Document::Filters {

using DataStorage::DataPyramid;
using DataStorage::PixelPlane;

bool SimpleFilter::BeforeViewConnected() const { return beforeView_ && beforeView_->IsConnected(&before_); }

void SimpleFilter::UpdateBeforePyramid(int mode)
{
    if (!source_.levelCount() || source_.level(0).plane.width() == 0 || mode == 0) {
        beforeState_ = BeforeNone;
        return;
    }
    const ISize docSize = DocumentSize();
    const PixelPlane& plane = source_.level(0).update(source_.level(0).rect(), source_.level(0).plane.channelSet());
    const bool boxOn = (flags_ & FixedBox) != 0;
    const bool rebuild =
        !before_.levelCount() || before_.size() != docSize ||
        before_.level(0).channelType(0) != plane.channelType() ||
        before_.level(0).channelSet(DataPyramid::kIdMask) != plane.channelSet(DataPyramid::kIdMask) ||
        before_.profile().get() != plane.profile().get();
    if (rebuild) {
        after_ = PixelPlane();
        if (plane.size() == docSize && !boxOn) {
            if (offset_ == IPoint{0, 0}) {
                before_.assign(plane);
            } else {
                DataPyramid fresh(plane.channelSet(DataPyramid::kIdMask), plane.channelType(), docSize,
                                  plane.profile());
                before_.swap(fresh);
                before_.convertFrom(plane, plane.rect(), offset_);
            }
            before_.emitUpdated();
            beforeState_ = BeforeSource;
            return;
        }
        DataPyramid fresh(plane.channelSet(DataPyramid::kIdMask), plane.channelType(), docSize, plane.profile());
        before_.swap(fresh);
        beforeState_ = BeforeNone;
    }
    if (mode != 1 || !boxOn) {
        if (beforeState_ == BeforeNone || beforeState_ == BeforeResult) {
            before_.convertFrom(plane, plane.rect(), offset_);
            before_.emitUpdated();
        }
        beforeState_ = BeforeSource;
        return;
    }
    // A complete result that a preview made (a box as large as the layer)
    // is taken as well as one the full-result job made.
    if (runState_ == FullResult || ((flags_ & ResultComplete) && beforeState_ != BeforeResult)) {
        const DataStorage::ChannelSet set = before_.level(0).channelSet(DataPyramid::kIdMask);
        const DataStorage::ChannelType type = before_.level(0).channelType(0);
        if (after_.size() != docSize || after_.channelSet() != set || after_.channelType() != type ||
            !after_.matchesProfile(before_.profile()))
            after_ = PixelPlane(set, type, docSize, before_.profile());
        if (display_.levelCount())
            after_.convertFrom(display_.level(0).plane, display_.level(0).rect(), offset_);
        beforeState_ = BeforeResultTaken;
    } else if (beforeState_ > BeforeSource) {
        beforeState_ = BeforeResult;
        return;
    }
    if (flags_ & ResultComplete) {
        before_.assign(after_, IRegion(after_.rect()));
        before_.emitUpdated();
        beforeState_ = BeforeResult;
    }
}

void SimpleFilter::ConnectBeforeView()
{
    DataView::ImageWindow* window = ImageWindow();
    if (!UsesSplitView() || Silent() || !window)
        return;
    GPU::FastViewport* slave = window->GetSlaveViewport();
    if (!slave || slave->IsConnected(&before_))
        return;
    if (beforeView_ && beforeView_ != slave)
        DisconnectBeforeView();
    GPU::FastViewport* master = window->GetMasterViewport();
    if (master && !master->GetImageSize().isEmpty())
        slave->SetRequestedView(master->RequestedPivot(), master->RequestedScale());
    slave->ConnectSource(&before_, {0, 0}, GPU::IDK_Base, 1, nullptr, 1.0f);
    beforeView_ = slave;
}

void SimpleFilter::DisconnectBeforeView()
{
    if (beforeView_ && beforeView_->IsConnected(&before_))
        beforeView_->DisconnectSource(&before_);
    beforeView_ = nullptr;
}

} // namespace Veltrin::Document::Filters
