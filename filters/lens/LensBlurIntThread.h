#pragma once
// Direct-sum worker: averages 0/1 kernels through running sums along each
// row and blends the two levels around each pixel's blur radius.

#include "filters/lens/FilterWorkerPool.h"
#include "filters/lens/LensBlurContext.h"
#include "filters/lens/LensBlurPrepass.h"
#include "filters/lens/LensRowDeltas.h"

#include <vector>

namespace Veltrin::Filters {

template <class T>
class LensBlurIntThread : public FilterWorkingThread {
public:
    using Context = LensBlurIntContext;

    ~LensBlurIntThread() override;
    bool Prepare(const Context& context);
    void Process() override;

private:
    template <class S>
    bool processChannel(int id, const S* v, const LensRect& inner, const LensRect& ext, bool firstChannel, bool inv);

    LensPrepassBuffers<T> buffers_;
    std::vector<T> output_;
    std::vector<float> strength_;
    LensRowDeltas deltas_; // integer samples only
    const Context* context_ = nullptr;
};

extern template class LensBlurIntThread<unsigned char>;
extern template class LensBlurIntThread<unsigned short>;
extern template class LensBlurIntThread<float>;

} // namespace Veltrin::Filters
