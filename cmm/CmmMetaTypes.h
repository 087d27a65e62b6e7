#pragma once
// Qt meta-type declarations of the colour types that travel in signals.
#include "cmm/ColorMath.h"
#include "cmm/Profile.h"
#include "cmm/Transform.h"

#include <QMetaType>

#include <mutex>

Q_DECLARE_METATYPE(Veltrin::CMM::sCIELab)
Q_DECLARE_METATYPE(Veltrin::CMM::cProfile::ptr_t)
Q_DECLARE_METATYPE(Veltrin::CMM::cXForm::ptr_t)

namespace Veltrin::CMM {

// Registers the types under their full names (once).
void RegisterCmmMetaTypes();

// The one lock of the profile registry and the transform cache (a standard
// mutex, so that thread checkers see it).
std::recursive_mutex& CmmRegistryMutex();

} // namespace Veltrin::CMM
