#pragma once
// FFT worker: convolves the extended tile with the largest kernel through a
// 2D FFT, weakly blurred pixels directly with an interpolated small kernel,
// and partly blurred pixels by blending the FFT results of the two levels
// around their radius.

#include "document/filters/FFT2D.h"
#include "document/filters/FilterWorkerPool.h"
#include "document/filters/LensBlurContext.h"
#include "document/filters/LensBlurPrepass.h"

#include <cstdint>
#include <vector>

namespace Veltrin::Document::Filters {

template <class T>
class LensBlurFloatThread : public FilterWorkingThread {
public:
    using Context = LensBlurFloatContext;

    ~LensBlurFloatThread() override;
    bool Prepare(const Context& context);
    void Process() override;

private:
    template <class S>
    void forward(const S* v, const LensRect& ext);
    void productInverse(std::vector<T>& out, const LensRect& inner, const LensRect& ext);
    template <class S>
    bool processChannel(int id, const S* v, const LensRect& inner, const LensRect& ext, int lmin, int lmax, bool light);

    LensPrepassBuffers<T> m_buffers;
    std::vector<T> m_result, m_lower, m_upper;
    std::vector<float> m_rho;
    std::vector<std::int16_t> m_level;
    std::vector<MatrixDynamic<float>> m_scratch;
    FftWorkspace m_fft;
    const Context* m_context = nullptr;
};

extern template class LensBlurFloatThread<unsigned char>;
extern template class LensBlurFloatThread<unsigned short>;
extern template class LensBlurFloatThread<float>;

} // namespace Veltrin::Document::Filters
