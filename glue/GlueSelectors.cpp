/*
 * Answers a command by loading its message from the broker, calling the active entry point or the
 * automation handler, and sending back the outcome. Selector calls work on the shared filter
 * record, data word and result, while About and automation use local records. A host failure
 * deferred during an entry-point call is rethrown before the reply, so in that case no S2M_Return
 * is sent from here.
 */
#include "glue/GlueSelectors.h"

#include "RPC/RpcLog.h"
#include "RPC/RpcMessages.h"
#include "RPC/RpcSlaveBroker.h"
#include "glue/GlueEntryTable.h"
#include "glue/HostGuards.h"
#include "glue/HostSuites.h"
#include "glue/LocalFilterRecord.h"
#include "glue/ParameterTreeTransport.h"
#include "glue/RectExchange.h"

#include <cstring>
#include <stdexcept>

namespace Veltrin::Glue {

using namespace RPC;

namespace {

std::int32_t defaultAutomation(const char*, const char*, PSActionsPlugInMessage*) { return 0; }

AutomationHandler& automationHandler()
{
    static AutomationHandler h = defaultAutomation;
    return h;
}

// Throws when no entry point is active, so the handlers can call the result without a null test.
EntryPoint entry()
{
    const EntryPoint e = activeEntryPoint();
    if (!e)
        throw std::logic_error("No entry point selected");
    return e;
}

} // namespace

// Null restores the default, so glueProcessAutomation() can call the handler untested.
void setAutomationHandler(AutomationHandler handler) { automationHandler() = handler ? handler : defaultAutomation; }

void glueProcessAbout()
{
    AboutRecord about;
    initAboutRecord(about);
    AboutMsg msg;
    RpcSlaveBroker::load(msg);
    about.plugInRef = reinterpret_cast<void*>(std::uintptr_t(msg.plugInRef));
    // Local copies: the entry point writes through their addresses, and the reply is filled from
    // them afterwards.
    std::intptr_t data = std::intptr_t(msg.data);
    std::int16_t result = msg.result;
    entry()(filterSelectorAbout, &about, &data, &result);
    rethrowDeferredHostFailure();
    AboutReturnMsg reply;
    reply.data = data;
    reply.result = result;
    RpcSlaveBroker::send_record(S2M_Return, reply);
}

// The order is fixed: load data for Continue, call the filter, rethrow deferred failures, save the
// output, send the parameter tree, then reply.
void glueProcessSelector(std::int16_t selector)
{
    rpc_log("glueProcessSelector( %d )\n", selector);
    FilterRecordMsg msg;
    RpcSlaveBroker::load(msg);
    initFilterRecord(msg);
    if (selector == filterSelectorContinue) {
        rpc_log("... sync (load) data\n");
        syncRectsLoad();
    }
    rpc_log("calling active_entrypoint ...\n");
    entry()(selector, filterRecord(), &selectorData(), &selectorResult());
    // A guard that could not unlock or release at the end of its scope kept
    // its failure for here: the exchange ends with it.
    rethrowDeferredHostFailure();
    rpc_log("... return from active_entrypoint\n");
    // An error from the filter itself is kept: with result 0 a failed save reports paramErr (-50),
    // with result 5 the reply still carries 5.
    if (selector == filterSelectorStart || selector == filterSelectorContinue) {
        rpc_log("... sync (save) data\n");
        if (!saveOutRectData(true)) {
            rpc_alert("syncRectSave failed");
            // The host must not take an output that never arrived for a success.
            if (selectorResult() == 0)
                selectorResult() = paramErr;
        }
    }
    // A written tree goes out ahead of S2M_Return. The trees are dropped whether or not one was
    // written.
    if (selector == filterSelectorStart) {
        if (hasWrittenParameterTree())
            sendParameterTree();
        dropParameterTrees();
    }
    ChangeRecordMsg reply;
    collectFRChanges(reply);
    // Set after collectFRChanges() so that these values stand in the reply, whatever it stored at
    // the same offsets.
    reply.set<std::uint32_t>(0, 392);
    reply.set<std::int64_t>(8, selectorData());
    reply.set<std::int16_t>(16, selectorResult());
    rpc_log("glueProcessSelector(%d), reply.result = %d reply.data = %d\n", selector, selectorResult(),
            int(selectorData()));
    RpcSlaveBroker::send_record(S2M_Return, reply);
}

void glueProcessAutomation()
{
    rpc_log("glueProcessAutmation\n");
    AutomationMsg msg;
    RpcSlaveBroker::load(msg);
    // A mismatch is reported but does not stop the call.
    if (RpcSlaveBroker::message_code() != M2S_Automation)
        rpc_alert("***glueProcessAutomation: wrong message(%d)***\n", RpcSlaveBroker::message_code());
    // The names come from the master: make sure they end inside their fields.
    msg.callerName[sizeof msg.callerName - 1] = 0;
    msg.selectorName[sizeof msg.selectorName - 1] = 0;

    PIActionParameters params{msg.playInfo, msg.recordInfo,
                              reinterpret_cast<PIDescriptorHandle>(std::uintptr_t(msg.descriptor))};
    // params lives in this stack frame: the handler may change it during the call but must not
    // keep the pointer.
    PSActionsPlugInMessage plugIn{0x5350436B, reinterpret_cast<void*>(std::uintptr_t(msg.self)),
                                  reinterpret_cast<void*>(std::uintptr_t(msg.globals)), basicSuite(),
                                  msg.hasActionParams ? &params : nullptr};
    rpc_log("glueProcessAutomation:\n\t self:    %p (0x%lX)\n\t gloabls: %p (0x%lX)\n", plugIn.self,
            static_cast<unsigned long>(msg.self), plugIn.globals, static_cast<unsigned long>(msg.globals));
    const std::int32_t result = automationHandler()(msg.callerName, msg.selectorName, &plugIn);

    AutomationReturnMsg reply;
    // Tested after the call, so the handler's edits to params travel back, and a handler that
    // clears actionParameters holds them back.
    if (plugIn.actionParameters) {
        reply.descriptor = std::int64_t(reinterpret_cast<std::uintptr_t>(params.descriptor));
        reply.hasActionParams = 1;
        reply.recordInfo = params.recordInfo;
    }
    reply.result = result;
    RpcSlaveBroker::send_record(S2M_AutomationReturn, reply);
}

} // namespace Veltrin::Glue
