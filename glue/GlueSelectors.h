#pragma once
// The handlers that turn one master command into one entry-point call and
// one answer.
#include <cstdint>

#include "glue/HostFilterTypes.h"

namespace Veltrin::Glue {

void glueProcessAbout();
void glueProcessSelector(std::int16_t selector);
void glueProcessAutomation();

// The automation interface's plug-in message.
struct PIActionParameters {
    std::int32_t playInfo;
    std::int32_t recordInfo;
    PIDescriptorHandle descriptor;
};
struct SPBasicSuite;
struct PSActionsPlugInMessage {
    std::uint32_t d_checkword; // 'SPCk'
    void* self;
    void* globals;
    SPBasicSuite* basic;
    PIActionParameters* actionParameters;
};
using AutomationHandler = std::int32_t (*)(const char* caller, const char* selector, PSActionsPlugInMessage* message);
// The default returns 0 and changes nothing.
void setAutomationHandler(AutomationHandler handler);

} // namespace Veltrin::Glue
