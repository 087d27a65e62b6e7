/*
 * Registers the colour types with Qt under their full names, skipping names already known, and
 * owns the shared lock.
 */
#include "cmm/CmmMetaTypes.h"

#include "cmm/ColorExchange.h"

namespace Veltrin::CMM {

void RegisterCmmMetaTypes()
{
    if (!QMetaType::type("Veltrin::CMM::sCIELab"))
        qRegisterMetaType<sCIELab>("Veltrin::CMM::sCIELab");
    if (!QMetaType::type("Veltrin::CMM::cProfile::ptr_t"))
        qRegisterMetaType<cProfile::ptr_t>("Veltrin::CMM::cProfile::ptr_t");
    if (!QMetaType::type("Veltrin::CMM::cXForm::ptr_t"))
        qRegisterMetaType<cXForm::ptr_t>("Veltrin::CMM::cXForm::ptr_t");
    DataStorage::RegisterColorExchangeMetaType();
}

// Created on first use; being recursive, it can be locked again by the thread holding it.
std::recursive_mutex& CmmRegistryMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

} // namespace Veltrin::CMM
