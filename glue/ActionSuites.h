/*
 * Lays out three tables of function pointers, each reached through one of the functions at the
 * end. A plug-in built against these tables finds a slot by its position, so member order is a
 * binary contract and a new member in the middle would shift those after it. Slots with a full
 * signature can be called as they stand, while GenericProc slots only hold a place. Opaque handles
 * link the tables: a reference built with one is an argument to calls in another.
 */
#pragma once
// The action descriptor, reference and control suites that a plug-in can
// acquire through the basic suite; their carried procedures forward each call
// to the master, the others report themselves as not implemented.
#include <cstdint>

namespace Veltrin::Glue {

using PIActionDescriptor = struct OpaqueActionDescriptor*;
using PIActionReference = struct OpaqueActionReference*;
using ASZString = struct OpaqueASZString*;
using SPErrT = std::int32_t;
using GenericProc = SPErrT (*)();

// GenericProc takes no arguments, so a slot of that type must be cast to its real signature before
// a call; calling it as declared with other arguments is undefined. Giving such a slot a full
// signature later leaves the layout unchanged, since function pointers keep their size here.
struct PSActionDescriptorProcs {
    SPErrT (*Make)(PIActionDescriptor* descriptor);
    SPErrT (*Free)(PIActionDescriptor descriptor);
    GenericProc GetType, GetKey;
    SPErrT (*HasKey)(PIActionDescriptor, std::uint32_t key, unsigned char* hasKey);
    GenericProc GetCount, IsEqual, Erase, Clear;
    SPErrT (*PutInteger)(PIActionDescriptor, std::uint32_t key, std::int32_t value);
    SPErrT (*PutFloat)(PIActionDescriptor, std::uint32_t key, double value);
    SPErrT (*PutUnitFloat)(PIActionDescriptor, std::uint32_t key, std::uint32_t unit, double value);
    SPErrT (*PutString)(PIActionDescriptor, std::uint32_t key, const char* text);
    SPErrT (*PutBoolean)(PIActionDescriptor, std::uint32_t key, unsigned char value);
    GenericProc PutList, PutObject, PutGlobalObject;
    SPErrT (*PutEnumerated)(PIActionDescriptor, std::uint32_t key, std::uint32_t type, std::uint32_t value);
    GenericProc PutReference, PutClass, PutGlobalClass, PutAlias;
    SPErrT (*GetInteger)(PIActionDescriptor, std::uint32_t key, std::int32_t* value);
    SPErrT (*GetFloat)(PIActionDescriptor, std::uint32_t key, double* value);
    GenericProc GetUnitFloat;
    SPErrT (*GetStringLength)(PIActionDescriptor, std::uint32_t key, std::uint32_t* length);
    SPErrT (*GetString)(PIActionDescriptor, std::uint32_t key, char* buffer, std::uint32_t maxLength);
    GenericProc GetBoolean, GetList, GetObject, GetGlobalObject;
    SPErrT (*GetEnumerated)(PIActionDescriptor, std::uint32_t key, std::uint32_t* type, std::uint32_t* value);
    GenericProc GetReference, GetClass, GetGlobalClass, GetAlias;
    GenericProc HasKeys, PutIntegers, GetIntegers, AsHandle, HandleToDescriptor, PutZString;
    SPErrT (*GetZString)(PIActionDescriptor, std::uint32_t key, ASZString* string);
    GenericProc PutData, GetDataLength, GetData, PutInteger64, GetInteger64, MakeWithClass, GetDescriptorClass;
    GenericProc minusOne[3];
};
// Counts 50 named slots plus the 3 of minusOne. The check stops the build when a slot is added or
// dropped, but two swapped slots still pass it.
static_assert(sizeof(PSActionDescriptorProcs) == 53 * sizeof(void*));

struct PSActionReferenceProcs {
    SPErrT (*Make)(PIActionReference* reference);
    SPErrT (*Free)(PIActionReference reference);
    GenericProc GetForm, GetDesiredClass, PutName;
    SPErrT (*PutIndex)(PIActionReference, std::uint32_t desiredClass, std::uint32_t index);
    GenericProc PutIdentifier, PutOffset;
    SPErrT (*PutEnumerated)(PIActionReference, std::uint32_t desiredClass, std::uint32_t type, std::uint32_t value);
    SPErrT (*PutProperty)(PIActionReference, std::uint32_t desiredClass, std::uint32_t key);
    GenericProc PutClass, GetNameLength, GetName, GetIndex, GetIdentifier, GetOffset, GetEnumerated, GetProperty,
        GetContainer, PutNameZString, GetNameZString;
};
// Only the total of 21 is checked, so the order within the GenericProc lists needs care by hand.
static_assert(sizeof(PSActionReferenceProcs) == 21 * sizeof(void*));

struct PSActionControlProcs {
    SPErrT (*Play)(PIActionDescriptor* result, std::uint32_t event, PIActionDescriptor descriptor,
                   std::int32_t options);
    SPErrT (*Get)(PIActionDescriptor* result, PIActionReference reference);
    SPErrT (*StringIDToTypeID)(const char* stringID, std::uint32_t* typeID);
    GenericProc TypeIDToStringID, AddNotify, RemoveNotify;
    // The callback gets only a void pointer, so its state travels through procData and must match
    // the type that proc casts it to.
    SPErrT (*SuspendHistory)(PIActionReference reference, SPErrT (*proc)(void*), void* procData,
                             ASZString operationName);
    GenericProc MakeStringAlias;
    GenericProc minusOne[7];
};
// Eight named slots and seven in minusOne make 15; naming one more slot means shortening the array
// by one.
static_assert(sizeof(PSActionControlProcs) == 15 * sizeof(void*));

const PSActionDescriptorProcs* actionDescriptorSuite();
const PSActionReferenceProcs* actionReferenceSuite();
const PSActionControlProcs* actionControlSuite();

} // namespace Veltrin::Glue
