#pragma once
// Blocks the signals of a set of objects for the scope's lifetime.
#include <QList>
#include <QObject>
#include <QPointer>
#include <initializer_list>

namespace Veltrin {

class SignalBlocker {
public:
    SignalBlocker(std::initializer_list<QObject*> objects);
    explicit SignalBlocker(QObject* object);
    ~SignalBlocker();
    SignalBlocker(const SignalBlocker&) = delete;
    SignalBlocker& operator=(const SignalBlocker&) = delete;

private:
    void add(QObject* object);
    QList<QPointer<QObject>> m_blocked; // only objects that this blocker switched off
};

} // namespace Veltrin
