/*
 * Saves an object's parameters into a map on the stack and emits a pointer to it, only while
 * recording is on; a null owner sends an empty group.
 */
#include "document/ui/BaseAutomationUI.h"

#include "document/base/Scriptable.h"
#include "kernel/Settings.h"
#include "kernel/SettingsViews.h"

namespace Veltrin::Document {

BaseAutomationUI::BaseAutomationUI(QWidget* parent) : QWidget(parent) {}

void BaseAutomationUI::SendCommand(const Scriptable* owner, const char* command, WorkSpace* workspace)
{
    if (!recording_)
        return;
    SettingsMap store;
    SettingsGroupRW view(&store, command ? QString::fromLatin1(command) : QString());
    if (owner)
        owner->Save(view);
    emit WriteCommand(command, workspace, &view);
}

} // namespace Veltrin::Document
