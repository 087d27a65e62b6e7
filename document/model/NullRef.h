#pragma once
// Lookups of the document model return a reference to the shared pointer that
// holds what they found, or to one process-wide null pointer of that type.
// Callers test the result and never assign through it.

namespace Veltrin::Document {

template <class Ptr>
Ptr& NullRef()
{
    static Ptr null;
    return null;
}

} // namespace Veltrin::Document
