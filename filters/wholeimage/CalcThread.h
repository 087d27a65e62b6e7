#pragma once
// One of the five modes computed over a whole image on a thread of its own,
// without window, document or job framework: the host bridge's run when the
// host repeats the filter without showing the product window.
#include "datastorage/PixelPlane.h"
#include "datastorage/PlanePool.h"
#include "datastorage/ProgressData.h"
#include "filters/common/EnvPathFixer.h"
#include "filters/deblur/LumidorParams.h"
#include "filters/lens/IrisHelper.h"
#include "filters/lens/LensBlurParams.h"
#include "filters/lens/TiltShiftHelper.h"
#include "filters/motion/MotionParams.h"
#include "filters/radial/RadialParams.h"

#include <QByteArray>
#include <QString>
#include <QThread>

namespace Veltrin {

class CalcThread : public QThread, public EnvPathFixer {
    Q_OBJECT
public:
    enum Mode : int { Deblur = 1, TiltShift = 2, IrisBlur = 3, MotionBlur = 4, RadialBlur = 5 };

    explicit CalcThread(QObject* parent = nullptr);
    // Does not wait: the caller destroys the object only after the run ended.
    ~CalcThread() override;

    // Set-ups before start(). Source and destination may be one plane; the
    // records come sanitized from where they entered (the host bridge's
    // record and tree). Each set-up clears ok.
    void setupDeblur(const DataStorage::PixelPlane* source, DataStorage::PixelPlane* destination,
                     const Document::Filters::LumidorParams& params);
    void setupTiltShift(const DataStorage::PixelPlane* source, DataStorage::PixelPlane* destination,
                        const Document::Filters::LensBlurParams& params,
                        const Document::Filters::TiltShiftMarkup& markup);
    void setupIris(const DataStorage::PixelPlane* source, DataStorage::PixelPlane* destination,
                   const Document::Filters::LensBlurParams& params, const Document::Filters::IrisMarkup& markup);
    void setupMotion(const DataStorage::PixelPlane* source, DataStorage::PixelPlane* destination,
                     const Document::Filters::MotionParams& params);
    void setupRadial(const DataStorage::PixelPlane* source, DataStorage::PixelPlane* destination,
                     const Document::Filters::RadialParams& params);
    // Any mode value (a mode outside 1 to 5 computes nothing).
    void setupMode(int mode, const DataStorage::PixelPlane* source, DataStorage::PixelPlane* destination);

    int mode() const { return m_mode; }
    // The outcome of the last run; read after the thread has finished.
    bool ok() const { return m_ok; }
    void setOk(bool ok) { m_ok = ok; }
    DataStorage::ProgressData& progress() { return m_progress; }
    bool cancelled() const { return m_progress.isCancelled(); }
    // Why the last run failed, when it failed with an error (such as a colour
    // conversion that cannot be made); empty otherwise.
    const QString& errorText() const { return m_error; }

    const Document::Filters::LumidorParams& deblurParams() const { return m_deblur; }

public slots:
    void setCancel();

protected:
    void run() override;

private:
    bool compute(const DataStorage::PixelPlane& source);
    bool computeDeblur(const DataStorage::PixelPlane& source);
    void setPlanes(int mode, const DataStorage::PixelPlane* source, DataStorage::PixelPlane* destination);

    int m_mode = 0;
    const DataStorage::PixelPlane* m_source = nullptr;
    DataStorage::PixelPlane* m_destination = nullptr;
    Document::Filters::LumidorParams m_deblur = Document::Filters::LumidorParams::recordDefaults();
    Document::Filters::LensBlurParams m_tiltShift;
    Document::Filters::LensBlurParams m_iris;
    Document::Filters::MotionParams m_motion;
    Document::Filters::RadialParams m_radial;
    QByteArray m_markup;  // one TiltShiftMarkup or one IrisMarkup
    DataStorage::PlanePool m_pool;
    bool m_ok = false;
    QString m_error;
    DataStorage::ProgressData m_progress;
};

}  // namespace Veltrin
