#pragma once
// The process-wide local filter record, rebuilt from the master's 600-byte
// record message for every selector, and the change record that goes back.
#include <cstdint>

#include "RPC/RpcMessages.h"
#include "glue/HostFilterTypes.h"

namespace Veltrin::Glue {

// Local pseudo-handles: the text handle and the two parameter-list handles.
constexpr std::uintptr_t LocalTextHandle = 0x44000000;
constexpr std::uintptr_t SPD_ReadedList = 0x44448888;
constexpr std::uintptr_t SPD_WrittenList = 0x44888888;

// Beyond this many pixels a document needs the 32-bit fields.
constexpr std::int32_t BigDocumentLimit = 30000;

FilterRecord* filterRecord();
std::intptr_t& selectorData();
std::int16_t& selectorResult();

// The master's descriptor handle as last received (0: none).
std::uint64_t masterDescriptorHandle();
void setMasterDescriptorHandle(std::uint64_t handle);

void initFilterRecord(const RPC::FilterRecordMsg& msg);
void initAboutRecord(AboutRecord& record);
void collectFRChanges(RPC::ChangeRecordMsg& changes);

// Rectangles of the local record in 32 bits, whichever fields hold them.
VRect filterRect32();
VRect inRect32();
VRect outRect32();
VRect maskRect32();
VPoint imageSize32();

// Empties the in, out and mask rectangles the filter asks for, in the 32-bit
// fields of a big document too: the host takes empty rectangles as the end
// of the run, and the change record of a big document reads the 32-bit ones.
void emptyAskedRects(FilterRecord& r);

} // namespace Veltrin::Glue
