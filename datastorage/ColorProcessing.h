#pragma once
// Colour conversion of pixel runs as the pixel storage sees it: a processor
// converts interleaved pixels through a transform, and the transform tells
// the two colour-format codes (datastorage/ColorFormat.h) that lay out its input and
// output pixels. The colour engine derives its transform (cXForm) and its
// processors from these, so pixel storage runs them without depending on the
// engine. Pixel storage asks for processors through one hook that the engine
// fills in (at start-up and when its profile manager is first used).
#include "datastorage/ColorProfile.h"
#include "datastorage/RefCounted.h"

#include <cstdint>

namespace Veltrin::DataStorage {
class PixelFormat;
}

namespace Veltrin::CMM {

class cXFormBase : public RefCounted<MultiThreadedLocks> {
public:
    using ptr_t = RefPtr<cXFormBase>;

    uint32_t inputFormat = 0;
    uint32_t outputFormat = 0;
};

class cProcessing : public RefCounted<MultiThreadedLocks> {
public:
    using ptr_t = RefPtr<cProcessing>;

    // Converts count pixels of the transform's input code at src into its
    // output code at dst (separate buffers; nothing happens for count < 1).
    // Processors are immutable: one may run on several threads at once.
    virtual void Process(const void* src, void* dst, int32_t count) const = 0;

    // The transform whose codes lay out src and dst: the borrowed one when
    // set, else the held one; null for none.
    const cXFormBase* xform() const { return borrowedXForm_ ? borrowedXForm_ : heldXForm_.get(); }

protected:
    cProcessing() = default;
    explicit cProcessing(const cXFormBase* borrowed) : borrowedXForm_(borrowed) {}
    explicit cProcessing(cXFormBase::ptr_t held) : heldXForm_(std::move(held)) {}

    // Not counted: the engine's own processors live inside a caller's scope
    // that keeps the transform alive.
    const cXFormBase* borrowedXForm_ = nullptr;
    // One counted reference: processors handed out keep their transform.
    cXFormBase::ptr_t heldXForm_;
};

// What a request for a processor came to.
enum class eProcessingStatus : int32_t {
    Created,      // a processor converts
    Unneeded,     // same colour model and same profile: copy the samples
    NoColorModel, // a side is Indexed or has no colour model: copy the samples
    Failed,       // a conversion is needed and no processor can be made
};

// The engine's factory: source layout and profile, destination layout and
// profile (null: the working profile of the layout's colour model), the
// rendering intent (-1: the configured default); the status tells why the
// result is null.
using ProcessingFactory = cProcessing::ptr_t (*)(const DataStorage::PixelFormat& source,
                                                 const cProfileBase::ptr_t& sourceProfile,
                                                 const DataStorage::PixelFormat& destination,
                                                 const cProfileBase::ptr_t& destinationProfile, int32_t intent,
                                                 eProcessingStatus* status);

void SetProcessingFactory(ProcessingFactory factory);
// Null until the engine has installed itself.
ProcessingFactory InstalledProcessingFactory();

} // namespace Veltrin::CMM
