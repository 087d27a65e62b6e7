/*
 * Waits for a pending framework start, then turns its outcome, exceptions included, into a short
 * display text.
 */
#include "nn/AcceleratorName.h"

#include "nn/Framework.h"

namespace Veltrin::NN {

std::string accelerator_name()
{
    try {
        if (!inited())
            return "No AI";
        // Shared ownership keeps the name alive through a concurrent shutdown.
        const std::shared_ptr<FrameworkApi> f = current_shared();
        if (!f)
            return "No AI";
        const std::string& name = f->accel_name();
        return name.empty() ? std::string("CPU") : name;
    } catch (...) {
        return "No AI";
    }
}

} // namespace Veltrin::NN
