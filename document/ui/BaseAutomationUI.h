#pragma once
// Base of the property panels: turns an object's parameters into a named
// command for an automation receiver.
#include <QWidget>

namespace Veltrin {
class SettingsGroupRO;
} // namespace Veltrin

namespace Veltrin::Document {

class Scriptable;
class WorkSpace;

class BaseAutomationUI : public QWidget {
    Q_OBJECT
public:
    explicit BaseAutomationUI(QWidget* parent = nullptr);

    // Off after construction; nothing in the program turns it on, so panels
    // that record commands emit WriteCommand themselves.
    bool IsRecording() const { return recording_; }
    void SetRecording(bool on) { recording_ = on; }

signals:
    // Receivers run synchronously and copy what they keep: the parameters
    // live only for the duration of the emission.
    void WriteCommand(const char* command, Veltrin::Document::WorkSpace* workspace, Veltrin::SettingsGroupRO* params);
    void WriteCommand(const char* command, Veltrin::Document::WorkSpace* workspace);

public slots:
    // Saves the owner's parameters under the command's name and emits them.
    void SendCommand(const Veltrin::Document::Scriptable* owner, const char* command,
                     Veltrin::Document::WorkSpace* workspace);

private:
    bool recording_ = false;
};

} // namespace Veltrin::Document
