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

    int mode() const { return m_mode; }
    // The outcome of the last run; read after the thread has finished.
    bool ok() const { return m_ok; }
    void setOk(bool ok) { m_ok = ok; }
    DataStorage::ProgressData& progress() { return m_progress; }
    // The planes the work may borrow while it runs.
    DataStorage::PlanePool& pool() { return m_pool; }
    bool cancelled() const { return m_progress.isCancelled(); }
    // Why the last run failed, when it failed with an error (such as a colour
    // conversion that cannot be made, or a network that cannot run); empty
    // otherwise.
    const QString& errorText() const { return m_error; }

public slots:
    void setCancel();

protected:
    void run() override;

private:
    int m_mode = 0;
    const DataStorage::PixelPlane* m_source = nullptr;
    DataStorage::PixelPlane* m_destination = nullptr;
    Work m_work;
    DataStorage::PlanePool m_pool;
    bool m_ok = false;
    QString m_error;
    Filters::ReportingProgress m_progress; // takes the failures the run reports itself
};

} // namespace Veltrin
