#pragma once
// Base of every document object: a Qt object that is also reference counted
// and tagged. Document objects are shared between snapshots and never changed
// while shared; SharedPtr::Detach clones them through Clone().
#include "datastorage/RefCounted.h"

#include <QObject>

namespace Veltrin {
class SettingsGroupRO;
class SettingsGroupRW;
} // namespace Veltrin

namespace Veltrin::Document {

class BaseAutomationUI;
class Layer;

class Scriptable : public QObject, public RefCounted<MultiThreadedLocks>, public Tagged {
    Q_OBJECT
public:
    Scriptable() = default;
    // Count 0, a new tag, the source's parent and object name.
    Scriptable(const Scriptable& other);
    Scriptable& operator=(const Scriptable&) = delete;

    // A heap copy made with the class's copy constructor.
    virtual Scriptable* Clone() const = 0;
    // The property panel for the layer whose properties it edits (owned by
    // the caller); none by default.
    virtual BaseAutomationUI* CreatePropertyUI(Layer* layer);
    // Parameters go into a subgroup of the object's own.
    virtual void Save(SettingsGroupRW& group) const;
    virtual void Load(const SettingsGroupRO& group);
};

// Shared pointer of a document object class: detaching clones with Clone().
template <class T>
using ScriptablePtr = SharedPtr<T, CloneViaVirtualClone<T>>;

} // namespace Veltrin::Document
