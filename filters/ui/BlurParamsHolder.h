#pragma once
// The blur filters keep their last parameters in the document's metadata,
// section "/TMP/FILTER_Blur", one key per filter, as a holder of the record.
// Writing never changes a holder an earlier history state may share.
#include "document/model/DocumentData.h"
#include "document/model/MetaData.h"

#include <QVariant>

namespace Veltrin::Document::Filters {

inline constexpr const char* kBlurSection = "/TMP/FILTER_Blur";

template <class Params>
class ParamsDataHolder : public VariantDataHolder {
public:
    ParamsDataHolder() = default;
    explicit ParamsDataHolder(const Params& p) : params(p) {}
    ParamsDataHolder(const ParamsDataHolder& o) : VariantDataHolder(o), params(o.params) {}
    VariantDataHolder* Clone() const override { return new ParamsDataHolder(*this); }
    Params params;
};

// The stored record, when the key holds a holder of this kind.
template <class Params>
const ParamsDataHolder<Params>* storedParams(const DocumentData& doc, const char* key)
{
    const MetaDataSection::ptr_t& section = doc.MetaSection(kBlurSection);
    if (!section)
        return nullptr;
    const QVariant* v = section->Find(key);
    if (!v || !v->canConvert<VariantDataHolder::ptr_t>())
        return nullptr;
    return dynamic_cast<const ParamsDataHolder<Params>*>(v->value<VariantDataHolder::ptr_t>().get());
}

// Stores p under the key in a holder of its own; false when the key holds
// something else.
template <class Params>
bool storeParams(DocumentData& doc, const char* key, const Params& p)
{
    MetaDataSection::ptr_t& slot = doc.MetaSectionForChange(kBlurSection);
    if (!slot)
        return false;
    MetaDataSection* section = slot.ForChange();
    if (const QVariant* v = section->Find(key)) {
        if (!v->canConvert<VariantDataHolder::ptr_t>() ||
            !dynamic_cast<const ParamsDataHolder<Params>*>(v->value<VariantDataHolder::ptr_t>().get()))
            return false;
    }
    // Copies of a section share the variant's payload without counting the
    // holder, so an earlier state may hold it unseen: the new values always
    // go into a new holder.
    section->SetValue(key, QVariant::fromValue(VariantDataHolder::ptr_t(new ParamsDataHolder<Params>(p))));
    return true;
}

} // namespace Veltrin::Document::Filters
