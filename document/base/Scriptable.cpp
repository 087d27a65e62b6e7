#include "document/base/Scriptable.h"

namespace Veltrin::Document {

Scriptable::Scriptable(const Scriptable& other) : QObject(other.parent()), RefCounted<MultiThreadedLocks>(), Tagged()
{
    setObjectName(other.objectName());
}

BaseAutomationUI* Scriptable::CreatePropertyUI(Layer*) { return nullptr; }

void Scriptable::Save(SettingsGroupRW&) const {}

void Scriptable::Load(const SettingsGroupRO&) {}

} // namespace Veltrin::Document
