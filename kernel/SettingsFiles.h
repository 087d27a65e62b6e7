#pragma once
// The product's settings stores, opened so that no settings file in the way
// that is no regular file is read: a FIFO would block the read for ever, a
// device or folder reads as nonsense. Such a file is taken as missing.
#include <QSettings>
#include <QString>
#include <QStringList>

#include <memory>

namespace Veltrin {

// A settings store whose saves never wait long for its file's lock (Qt's
// "<file>.lock"): a lock that is no regular file (a folder would make Qt
// loop for ever, a FIFO block its open) is never opened, and one held by
// another process or host is waited for a moment only. Then the save is put
// off, told in the log; the values stay in memory for the next sync. Qt's
// own deferred save goes through sync() as well.
class SettingsFile : public QSettings {
public:
    using QSettings::QSettings;
    // Saves when the lock allows it; false when the save was put off.
    bool sync();
    // Whether values set are not yet in the file (the last save was put off).
    bool savePutOff() const { return m_putOff; }

protected:
    bool event(QEvent* event) override;

private:
    bool lockAllowsSave();

    // A lock once found held is not waited for again: each save tries once.
    bool m_lockWasHeld = false;
    bool m_putOff = false;
};

// The store of the scope as QSettings(NativeFormat, scope, organisation,
// productName) reads it: the user's with the system's as fall-back, or the
// system's alone. When a file it would read is no regular file, only the
// user's own file is read (a regular one, or none yet), or no file at all for
// the system scope or when that one is in the way: the defaults hold, nothing
// is written. The files in the way are added to unread, or told in the log
// when unread is null.
std::unique_ptr<SettingsFile> openSettingsStore(QSettings::Scope scope, const QString& productName,
                                                QStringList* unread = nullptr);

// The log line for a settings file in the way.
void logUnreadSettingsFile(const QString& file);

} // namespace Veltrin
