#pragma once
// One of the five modes computed over a whole image on a thread of its own,
// without window, document or job framework: the host bridge's run when the
// host repeats the filter without showing the product window.
#include "datastorage/PixelPlane.h"
#include "datastorage/PlanePool.h"
#include "datastorage/ProgressData.h"
#include "filters/common/EnvPathFixer.h"
#include "filters/common/ProductModes.h"
#include "filters/common/ReportingProgress.h"
#include "filters/deblur/LumidorParams.h"
#include "filters/lens/IrisHelper.h"
#include "filters/lens/LensBlurParams.h"
#include "filters/lens/TiltShiftHelper.h"
#include "filters/motion/MotionParams.h"
#include "filters/radial/RadialParams.h"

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

    // Set-ups before start(), one per mode (ProductModes.h names them by the
    // rows' Key). Source and destination may be one plane; the records come
    // sanitized from where they entered (the host bridge's record and tree).
    // Each set-up clears ok.
    void setupDeblur(const DataStorage::PixelPlane* source, DataStorage::PixelPlane* destination,
                     const Filters::LumidorParams& params);
    void setupTiltShift(const DataStorage::PixelPlane* source, DataStorage::PixelPlane* destination,
                        const Filters::LensBlurParams& params,
                        const Filters::TiltShiftMarkup& markup);
    void setupIris(const DataStorage::PixelPlane* source, DataStorage::PixelPlane* destination,
                   const Filters::LensBlurParams& params, const Filters::IrisMarkup& markup);
    void setupMotion(const DataStorage::PixelPlane* source, DataStorage::PixelPlane* destination,
                     const Filters::MotionParams& params);
    void setupRadial(const DataStorage::PixelPlane* source, DataStorage::PixelPlane* destination,
                     const Filters::RadialParams& params);
    // Only the planes, under any mode number: the run computes nothing and fails.
    void setupMode(int mode, const DataStorage::PixelPlane* source, DataStorage::PixelPlane* destination);

    int mode() const { return m_mode; }
    // The outcome of the last run; read after the thread has finished.
    bool ok() const { return m_ok; }
    void setOk(bool ok) { m_ok = ok; }
    DataStorage::ProgressData& progress() { return m_progress; }
    bool cancelled() const { return m_progress.isCancelled(); }
    // Why the last run failed, when it failed with an error (such as a colour
    // conversion that cannot be made, or a network that cannot run); empty
    // otherwise.
    const QString& errorText() const { return m_error; }

    const Filters::LumidorParams& deblurParams() const { return m_deblur; }

public slots:
    void setCancel();

protected:
    void run() override;

private:
    // The computation of the mode set up, on the source's whole area.
    using Work = std::function<bool(const DataStorage::PixelPlane& source)>;
    void setUp(int mode, const DataStorage::PixelPlane* source, DataStorage::PixelPlane* destination, Work work);

    int m_mode = 0;
    const DataStorage::PixelPlane* m_source = nullptr;
    DataStorage::PixelPlane* m_destination = nullptr;
    Work m_work;
    Filters::LumidorParams m_deblur = Filters::LumidorParams::recordDefaults();
    DataStorage::PlanePool m_pool;
    bool m_ok = false;
    QString m_error;
    Filters::ReportingProgress m_progress; // takes the failures the run reports itself
};

} // namespace Veltrin
