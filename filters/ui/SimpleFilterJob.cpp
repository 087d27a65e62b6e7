// The simple filter's evaluation: which area is computed at which level, the
// job on the work thread, the selection limit, and the transfer of results
// into the document (and of unfiltered pixels back where a result is no
// longer wanted).
#include "filters/ui/SimpleFilter.h"

#include "datastorage/DataProcessing_ipol3.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/RunProcessing.h"
#include "dataview/ImageWindow.h"
#include "document/model/RasterLayer.h"
#include "document/model/Selection.h"
#include "document/workspace/WorkSpace.h"
#include "filters/common/MemoryInsufficient.h"
#include "document/ui/EvalProgressBar.h"
#include "gpu/FastViewport.h"
#include "gui/Unattended.h"

#include <QMessageBox>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

namespace Veltrin::Document::Filters {

using Veltrin::Filters::memoryInsufficientText;

using DataStorage::PixelPlane;

namespace {

// n is a shift count, so this divides by 2^n and rounds towards minus infinity, also below zero,
// where offsets can lie: floorDiv(-5, 2) is -((5 + 3) >> 2) = -2. Plain truncation would give -1
// and put such coordinates on the wrong sample.
int floorDiv(int v, int n) { return v >= 0 ? v >> n : -((-v + (1 << n) - 1) >> n); }
// Rounds up by mirroring floorDiv: ceilDiv(5, 2) = -floorDiv(-5, 2) = 2. Right and bottom edges
// use it, so a scaled rectangle covers at least the area it came from.
int ceilDiv(int v, int n) { return -floorDiv(-v, n); }

// Centre-preserving placement of a size inside or around a rectangle, with
// the truncating division the stored boxes were always placed with.
IRect centred(const IRect& around, ISize size)
{
    // The result may stick out of the rectangle: around 0..101 with a width of 300, left is 50 -
    // 150 = -100. PlaceBox slides such a box back afterwards.
    const int left = (around.left + around.right) / 2 - size.width / 2;
    const int top = (around.top + around.bottom) / 2 - size.height / 2;
    return {left, top, left + size.width, top + size.height};
}

// Moves r (size kept) so that it lies inside `into` where it fits; a box
// that does not meet `into` at all is emptied.
IRect slidInto(IRect r, const IRect& into)
{
    // The empty result tells PlaceBox that the old box is out of view and that a new one has to be
    // centred.
    if (!r.overlaps(into))
        return {};
    // The right edge counts only when the left one is not already outside. A box 250..550 slid
    // into 0..400 gets dx = 400 - 550 = -150 and lands on 100..400.
    const int dx = r.left < into.left ? into.left - r.left : (r.right > into.right ? into.right - r.right : 0);
    const int dy = r.top < into.top ? into.top - r.top : (r.bottom > into.bottom ? into.bottom - r.bottom : 0);
    r = r.translated(dx, dy);
    return r;
}

// Writes each sample of the reduced level `from` over its 2^level square of
// `to` inside the region (level-0 coordinates), channel by channel and one
// band of tile rows at a time: the reduced rows of the band are read once,
// and each tile line is widened from its reduced row or, when it stands for
// the same row as the line above, copied from that line. A tile covered
// whole is replaced without copying what it held. The planes have one
// format.
void replicateLevel(const PixelPlane& from, PixelPlane& to, const IRegion& region, int level)
{
    constexpr int kTile = 64;
    const int k = 1 << level;
    std::vector<uint8_t> small;
    for (int id = 1; id < DataStorage::kMaxChannelSlots; ++id) {
        const auto cid = DataStorage::ChannelId(id);
        const DataStorage::DataChannel* src = from.channel(cid);
        if (!src || !to.hasChannel(cid))
            continue;
        DataStorage::DataChannel& dst = *to.writableChannel(cid);
        const std::size_t es = std::size_t(src->elementSize());
        DataStorage::DataChannel::TileReadWrite cursor(&dst, -1, 0);
        for (const IRect& whole : region.rects()) {
            // Clipping to the channel keeps the tile numbers computed below within the tiles it
            // has.
            const IRect r = whole.intersected(dst.rect());
            if (r.isEmpty())
                continue;
            const int sl = floorDiv(r.left, level), sr = ceilDiv(r.right, level);
            const std::size_t smallStride = std::size_t(sr - sl) * es;
            for (int top = r.top; top < r.bottom;) {
                // Ends the band at the next tile boundary, so that one cursor position serves all
                // its lines. Rows 70..200 are split into 70..128, 128..192 and 192..200.
                const int bottom = std::min(r.bottom, (top / kTile + 1) * kTile);
                // Reduced rows needed for the band; row st becomes row 0 of the buffer. At level 2
                // the band 70..128 needs rows 17..32, that is 15 reduced rows for 58 lines.
                const int st = floorDiv(top, level), sb = ceilDiv(bottom, level);
                small.resize(smallStride * std::size_t(sb - st));
                DataStorage::getData(*src, IRect{sl, st, sr, sb}, small.data(), unsigned(smallStride));
                const int ty = top / kTile;
                for (int tx = r.left / kTile; tx * kTile < r.right; ++tx) {
                    const int left = tx * kTile;
                    const int x0 = std::max(r.left, left), x1 = std::min(r.right, left + kTile);
                    const int n = dst.tileNumber(tx, ty);
                    // Overwriting is allowed only if all 64 x 64 samples get written below. In a
                    // partly covered tile the samples outside x0..x1 and top..bottom must survive,
                    // so it goes through switchTo.
                    if (x0 == left && x1 == left + kTile && top == ty * kTile && bottom == top + kTile)
                        cursor.switchToOverwrite(n);
                    else
                        cursor.switchTo(n);
                    const std::size_t bytes = std::size_t(x1 - x0) * es;
                    for (int y = top; y < bottom; ++y) {
                        uint8_t* out =
                            cursor.data() + (std::size_t(y - ty * kTile) * kTile + std::size_t(x0 - left)) * es;
                        // The first line of a band is widened from the reduced row even if its
                        // sample began higher up: the line above it lies in another tile or
                        // outside the region, so there is nothing to copy from.
                        if (y > top && floorDiv(y, level) == floorDiv(y - 1, level)) {
                            std::memcpy(out, out - std::size_t(kTile) * es, bytes);
                            continue;
                        }
                        const uint8_t* row = &small[std::size_t(floorDiv(y, level) - st) * smallStride];
                        // The first and last squares are cut to the tile's span. At level 2 with
                        // x0 = 5 and x1 = 14, samples 1, 2 and 3 fill 5..8, 8..12 and 12..14.
                        for (int sx = floorDiv(x0, level); sx * k < x1; ++sx) {
                            const int a = std::max(x0, sx * k), b = std::min(x1, (sx + 1) * k);
                            const uint8_t* sample = row + std::size_t(sx - sl) * es;
                            uint8_t* o = out + std::size_t(a - x0) * es;
                            if (es == 1)
                                std::memset(o, *sample, std::size_t(b - a));
                            else
                                for (int x = a; x < b; ++x, o += es)
                                    std::memcpy(o, sample, es);
                        }
                    }
                }
                top = bottom;
            }
        }
    }
}

// Shifts layer coordinates to document coordinates when given the layer offset, which is how
// Redisplay uses it.
IRegion moved(const IRegion& region, IPoint by)
{
    IRegion out;
    for (const IRect& r : region.rects())
        out.add(r.translated(by.x, by.y));
    return out;
}

} // namespace

// Outward rounding can cover more than the region: at level 2 the span 5..9 becomes 1..3, which
// stands for 4..12. Evaluation and restoring of the display plane use this larger area, while
// WriteToLayer still gets the exact level-0 region.
IRegion SimpleFilter::ScaledRegion(const IRegion& region, int level)
{
    if (level <= 0)
        return region;
    IRegion out;
    for (const IRect& r : region.rects()) {
        const IRect s{floorDiv(r.left, level), floorDiv(r.top, level), ceilDiv(r.right, level),
                      ceilDiv(r.bottom, level)};
        if (!s.isEmpty())
            out.add(s);
    }
    return out;
}

void SimpleFilter::RunJob()
{
    // JobRunning is tested as well because it stays set until the GUI thread has handled the end
    // code, which can be later than the moment the thread stops.
    if (IsActive() || (flags_ & JobRunning)) {
        SetActive(false);
        // An exit is already scheduled in this state, so no further job may start.
        if (runState_ == Closing) {
            flags_ &= ~JobReady;
            return;
        }
    }
    activate_ = false;
    // Reaches DoFillJobData through ApplyLocked. That call sets activate_ only when it leaves a
    // region to evaluate; otherwise there is nothing to announce or run.
    RunLocked(nullptr);
    if (!activate_)
        return;
    // The GUI side of the job's start runs here, before the job is let go:
    // the work thread then computes at once instead of first waiting for the
    // GUI thread to take its start code (a repaint holds it for tens of
    // milliseconds).
    startAnnounced_.store(true);
    // Sets JobRunning and pushes the busy state. Both must happen before the thread is released,
    // since an end code that finds JobRunning clear is ignored.
    SignalFromWorkThread(JobStarts, nullptr);
    SetActive(true);
}

// Runs on both threads: DoWork calls it when a job is done, the GUI thread when it starts or stops
// one. The closing step for an announced job belongs to the GUI thread alone.
void SimpleFilter::SetActive(bool active)
{
    ThreadFilterUI::SetActive(active);
    // A job announced on the GUI thread but stopped before it ran reports
    // nothing itself: it ends here, as a cancelled one would.
    if (!active && QThread::currentThread() == thread() && startAnnounced_.load() && !IsBusy()) {
        // Cleared before the signal, so the announced start is ended once. The JobFailed code then
        // pops the busy state that JobStarts pushed; without it the workspace would stay busy.
        startAnnounced_.store(false);
        SignalFromWorkThread(JobFailed, nullptr);
    }
}

GPU::FastViewport* SimpleFilter::PreviewViewport() const
{
    DataView::ImageWindow* window = ImageWindow();
    if (!window)
        return nullptr;
    // In split mode 1, the tabbed one, the preview follows the tab being looked at; in other modes
    // it follows the master viewport.
    GPU::FastViewport* v = window->GetSplitMode() == 1 ? window->GetCurrentViewport() : window->GetMasterViewport();
    return v && !v->GetImageSize().isEmpty() ? v : nullptr;
}

// Decides, under the job mutex, what still has to be computed. It settles how much of valid_
// survives, then the job rectangle, then the level, and finally pending_. Returning with activate_
// unset means that RunJob starts nothing.
void SimpleFilter::DoFillJobData(void*)
{
    if (runState_ == Closing) {
        flags_ &= ~JobReady;
        return;
    }
    flags_ &= ~FullResultJob;
    const bool unchanged = ParamsUnchanged();
    // A complete result ends when the parameters change or the box is to be moved. From then on
    // only the box will hold a preview, so its frame is shown again.
    if ((flags_ & ResultComplete) && ((flags_ & BoxMoves) || !unchanged)) {
        flags_ &= ~ResultComplete;
        if (flags_ & FixedBox)
            previewTool_.SetShown(true, false);
    }

    bool closeAccepted = false;
    if (runState_ == FullResult) {
        valid_.clear();
    } else if ((flags_ & FixedBox) && !Silent() && SecondTabShown()) {
        // A box preview belongs in the first tab. The switch is made first and the evaluation is
        // asked for again, so this call hands over no job.
        ImageWindow()->SetSplitTabbedIndex(0, true);
        ScheduleEval();
        return;
    } else if (runState_ == FullResultThenClose) {
        // On OK, a full result that still stands is taken as it is. Otherwise the valid region is
        // dropped and everything is computed again at level 0.
        if (flags_ & ResultComplete)
            closeAccepted = true;
        else
            valid_.clear();
    } else if (runState_ == Idle && unchanged) {
        // The valid region survives; the content still limits the job, so
        // that a small layer's box stays within what it holds.
    } else {
        // Reached for a fresh run or after a parameter change: earlier results no longer count,
        // although shown_ still records where they lie in the document.
        valid_.clear();
    }

    if (!closeAccepted) {
        // The job starts as the whole source, is cut to the content and then to the selection's
        // bounds. Each cut saves work on pixels that the filter would leave alone.
        jobRect_ = source_.levelCount() ? source_.level(0).rect() : IRect{};
        if (!contentRect_.isEmpty()) {
            IRect r = contentRect_;
            // With an alpha channel the filter can spread content into the transparent pixels
            // around it, so the content rectangle grows by the filter's reach before it limits the
            // job.
            if (source_.levelCount() && source_.level(0).plane.hasChannel(DataStorage::kChAlpha))
                ExpandRect(r);
            if (!r.isEmpty() && !jobRect_.isEmpty())
                jobRect_ = jobRect_.intersected(r);
        }
        if (selectionPyramid_.levelCount() && selection_ && !jobRect_.isEmpty()) {
            // The selection is clipped in document coordinates, so the rectangle is moved there by
            // the layer offset and back again afterwards.
            IRect doc = jobRect_.translated(offset_.x, offset_.y);
            selection_->ClipRect(doc);
            jobRect_ = doc.isEmpty() ? IRect{} : doc.translated(-offset_.x, -offset_.y);
        }
    }

    if (!closeAccepted && !jobRect_.isEmpty()) {
        GPU::FastViewport* viewport = PreviewViewport();
        const bool preview = runState_ == Idle || runState_ == Fresh;
        int level = 0;
        // A reduced level is used only for a preview in a viewport zoomed out below 1. Final and
        // silent runs, and a complete result that still stands, stay at level 0.
        if (!(flags_ & ResultComplete) && preview && !Silent() && (flags_ & PyramidPreview) && viewport &&
            viewport->GetZoom() < 1) {
            double zoom = viewport->GetZoom();
            level = source_.levelForScale(zoom);
        }
        previewLevel_ = level;
        // Results of another level are not reused, so valid_ is cleared here. Otherwise areas of
        // different coarseness would stand side by side and be taken for finished.
        if (level != preparedLevel_) {
            const int before = preparedLevel_;
            preparedLevel_ = level;
            source_.level(level).update(source_.level(level).rect(), source_.level(0).plane.channelSet());
            PrepareDisplayPyramid(source_, level);
            valid_.clear();
            (void)before;
        }
        if (preview && !Silent() && viewport) {
            // This call must come before pending_ is computed, because with the box on it also
            // cuts valid_ down to the box.
            IRect R = VisibleJobRect(viewport);
            pending_ = IRegion(R);
            pending_.subtract(valid_);
            // Filtered pixels that are neither current nor about to be replaced go back to the
            // source. If 0..400 is shown, nothing is valid and the view is 200..600, then 0..200
            // is restored, while 200..400 keeps the old result until the new one arrives, which
            // avoids a flash of unfiltered pixels.
            IRegion stale = shown_;
            stale.subtract(valid_);
            if (!R.isEmpty())
                stale.subtract(R);
            if (!stale.isEmpty()) {
                RestoreRegion(preparedLevel_, stale);
                shown_.subtract(stale);
            }
        } else {
            pending_ = IRegion(jobRect_);
        }
        if (!pending_.isEmpty()) {
            // JobReady is what HasWork looks for on the work thread. FullResultJob is set again
            // only for the two final run states.
            flags_ = (flags_ & ~(JobReady | FullResultJob)) | JobReady;
            if (runState_ == FullResult || runState_ == FullResultThenClose)
                flags_ |= FullResultJob;
            activate_ = true;
            return;
        }
    }
    flags_ &= ~JobReady;
    if (runState_ == FullResultThenClose) {
        // Nothing is left to compute, so OK can finish. Closing is set at once, which keeps other
        // jobs from starting until the timer fires.
        runState_ = Closing;
        QTimer::singleShot(500, this, &SimpleFilter::OnExitAccepted);
    }
}

IRect SimpleFilter::VisibleJobRect(GPU::FastViewport* viewport)
{
    // The document's image seen from the layer: with offset (10, 20) and an 800 x 600 image this
    // is -10..790 by -20..580. It is then limited to the job rectangle.
    IRect B{-offset_.x, -offset_.y, -offset_.x, -offset_.y};
    if (const DocumentData* doc = document_.get()) {
        const ISize size = doc->Size();
        B.right += size.width;
        B.bottom += size.height;
        if (size.width > 0 && size.height > 0)
            B = B.intersected(jobRect_);
    }
    const ISize vs = viewport->GetSize();
    const DRect image = viewport->ViewportRectToImage(DRect{0, 0, double(vs.width), double(vs.height)});
    // Rounded outwards, so that pixels cut by the viewport's edge are evaluated too.
    IRect R{int(std::floor(image.left)) - offset_.x, int(std::floor(image.top)) - offset_.y,
            int(std::ceil(image.right)) - offset_.x, int(std::ceil(image.bottom)) - offset_.y};
    if (!R.isEmpty())
        R = R.intersected(B);
    if (!FixedBoxActive())
        return R;
    if (R.isEmpty())
        return B;
    PlaceBox(R, B);
    if (box_.isEmpty())
        return R;
    previewTool_.SetRect(box_.translated(offset_.x, offset_.y), false);
    // Results outside the box stop counting as valid. DoFillJobData then finds them in shown_ as
    // stale and restores the source there.
    valid_.intersect(box_);
    return box_;
}

// Keeps a box that is already placed, so scrolling does not drag it along; it is reconsidered only
// after BoxMoves was set, and that flag is used up here.
void SimpleFilter::PlaceBox(const IRect& visible, const IRect& bounds)
{
    // The box is never larger than the job: a size of 300 on a 200 x 900 job gives 200 x 300.
    const ISize S{std::min(jobRect_.width(), boxSize_), std::min(jobRect_.height(), boxSize_)};
    if (flags_ & BoxMoves) {
        flags_ &= ~BoxMoves;
        if (!box_.isEmpty()) {
            if (box_.width() != S.width || box_.height() != S.height)
                box_ = centred(box_, S);
            // Leaves box_ empty if it does not meet the visible part, and the step below then
            // places a new one.
            box_ = slidInto(box_, visible);
        }
    }
    if (box_.isEmpty())
        box_ = slidInto(centred(visible, S), bounds);
}

void SimpleFilter::PrepareDisplayPyramid(DataStorage::BasicPlanePyramid& source, int)
{
    // Results always go to a display plane first and are copied into the
    // layer on the GUI thread: the document is never written from the job.
    const PixelPlane& base = source.level(0).plane;
    // The planes are kept from job to job as long as level count, size and channels match the
    // source. If only the profile differs, it is replaced without building new planes.
    if (display_.levelCount() != source.levelCount() || display_.level(0).plane.size() != base.size() ||
        display_.level(0).plane.channelSet() != base.channelSet()) {
        DataStorage::PlanePyramid fresh(source.level(0).plane);
        display_.swap(fresh);
    } else if (!display_.level(0).plane.matchesProfile(source.level(0).plane.profile())) {
        display_.setProfile(source.level(0).plane.profile());
    }
}

bool SimpleFilter::HasWork()
{
    if (!(flags_ & JobReady))
        return false;
    // Committed as the job is taken up, so the next ParamsUnchanged compares with what this job
    // evaluates. A change made later counts as new.
    CommitParams();
    return true;
}

void SimpleFilter::DoWork()
{
    errorText_.clear();
    // Reads and clears the flag in one step. A start already announced by RunJob is not reported
    // again, as a second one would push the busy state twice for a single end.
    if (!startAnnounced_.exchange(false))
        EmitSignalToGUI(JobStarts, nullptr);
    // The job was stopped before it began. With errorText_ empty, the GUI side treats JobFailed as
    // a cancellation and not as an error.
    if (!IsActive()) {
        EmitSignalToGUI(JobFailed, nullptr);
        return;
    }
    if (flags_ & JobReady) {
        const int level = preparedLevel_;
        PixelPlane& dst = display_.level(level).plane;
        const IRegion region = ScaledRegion(pending_, level);
        const PixelPlane& src =
            source_.level(level).update(source_.level(level).rect(), source_.level(0).plane.channelSet());
        bool done = false;
        try {
            // No exception may leave the thread function. A failure is turned into text, which is
            // stored before JobFailed is sent, so that the GUI side can tell it from an early
            // stop.
            done = Evaluate(src, dst, region, level);
        } catch (const std::bad_alloc&) {
            errorText_ = memoryInsufficientText();
        } catch (const std::exception& e) {
            errorText_ = QString::fromLatin1(FilterTexts::kEvaluationError).arg(QString::fromUtf8(e.what()));
        }
        if (!errorText_.isEmpty() || !done) {
            EmitSignalToGUI(JobFailed, nullptr);
            return;
        }
        if (IsActive() && selectionPyramid_.levelCount())
            LimitBySelection(src, dst, region, level);
        // Evaluation or the selection limit may have been cut short by a stop, so the result is
        // not reported as done.
        if (!IsActive()) {
            EmitSignalToGUI(JobFailed, nullptr);
            return;
        }
    }
    EmitSignalToGUI(JobDone, nullptr);
    SetActive(false);
}

void SimpleFilter::LimitBySelection(const PixelPlane& src, PixelPlane& dst, const IRegion& region, int level)
{
    const int n = std::min(level, selectionPyramid_.levelCount() - 1);
    const DataStorage::DataChannel* mask =
        selectionPyramid_.level(n)
            .update(selectionPyramid_.level(n).rect(), channelBit(DataStorage::kChSelection))
            .channel(DataStorage::kChSelection);
    if (!mask)
        return;
    // The selection's offset scaled to the level in use. It can be negative, so it needs the
    // flooring division: -5 at level 1 gives -3.
    const IPoint at{floorDiv(selectionOffset_.x, n), floorDiv(selectionOffset_.y, n)};
    for (int id = 1; id <= 30; ++id) {
        const auto cid = DataStorage::ChannelId(id);
        const DataStorage::DataChannel* before = src.channel(cid);
        if (!dst.hasChannel(cid) || !before)
            continue;
        DataStorage::DataChannel* out = dst.writableChannel(cid);
        auto mix = DataStorage::MakeDataProcessing_ipol3(int(out->type()), int(before->type()), int(out->type()),
                                                         int(mask->type()));
        // The filtered channel is both input and output, so the blend works in place. The inputs
        // must keep the order source, filtered, mask, which matches the types passed above.
        DataStorage::OutputRecord record{out, region};
        DataStorage::RunProcessing(*mix, record, DataStorage::InputRecord{before, {0, 0}},
                                   DataStorage::InputRecord{out, {0, 0}}, DataStorage::InputRecord{mask, at});
    }
}

void SimpleFilter::ReportError(const QString& text)
{
    // Nobody answers a modal box in an unattended run: the text goes to the
    // log instead.
    if (GUI::isUnattended() || !ImageWindow()) {
        qCWarning(GUI::logGui(), "%s: %s", qPrintable(FilterName()), qPrintable(text));
        return;
    }
    QMessageBox::critical(ImageWindow(), FilterName(), text, QMessageBox::Ok);
}

// Handles the GUI side of a job, and the start and end codes must pair up. A start pushes the busy
// state and sets JobRunning; an end applies, discards or reports the result, moves the run state
// on and undoes both.
void SimpleFilter::SignalFromWorkThread(int code, const void*)
{
    WorkSpace* ws = GetWorkSpace();
    DataView::ImageWindow* window = ImageWindow();
    if (code == JobStarts) {
        if (window && progressBar_) {
            const bool full = runState_ == FullResult || runState_ == FullResultThenClose;
            progressBar_->SetMode(full ? EvalProgressBar::CancelButton : EvalProgressBar::NoButton);
            window->SetProgressWidget(progressBar_, 1000);
        }
        flags_ |= JobRunning;
        if (ws)
            ws->PushBusyState(true, 10);
        return;
    }
    if (window)
        window->SetProgressWidget(nullptr, 1000);
    // An end without a start, or a second end for the same job, stops here and cannot pop a busy
    // state that was not pushed.
    if (!(flags_ & JobRunning))
        return;
    flags_ &= ~(JobReady | FullResultJob);
    if (code == JobDone) {
        ApplyRegion(pending_);
        pending_.clear();
        // Complete means full resolution and a valid region that is exactly the job rectangle. A
        // reduced preview does not qualify even if it covers everything.
        const bool whole = preparedLevel_ == 0 && valid_.size() == 1 && valid_.rects()[0] == jobRect_;
        if (whole)
            flags_ |= ResultComplete;
        else
            flags_ &= ~ResultComplete;
        if (runState_ == FullResultThenClose) {
            runState_ = Closing;
            // The exit runs from a timer, so this handler first gets to pop the busy state and
            // clear JobRunning.
            QTimer::singleShot(500, this, &SimpleFilter::OnExitAccepted);
        } else {
            if (window && window->GetSplitMode() == 1) {
                if (FixedBoxActive()) {
                    window->SetHostFlag((flags_ & ResultComplete) != 0);
                    if (runState_ == FullResult && UsesSplitView())
                        UpdateBeforePyramid(1);
                } else if (beforeState_ != BeforeNone && window->GetSplitTabbedIndex() != 0) {
                    window->SetSplitTabbedIndex(0, true);
                }
            } else if ((flags_ & FixedBox) && (flags_ & ResultComplete) && runState_ == FullResult) {
                // The full result now fills the layer, so the box frame would mark nothing.
                // DoFillJobData shows it again when the result is dropped.
                previewTool_.SetShown(false, false);
                toolShownMemo_ = 0;
            }
            runState_ = Idle;
        }
    } else if (!errorText_.isEmpty()) {
        const QString text = errorText_;
        errorText_.clear();
        // Set before the message box opens: its event loop can run other handlers, and in this
        // state RunJob hands over no new job.
        runState_ = Closing;
        SetRunOutcome(RunFailed);
        ReportError(text);
        QTimer::singleShot(100, this, &SimpleFilter::OnExitCanceled);
    } else if (runState_ == FullResultThenClose) {
        // Stopping the final computation after OK ends the whole run as cancelled, since there is
        // no full result to commit.
        runState_ = Closing;
        QTimer::singleShot(500, this, &SimpleFilter::OnExitCanceled);
    } else if (runState_ != Closing) {
        // A cancelled preview may have replaced only part of its area in the display plane, so the
        // area goes back to the source there and in the document.
        DiscardRegion(pending_);
        pending_.clear();
        if (window && window->GetSplitMode() == 1 && window->GetSplitTabbedIndex() == 1)
            window->SetSplitTabbedIndex(0, true);
        runState_ = Idle;
    }
    if (ws)
        ws->PushBusyState(false, 0);
    flags_ &= ~JobRunning;
}

void SimpleFilter::ApplyRegion(IRegion& region)
{
    if (region.isEmpty())
        return;
    // From here the region counts as filtered in the document and as current, so the next
    // DoFillJobData neither evaluates nor restores it while the parameters and the level stay the
    // same.
    shown_.unite(region);
    valid_.unite(region);
    WriteToLayer(display_.level(preparedLevel_).plane, region);
    Redisplay(region);
}

void SimpleFilter::DiscardRegion(IRegion& region)
{
    // While closing, the exit decides what becomes of the document. A cancelled full result with
    // the box on leaves the document's pixels and shown_ as they were.
    if (runState_ == Closing || (runState_ == FullResult && (flags_ & FixedBox)))
        return;
    RestoreRegion(preparedLevel_, region);
    shown_.subtract(region);
}

void SimpleFilter::RestoreRegion(int level, const IRegion& region)
{
    if (region.isEmpty())
        return;
    // The display plane is reset along with the document. The level is checked because
    // preparedLevel_ is -1 until a first job has been prepared.
    if (level >= 0 && level < display_.levelCount() && level < source_.levelCount())
        display_.level(level).plane.copyRegionFrom(
            source_.level(level).plane, source_.level(level).plane.channelSet(), ScaledRegion(region, level), {0, 0});
    WorkSpace* ws = GetWorkSpace();
    if (!ws || !ws->History().InTransaction())
        return;
    // The data as it was when editing began.
    if (EditsLayerPixels()) {
        if (!sourceLayer_)
            return;
        if (PixelPlane* pixels = ws->LayerPixelsForChange(targetLayer_, 4)) {
            pixels->copyRegionFrom(sourceLayer_->Pixels(), channels_, region, {0, 0});
            Redisplay(region);
        }
        return;
    }
    // The mask as it was before editing, from the selection or the layer. Without one there is
    // nothing to restore, and no changeable mask is requested.
    const DataStorage::DataChannel* was = EditsSelection() ? (selection_ ? selection_->Mask().get() : nullptr)
                                                           : (sourceLayer_ ? sourceLayer_->Mask().get() : nullptr);
    DataStorage::DataChannel* mask = was ? TargetMaskForChange() : nullptr;
    if (!mask)
        return;
    DataStorage::DataChannel::copyRegion(*mask, *was, region, {0, 0});
    Redisplay(region);
}

// Document, selection or layer, and mask are each requested for change in turn, so the write lands
// in the transaction's own data and not in the mask that RestoreRegion copies back from.
DataStorage::DataChannel* SimpleFilter::TargetMaskForChange()
{
    WorkSpace* ws = GetWorkSpace();
    if (!ws || !ws->History().InTransaction())
        return nullptr;
    if (EditsSelection()) {
        Selection::ptr_t& slot = ws->SelectionForChange(ws->DocumentForChange(), SelectionId(), 2);
        return slot && slot->Mask() ? slot->MaskForChange().ForChange() : nullptr;
    }
    if (EditsLayerMask()) {
        Layer::ptr_t& slot = ws->LayerForChange(ws->DocumentForChange(), targetLayer_, 8);
        return slot && slot->Mask() ? slot->MaskForChange().ForChange() : nullptr;
    }
    return nullptr;
}

void SimpleFilter::WriteToLayer(const PixelPlane& from, const IRegion& region)
{
    WorkSpace* ws = GetWorkSpace();
    if (!ws || !ws->History().InTransaction())
        return;
    if (EditsLayerPixels()) {
        if (PixelPlane* pixels = ws->LayerPixelsForChange(targetLayer_, 4))
            WritePlane(from, *pixels, region, preparedLevel_);
        return;
    }
    // A mask is written through a one-channel plane over its tiles, which
    // then stands in for it.
    DataStorage::DataChannel* mask = TargetMaskForChange();
    if (!mask)
        return;
    const DataStorage::ChannelId id = EditsSelection() ? DataStorage::kChSelection : DataStorage::kChMask;
    PixelPlane plane(*mask, id);
    WritePlane(from, plane, region, preparedLevel_);
    *mask = *plane.channel(id);
}

void SimpleFilter::WritePlane(const PixelPlane& from, PixelPlane& to, const IRegion& region, int level)
{
    // Only the channels the filter produced are compared, so a target with further channels can
    // still take the direct copy.
    const bool sameFormat = from.pixelFormat() == to.pixelFormat(from.channelSet());
    if (level <= 0) {
        if (sameFormat)
            to.copyRegionFrom(from, from.channelSet(), region, {0, 0});
        else
            to.convertRegionFrom(from, region, {0, 0});
        return;
    }
    // A reduced-level preview: every sample stands for a 2^level square.
    if (sameFormat) {
        replicateLevel(from, to, region, level);
        return;
    }
    // The formats differ: each line is widened in the source's format and handed over with that
    // format, which leaves the conversion to tSetData.
    const DataStorage::PixelFormat format = from.pixelFormat();
    const int px = format.pixelSize();
    for (const IRect& r : region.rects()) {
        const IRect s = ScaledRegion(IRegion(r), level).bounds();
        std::vector<uint8_t> small(std::size_t(s.width()) * px);
        std::vector<uint8_t> row(std::size_t(r.width()) * px);
        for (int y = r.top; y < r.bottom; ++y) {
            // Lines on the same sample row read it again. At level 2, a rectangle with left edge 5
            // has s.left = 1, so x = 5 takes sample 0 of the buffer and x = 8 takes sample 1.
            const int sy = floorDiv(y, level);
            tGetData(from, IRect{s.left, sy, s.right, sy + 1}, small.data(), 0, format);
            for (int x = r.left; x < r.right; ++x)
                std::copy_n(&small[std::size_t(floorDiv(x, level) - s.left) * px], px,
                            &row[std::size_t(x - r.left) * px]);
            tSetData(to, IRect{r.left, y, r.right, y + 1}, row.data(), 0, format);
        }
    }
}

void SimpleFilter::Redisplay(const IRegion& region)
{
    WorkSpace* ws = GetWorkSpace();
    if (!ws)
        return;
    // The region is in layer coordinates but the workspace is told in document coordinates: with
    // offset (10, 20), layer columns 0..64 are redrawn at 10..74.
    if (EditsSelection())
        ws->InvalidateSelectionRects(SelectionId(), moved(region, offset_), true);
    else
        ws->InvalidateLayerRects(targetLayer_, moved(region, offset_), true, channels_);
}

} // namespace Veltrin::Document::Filters
