#pragma once
// An effect attached to a layer; the scene graph makes one effect node per
// entry, grouped by kind.
#include "document/base/Scriptable.h"

#include <cstdint>

namespace Veltrin::Document {

class LayerEffect : public Scriptable {
    Q_OBJECT
public:
    using ptr_t = ScriptablePtr<LayerEffect>;

    LayerEffect() = default;
    LayerEffect(const LayerEffect& other) = default;

    virtual int KindId() const = 0;
    virtual uint32_t KindTraits() const = 0;

    int Id() const { return id_; }
    void SetId(int id) { id_ = id; }

private:
    int id_ = 0;
};

} // namespace Veltrin::Document
