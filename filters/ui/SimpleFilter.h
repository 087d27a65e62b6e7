#pragma once
// The base of the blur filters. A subclass gives its parameters, its panel
// and one pixel operation, Evaluate; SimpleFilter runs the rest: bound to a
// workspace it opens a history isolation group and a "Result" transaction,
// evaluates the visible part of the layer (or a movable preview box of a
// fixed size, or the whole layer for the final result) on the job thread,
// writes each result straight into the layer of that transaction, restores
// the unfiltered pixels where filtered ones are no longer wanted, and on OK
// commits the group as one history entry (Cancel drops it).
//
// Three regions (layer coordinates) keep the books: valid = evaluated with
// the current parameters, pending = what the running job evaluates, shown =
// where the document holds filtered pixels.
#include "datastorage/DataPyramid.h"
#include "datastorage/PlanePyramid.h"
#include "datastorage/Region.h"
#include "dataview/PreviewRectTool.h"
#include "document/model/DocumentData.h"
#include "filters/ui/ThreadFilterUI.h"

#include <QPointer>
#include <QRect>

namespace Veltrin::Document::Filters {

class SimpleFilter : public ThreadFilterUI {
    Q_OBJECT
public:
    // Bits of the state word.
    enum Flag : uint32_t {
        PyramidPreview = 0x001, // previews below zoom 1 evaluate a reduced level
        JobReady = 0x020,       // the work thread has work
        JobRunning = 0x040,     // between the job's start and end codes
        BoxMoves = 0x100,       // re-centre and resize the box before the next job
        FixedBox = 0x200,       // the fixed preview box is on
        ResultComplete = 0x400, // the whole job rectangle holds a full-resolution result
        FullResultJob = 0x800,  // the running job computes the final result
    };
    // Run states.
    enum Run : int { Idle = 0, Fresh = 1, FullResult = 2, FullResultThenClose = 3, Closing = 4 };
    // Codes of the work thread. The start reaches SignalFromWorkThread on
    // the GUI thread itself when the filter hands a job over (RunJob).
    enum Code : int { JobStarts = -1, JobDone = -2, JobFailed = -3 };

    SimpleFilter();
    ~SimpleFilter() override;

    QString CanApply(WorkSpace* ws) override;
    int RunState() const override;
    void SaveSettings(SettingsGroupRW& settings, bool smartFilter) override;
    void LoadSettings(const SettingsGroupRO& settings, bool silent) override;
    void OnConnectWorkSpace(WorkSpace* ws) override;
    void OnDisconnectWorkSpace() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnSplitModeChanged(int mode) override;
    void OnSplitTabChanged(int tab) override;
    void OnViewportDefferedUpdate() override;
    void OnWorkSpaceChanges(uint32_t changes) override;
    void ScheduleEval() override;
    void StartEval() override;
    // Also ends, as cancelled, a job that was handed over but stopped
    // before it ran.
    void SetActive(bool active) override;

    // ---- what a subclass gives ----
    virtual bool SaveToDocument(DocumentData::ptr_t& doc) = 0;
    virtual bool LoadFromDocument(DocumentData::ptr_t& doc) = 0;
    virtual bool ParamsUnchanged() = 0;
    // On the work thread under the job mutex: the current parameters become
    // the evaluated ones.
    virtual void CommitParams() = 0;
    virtual void ParamsToUI() = 0;
    virtual int IsolationKind() { return 0; }
    virtual void AdjustWorkFormat(DataStorage::ChannelSet& channels, DataStorage::ChannelType& type,
                                  DataStorage::PixelPlane::ProfilePtr& profile);
    // Grows a rectangle of layer pixels by the filter's reach, in place.
    virtual void ExpandRect(IRect& rect);
    // Writes dst inside region only (coordinates of the level), may read
    // src anywhere, polls the job's cancel flag. Returns false when it
    // stopped early; throws std::bad_alloc or another std::exception on
    // failure.
    virtual bool Evaluate(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst, const IRegion& region,
                          int level) = 0;

    // ---- preview box and pyramid preview ----
    void SetPreviewFixedBox(bool on);
    void SetPyramidPreview(bool on);
    void SetFixedBoxSize(int size);
    bool FixedBoxActive() const;
    // Silent: re-applying stored parameters without a window (smart filter).
    bool Silent() const;
    // The parameters (and what else a subclass counts as one) are those the
    // last job evaluated, asked under the job mutex. A change made while no
    // preview runs (the second tab shown, the view not split) leaves the
    // result standing but not current until the next job.
    bool ParamsCurrent();

    // ---- state, for the panels and for tests ----
    uint32_t Flags() const { return flags_; }
    int Run() const { return runState_; }
    int PreviewLevel() const { return previewLevel_; }
    int PreparedLevel() const { return preparedLevel_; }
    int GroupId() const { return groupId_; }
    int FixedBoxSize() const { return boxSize_; }
    const IRect& PreviewBox() const { return box_; }
    const IRect& JobRect() const { return jobRect_; }
    const IRegion& ValidRegion() const { return valid_; }
    const IRegion& ShownRegion() const { return shown_; }
    IPoint LayerOffset() const { return offset_; }
    DataStorage::ChannelSet TargetChannels() const { return channels_; }
    // What the run edits: the document selection, the layer mask, or else
    // the layer's pixels.
    bool EditsSelection() const { return (channels_ & DataStorage::channelBit(DataStorage::kChSelection)) != 0; }
    bool EditsLayerMask() const
    {
        return !EditsSelection() && (channels_ & DataStorage::channelBit(DataStorage::kChMask)) != 0;
    }
    bool EditsLayerPixels() const { return !EditsSelection() && !EditsLayerMask(); }
    // The id of the document selection when editing began, 0 without one.
    int SelectionId() const;
    DataView::PreviewRectTool& PreviewTool() { return previewTool_; }
    // The document image size of the run (zero without one).
    ISize DocumentSize() const { return document_ ? document_->Size() : ISize{}; }

    // ---- the second viewport of a split view ----
    // 0 nothing shown, 1 the unfiltered image, 2 the full result, -2 the
    // full result taken but not yet shown.
    enum BeforeView : int { BeforeNone = 0, BeforeSource = 1, BeforeResult = 2, BeforeResultTaken = -2 };
    int BeforeViewState() const { return beforeState_; }
    // The image of the second viewport, document-sized.
    const DataStorage::DataPyramid& BeforePyramid() const { return before_; }
    bool BeforeViewConnected() const;

public slots:
    void OnWorkSpaceBusyChanged();
    void SignalFromWorkThread(int code, const void* data) override;
    void CalcResult();
    void CalcResultAndExit();
    void OnExitAccepted();
    void OnExitCanceled();
    void PreviewFixedBoxChanged(QRect rect);

protected:
    void timerEvent(QTimerEvent* event) override;
    void ApplyLocked(void* data) override { DoFillJobData(data); }
    bool HasWork() override;
    void DoWork() override;

    // ---- the evaluation job ----
    virtual void DoFillJobData(void* data);
    virtual void PrepareDisplayPyramid(DataStorage::BasicPlanePyramid& source, int level);
    virtual void ApplyRegion(IRegion& region);
    virtual void DiscardRegion(IRegion& region);
    void RestoreRegion(int level, const IRegion& region);
    // Brings the second viewport's image up to date for the split mode: the
    // unfiltered layer, or in tabbed mode with the box on the full result.
    void UpdateBeforePyramid(int mode);

private:
    // Stops a running job, hands the next one over (DoFillJobData under the
    // job mutex) and lets it run.
    void RunJob();
    void BeginEdit();
    void ResetState();
    // Shows an evaluation error: a message box, or a log line when nobody
    // is there to answer it.
    void ReportError(const QString& text);
    // The viewport the preview follows, when it shows an image.
    GPU::FastViewport* PreviewViewport() const;
    bool SecondTabShown() const;
    // The whole job holds a result for the current parameters and box.
    bool CompleteResultStands();
    int SplitMode() const;
    // The part of the job rectangle that a preview evaluates now.
    IRect VisibleJobRect(GPU::FastViewport* viewport);
    void PlaceBox(const IRect& visible, const IRect& bounds);
    // The region of level 0 scaled to a level (floor/ceiling, empties dropped).
    static IRegion ScaledRegion(const IRegion& region, int level);
    // Blends the filtered destination towards the source by the selection.
    void LimitBySelection(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst, const IRegion& region,
                          int level);
    // Writes a result (of the prepared level) into the document's target.
    void WriteToLayer(const DataStorage::PixelPlane& from, const IRegion& region);
    static void WritePlane(const DataStorage::PixelPlane& from, DataStorage::PixelPlane& to, const IRegion& region,
                           int level);
    // The mask the run edits, private to the transaction's document; null
    // when it edits pixels or has no transaction.
    DataStorage::DataChannel* TargetMaskForChange();
    void Redisplay(const IRegion& region);
    // The second viewport shows the before pyramid once it exists (a split
    // makes it), at the first viewport's view.
    void ConnectBeforeView();
    void DisconnectBeforeView();

    int targetLayer_ = 0;
    uint32_t locks_ = 0;
    DataStorage::ChannelSet channels_ = 0;
    int groupId_ = 0;
    int savedHistoryMode_ = -1;
    DocumentData::ptr_t document_;
    Selection::ptr_t selection_;
    Layer::ptr_t sourceLayer_;
    uint32_t flags_ = 0;
    int runState_ = Fresh;
    int previewLevel_ = 0;
    int preparedLevel_ = -1;
    IPoint offset_;
    IRect jobRect_;
    IRect contentRect_;
    DataStorage::BasicPlanePyramid source_;
    DataStorage::BasicPlanePyramid selectionPyramid_;
    IPoint selectionOffset_;
    DataStorage::PlanePyramid display_;
    IRegion valid_;
    IRegion pending_;
    int boxSize_ = 300;
    IRect box_;
    int toolShownMemo_ = -1;
    DataView::PreviewRectTool previewTool_;
    IRegion shown_;
    int beforeState_ = BeforeNone;
    DataStorage::DataPyramid before_;
    DataStorage::PixelPlane after_;
    QPointer<GPU::FastViewport> beforeView_;
    QString errorText_;
    // Set by DoFillJobData: the job it prepared is to run.
    bool activate_ = false;
    // The GUI thread has run the start of the job it handed over; the job
    // does not report its start again.
    std::atomic<bool> startAnnounced_{false};
};

// The preview box edge the application settings ask for: "FixedBoxSize" of
// "Filters/Preferences", 300 when absent or below 1.
int fixedBoxSizeSetting();

} // namespace Veltrin::Document::Filters
