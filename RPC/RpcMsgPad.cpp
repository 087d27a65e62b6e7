/*
 * Gives message codes a readable name and derives the two semaphore names from the path of the
 * pad. The two functions share no state and touch neither the pad nor the system, so they may be
 * called at any time and from any thread. The semaphore names feed open_semaphore_signals, which
 * opens existing semaphores and therefore depends on the exact spelling produced here.
 */
#include "RPC/RpcMsgPad.h"

namespace Veltrin::RPC {

// Maps a code to the spelling of its constant, for text meant to be read. The result points to a
// string literal: it stays valid for the life of the process, must not be freed, and is never
// null, so it can go straight to a "%s". An unlisted code is no error and yields "?", so the
// result cannot tell two unknown codes apart; print the number beside it where that matters.
const char* message_code_name(std::int32_t code)
{
    // The switch runs over a plain integer, not an enum type, so the compiler does not warn about
    // a code without a case. Whoever adds a message code must add its line here, or it shows up as
    // "?". Two constants with the same value would not compile, which keeps every listed code
    // distinct.
    switch (code) {
    // Each string repeats its constant by hand and nothing compares the two, so a renamed constant
    // needs its string changed as well. The M2S_ codes come first and the S2M_ codes after them;
    // the order of cases has no effect on the result.
    case M2S_Init: return "M2S_Init";
    case M2S_Stop: return "M2S_Stop";
    case M2S_About: return "M2S_About";
    case M2S_Parameters: return "M2S_Parameters";
    case M2S_Prepare: return "M2S_Prepare";
    case M2S_Start: return "M2S_Start";
    case M2S_Continue: return "M2S_Continue";
    case M2S_Finish: return "M2S_Finish";
    case M2S_Void: return "M2S_Void";
    case M2S_Boolean: return "M2S_Boolean";
    case M2S_Int32: return "M2S_Int32";
    case M2S_Handle: return "M2S_Handle";
    case M2S_DataStream: return "M2S_DataStream";
    case M2S_ClearToSend: return "M2S_ClearToSend";
    case M2S_ColorServicesReply: return "M2S_ColorServicesReply";
    case M2S_PropertyReply: return "M2S_PropertyReply";
    case M2S_Automation: return "M2S_Automation";
    case M2S_AcquireOrReleaseSuiteReply: return "M2S_AcquireOrReleaseSuiteReply";
    // From here on, reply names repeat the request's name with "Reply" added, which helps in
    // matching log lines: M2S_ActionDescriptorProcs_MakeReply goes with
    // S2M_ActionDescriptorProcs_Make further down.
    case M2S_ActionDescriptorProcs_MakeReply: return "M2S_ActionDescriptorProcs_MakeReply";
    case M2S_ActionDescriptorProcs_FreeReply: return "M2S_ActionDescriptorProcs_FreeReply";
    case M2S_ActionDescriptorProcs_HasKeyReply: return "M2S_ActionDescriptorProcs_HasKeyReply";
    case M2S_ActionDescriptorProcs_PutIntegerReply: return "M2S_ActionDescriptorProcs_PutIntegerReply";
    case M2S_ActionDescriptorProcs_PutDoubleReply: return "M2S_ActionDescriptorProcs_PutDoubleReply";
    case M2S_ActionDescriptorProcs_PutUnitDoubleReply: return "M2S_ActionDescriptorProcs_PutUnitDoubleReply";
    case M2S_ActionDescriptorProcs_PutEnumeratedReply: return "M2S_ActionDescriptorProcs_PutEnumeratedReply";
    case M2S_ActionDescriptorProcs_GetIntegerReply: return "M2S_ActionDescriptorProcs_GetIntegerReply";
    case M2S_ActionDescriptorProcs_GetDoubleReply: return "M2S_ActionDescriptorProcs_GetDoubleReply";
    case M2S_ActionDescriptorProcs_GetStringLengthReply: return "M2S_ActionDescriptorProcs_GetStringLengthReply";
    case M2S_ActionDescriptorProcs_GetStringReply: return "M2S_ActionDescriptorProcs_GetStringReply";
    case M2S_ActionDescriptorProcs_GetEnumeratedReply: return "M2S_ActionDescriptorProcs_GetEnumeratedReply";
    case M2S_ActionDescriptorProcs_GetZStringReply: return "M2S_ActionDescriptorProcs_GetZStringReply";
    case M2S_UIHooksSuite_GetPluginNameReply: return "M2S_UIHooksSuite_GetPluginNameReply";
    case M2S_ASZStringSuite_ReleaseReply: return "M2S_ASZStringSuite_ReleaseReply";
    case M2S_ActionReferenceProcs_MakeReply: return "M2S_ActionReferenceProcs_MakeReply";
    case M2S_ActionReferenceProcs_FreeReply: return "M2S_ActionReferenceProcs_FreeReply";
    case M2S_ActionReferenceProcs_PutIndexReply: return "M2S_ActionReferenceProcs_PutIndexReply";
    case M2S_ActionReferenceProcs_PutPropertyReply: return "M2S_ActionReferenceProcs_PutPropertyReply";
    case M2S_ActionReferenceProcs_PutEnumeratedReply: return "M2S_ActionReferenceProcs_PutEnumeratedReply";
    case M2S_ActionControlProcs_PlayReply: return "M2S_ActionControlProcs_PlayReply";
    case M2S_ActionControlProcs_GetReply: return "M2S_ActionControlProcs_GetReply";
    case M2S_ActionControlProcs_StringIDToTypeIDReply: return "M2S_ActionControlProcs_StringIDToTypeIDReply";
    case M2S_ActionControlProcs_SuspendHistoryReply: return "M2S_ActionControlProcs_SuspendHistoryReply";
    // Breaks the "Reply" pattern: its counterpart by name is
    // S2M_ActionControlProcs_SuspendHistoryCallbackDone, while the plain SuspendHistory request
    // has its own Reply just above.
    case M2S_ActionControlProcs_SuspendHistoryCallback: return "M2S_ActionControlProcs_SuspendHistoryCallback";
    case M2S_ActionDescriptorProcs_PutStringReply: return "M2S_ActionDescriptorProcs_PutStringReply";
    case M2S_ActionDescriptorProcs_PutBooleanReply: return "M2S_ActionDescriptorProcs_PutBooleanReply";
    case M2S_AlienCall: return "M2S_AlienCall";
    case S2M_Inited: return "S2M_Inited";
    case S2M_Return: return "S2M_Return";
    case S2M_ProgressProc: return "S2M_ProgressProc";
    case S2M_AbortProc: return "S2M_AbortProc";
    case S2M_NewPIHandle: return "S2M_NewPIHandle";
    case S2M_DisposePIHandle: return "S2M_DisposePIHandle";
    case S2M_DisposeRegularPIHandle: return "S2M_DisposeRegularPIHandle";
    case S2M_GetPIHandleSize: return "S2M_GetPIHandleSize";
    case S2M_SetPIHandleSize: return "S2M_SetPIHandleSize";
    case S2M_LockPIHandle: return "S2M_LockPIHandle";
    case S2M_ClearToSend: return "S2M_ClearToSend";
    case S2M_UnlockPIHandle: return "S2M_UnlockPIHandle";
    case S2M_DataStream: return "S2M_DataStream";
    case S2M_ColorServices: return "S2M_ColorServices";
    // The M2S_ half has no name containing "ResourceProcs", so searching a log for that word finds
    // only the requests.
    case S2M_ResourceProcs_Count: return "S2M_ResourceProcs_Count";
    case S2M_ResourceProcs_Get: return "S2M_ResourceProcs_Get";
    case S2M_ResourceProcs_Delete: return "S2M_ResourceProcs_Delete";
    case S2M_ResourceProcs_Add: return "S2M_ResourceProcs_Add";
    case S2M_PropertyProcs_Get: return "S2M_PropertyProcs_Get";
    case S2M_PropertyProcs_Set: return "S2M_PropertyProcs_Set";
    case S2M_GetRectData: return "S2M_GetRectData";
    case S2M_SetRectData: return "S2M_SetRectData";
    case S2M_AutomationReturn: return "S2M_AutomationReturn";
    case S2M_AcquireOrReleaseSuite: return "S2M_AcquireOrReleaseSuite";
    case S2M_ActionDescriptorProcs_Make: return "S2M_ActionDescriptorProcs_Make";
    case S2M_ActionDescriptorProcs_Free: return "S2M_ActionDescriptorProcs_Free";
    case S2M_ActionDescriptorProcs_HasKey: return "S2M_ActionDescriptorProcs_HasKey";
    case S2M_ActionDescriptorProcs_PutInteger: return "S2M_ActionDescriptorProcs_PutInteger";
    case S2M_ActionDescriptorProcs_PutDouble: return "S2M_ActionDescriptorProcs_PutDouble";
    case S2M_ActionDescriptorProcs_PutUnitDouble: return "S2M_ActionDescriptorProcs_PutUnitDouble";
    case S2M_ActionDescriptorProcs_PutEnumerated: return "S2M_ActionDescriptorProcs_PutEnumerated";
    case S2M_ActionDescriptorProcs_GetInteger: return "S2M_ActionDescriptorProcs_GetInteger";
    case S2M_ActionDescriptorProcs_GetDouble: return "S2M_ActionDescriptorProcs_GetDouble";
    case S2M_ActionDescriptorProcs_GetStringLength: return "S2M_ActionDescriptorProcs_GetStringLength";
    case S2M_ActionDescriptorProcs_GetString: return "S2M_ActionDescriptorProcs_GetString";
    case S2M_ActionDescriptorProcs_GetEnumerated: return "S2M_ActionDescriptorProcs_GetEnumerated";
    case S2M_ActionDescriptorProcs_GetZString: return "S2M_ActionDescriptorProcs_GetZString";
    case S2M_ActionDescriptorProcs_PutString: return "S2M_ActionDescriptorProcs_PutString";
    case S2M_UIHooksSuite_GetPluginName: return "S2M_UIHooksSuite_GetPluginName";
    case S2M_ASZStringSuite_Release: return "S2M_ASZStringSuite_Release";
    case S2M_ActionReferenceProcs_Make: return "S2M_ActionReferenceProcs_Make";
    case S2M_ActionReferenceProcs_Free: return "S2M_ActionReferenceProcs_Free";
    case S2M_ActionReferenceProcs_PutIndex: return "S2M_ActionReferenceProcs_PutIndex";
    case S2M_ActionReferenceProcs_PutProperty: return "S2M_ActionReferenceProcs_PutProperty";
    case S2M_ActionReferenceProcs_PutEnumerated: return "S2M_ActionReferenceProcs_PutEnumerated";
    case S2M_ActionControlProcs_Play: return "S2M_ActionControlProcs_Play";
    case S2M_ActionControlProcs_Get: return "S2M_ActionControlProcs_Get";
    case S2M_ActionControlProcs_StringIDToTypeID: return "S2M_ActionControlProcs_StringIDToTypeID";
    case S2M_ActionControlProcs_SuspendHistory: return "S2M_ActionControlProcs_SuspendHistory";
    case S2M_ActionControlProcs_SuspendHistoryCallbackDone:
        return "S2M_ActionControlProcs_SuspendHistoryCallbackDone";
    case S2M_ParametersFromHost: return "S2M_ParametersFromHost";
    case S2M_ParametersToHost: return "S2M_ParametersToHost";
    case S2M_ActionDescriptorProcs_PutBoolean: return "S2M_ActionDescriptorProcs_PutBoolean";
    // Also keeps the function from running off its end without a value, as there is no return
    // after the switch.
    default: return "?";
    }
}

// Only the file name of the pad goes into the result, so "/tmp/pad7" gives "/pad7_m" and
// "/pad7_s". Pads used at the same time need different file names, since equal names in two
// folders lead to the same pair of semaphores.
SemaphoreNames semaphore_names(const std::string& padPath)
{
    std::string name = padPath;
    // A POSIX semaphore name is one leading slash and no further ones, so the folders have to go.
    // A path without a slash is kept whole.
    if (auto p = name.rfind('/'); p != std::string::npos)
        name.erase(0, p + 1);
    // Runs on what the first cut left, so together they keep the part after the last separator of
    // either kind: "C:\tmp\pad7" and "C:/tmp\pad7" both end as "pad7".
    if (auto p = name.rfind('\\'); p != std::string::npos)
        name.erase(0, p + 1);
    // The braces fill SemaphoreNames by position, so reordering its members would silently swap
    // the two names. The suffixes must match those used by whoever creates the semaphores, or
    // sem_open finds nothing.
    return {"/" + name + "_m", "/" + name + "_s"};
}

} // namespace Veltrin::RPC
