#pragma once
// The host callback procedures and suite tables that the local filter record
// hands to the filter. Most are round trips over the message pad.
#include <cstdint>
#include <string>

#include "glue/HostFilterTypes.h"

namespace Veltrin::Glue {

Boolean glueTestAbort();
void glueProgress(std::int32_t done, std::int32_t total);
void glueHostProc(std::int16_t selector, std::intptr_t* data);
OSErr glueColorServices(ColorServicesInfo* info);
void glueProcessEvent(void* event);
OSErr glueDisplayPixels(const void* source, const VRect* srcRect, std::int32_t dstRow, std::int32_t dstCol,
                        void* platformContext);
OSErr glueAdvanceState();

BufferProcs* bufferSuite();
HandleProcs* handleSuite();
ResourceProcs* resourceSuite();
PropertyProcs* propertySuite();
ImageServicesProcs* imageServicesSuite();
ChannelPortProcs* channelPortSuite();
SPBasicSuite* basicSuite();
ReadDescriptorProcs* readDescriptorSuite();
WriteDescriptorProcs* writeDescriptorSuite();

// The local text handle's contents (created on demand, dropped with the
// parameter trees).
std::string* currentText(bool create);
void dropCurrentText();

// Number of master handles locked at the moment (for diagnostics and tests).
std::size_t lockedHandleCount();
// Forgets every locked handle without writing it back (a harness that
// restarts the exchange in one process).
void dropLockedHandles();

} // namespace Veltrin::Glue
