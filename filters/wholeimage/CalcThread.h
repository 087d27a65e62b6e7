#pragma once
// A mode computed over a whole image on a thread of its own, without
// window, document or job framework: the host bridge's run when the host
// repeats the filter without showing the product window. The thread knows
// no mode: each mode's run (WholeImageRuns.h) hands it the work.
#include "datastorage/PixelPlane.h"
#include "datastorage/PlanePool.h"
#include "datastorage/ProgressData.h"
#include "filters/common/EnvPathFixer.h"
#include "filters/common/ReportingProgress.h"

#include <QString>
#include <QThread>

#include <functional>

namespace Veltrin {

class CalcThread : public QThread, public EnvPathFixer {
    Q_OBJECT
public:
    explicit CalcThread(QObject* parent = nullptr);
    // Does not wait: the caller destroys the object only after the run ended.
    ~CalcThread() override;

    // The computation of a mode on the source's whole area, into the
    // destination given with it.
    using Work = std::function<bool(const DataStorage::PixelPlane& source)>;

    // The set-up before start(), made by the mode's run (the rows of
    // ProductModes.h name them). Source and destination may be one plane;
    // the records come sanitized from where they entered (the host bridge's
    // record and tree). Clears ok. Without work (only the planes, under any
    // mode number) the run computes nothing and fails.
    void setUp(int mode, const DataStorage::PixelPlane* source, DataStorage::PixelPlane* destination, Work work = {});

    int mode() const { return mode_; }
    // The outcome of the last run; read after the thread has finished.
    bool ok() const { return ok_; }
    void setOk(bool ok) { ok_ = ok; }
    DataStorage::ProgressData& progress() { return progress_; }
    // The planes the work may borrow while it runs.
    DataStorage::PlanePool& pool() { return pool_; }
    bool cancelled() const { return progress_.isCancelled(); }
    // Why the last run failed, when it failed with an error (such as a colour
    // conversion that cannot be made, or a network that cannot run); empty
    // otherwise.
    const QString& errorText() const { return error_; }

public slots:
    void setCancel();

protected:
    void run() override;

private:
    int mode_ = 0;
    const DataStorage::PixelPlane* source_ = nullptr;
    DataStorage::PixelPlane* destination_ = nullptr;
    Work work_;
    DataStorage::PlanePool pool_;
    bool ok_ = false;
    QString error_;
    Filters::ReportingProgress progress_; // takes the failures the run reports itself
};

} // namespace Veltrin
