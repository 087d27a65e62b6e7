#pragma once
// The base of every interactive filter: a workspace filter that owns one
// background job. It checks whether the filter may run on the current layer,
// starts the job's thread when bound and stops it when unbound, shows an
// evaluation progress strip in the image window, coalesces evaluation
// requests over 200 ms, cancels, owns the filter's panels and re-translates
// them with the application's language.
#include "document/render/WorkJobContext.h"
#include "document/workspace/WorkSpaceFilter.h"

#include <QPointer>
#include <QWidget>

#include <atomic>
#include <vector>

namespace Veltrin::DataView {
class ImageWindow;
}

namespace Veltrin::Document {
class EvalProgressBar;
}

namespace Veltrin::Document::Filters {

class ThreadFilterUI : public WorkSpaceFilter, public WorkJobContext {
    Q_OBJECT
public:
    // Layer::KindId of the layers the filter takes; kAnyLayer makes no test.
    static constexpr int kAnyLayer = 9;

    explicit ThreadFilterUI(int targetKind);
    ~ThreadFilterUI() override;

    QString CanApply(WorkSpace* ws) override;
    // Pending while an evaluation is asked for, queued or running; failed
    // once a run reported an error; idle otherwise.
    int RunState() const override;
    void OnConnectWorkSpace(WorkSpace* ws) override;
    void OnDisconnectWorkSpace() override;
    void OnActivate() override;
    void OnDeactivate() override;
    QWidget* PropertyUI() const override { return propertyUI_.data(); }
    // The image window the filter is attached to (else null), as the image
    // view's own class.
    DataView::ImageWindow* ImageWindow() const;

    // Starts the 200 ms evaluation timer unless it runs already.
    virtual void ScheduleEval();
    // Hands the next job to the thread; subclasses do it here.
    virtual void StartEval() {}
    // Activates the job or asks a running evaluation to stop (and waits for
    // it, from the GUI thread).
    void SetActive(bool active) override;

    bool EvalScheduled() const { return timerId_ != -1; }
    // Drops a pending request; the caller starts the evaluation itself.
    void DropScheduledEval();
    EvalProgressBar* ProgressBar() const { return progressBar_; }
    int TargetKind() const { return targetKind_; }

public slots:
    virtual void Retranslate();
    void CancelEval() { SetActive(false); }
    virtual void SignalFromWorkThread(int code, const void* data);

protected:
    void timerEvent(QTimerEvent* event) override;
    void SetRunOutcome(int state) { runOutcome_.store(state); }
    int RunOutcome() const { return runOutcome_.load(); }

    QPointer<QWidget> propertyUI_;
    QPointer<QWidget> savedFocus_;
    QPointer<QWidget> toolPalette_;
    std::vector<QWidget*> ownedWidgets_;
    EvalProgressBar* progressBar_ = nullptr;
    int timerId_ = -1;

private:
    const int targetKind_;
    std::atomic<int> runOutcome_{RunIdle};
};

// The applicability texts of the filters, in context "DocumentFilters".
namespace FilterTexts {
inline constexpr const char* kContext = "DocumentFilters";
inline constexpr const char* kNoLayer = QT_TRANSLATE_NOOP("DocumentFilters", "No layer selected");
inline constexpr const char* kManyLayers = QT_TRANSLATE_NOOP("DocumentFilters", "More than one layer selected");
inline constexpr const char* kNotRaster = QT_TRANSLATE_NOOP("DocumentFilters", "Layer data has non-raster type");
inline constexpr const char* kInaccessible = QT_TRANSLATE_NOOP("DocumentFilters", "Layer inaccessible");
inline constexpr const char* kAllLocked = QT_TRANSLATE_NOOP("DocumentFilters", "All layer data locked");
inline constexpr const char* kNoSelection = QT_TRANSLATE_NOOP("DocumentFilters", "No selection found");
inline constexpr const char* kColourLocked = QT_TRANSLATE_NOOP("DocumentFilters", "Layer color data locked");
inline constexpr const char* kAlphaLocked = QT_TRANSLATE_NOOP("DocumentFilters", "Layer alpha channel locked");
inline constexpr const char* kMaskLocked = QT_TRANSLATE_NOOP("DocumentFilters", "Layer mask data locked");
// The extra and vector-mask channels, and layers without pixels, are not
// edited by these filters.
inline constexpr const char* kNoLayerPixels =
    QT_TRANSLATE_NOOP("DocumentFilters", "The filter works on layer pixels only");
inline constexpr const char* kNoMask = QT_TRANSLATE_NOOP("DocumentFilters", "Layer has no mask");
// Untranslated: it carries the failure's own text.
inline constexpr const char* kEvaluationError = "Evaluation error %1";
QString tr(const char* text);
} // namespace FilterTexts

} // namespace Veltrin::Document::Filters
