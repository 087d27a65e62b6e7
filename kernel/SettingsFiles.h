#pragma once
// The product's settings stores, opened so that no settings file in the way
// that is no regular file is read: a FIFO would block the read for ever, a
// device or folder reads as nonsense. Such a file is taken as missing.
#include <QSettings>
#include <QString>
#include <QStringList>

#include <memory>

namespace Veltrin {

// The store of the scope as QSettings(NativeFormat, scope, organisation,
// productName) reads it: the user's with the system's as fall-back, or the
// system's alone. When a file it would read is no regular file, only the
// user's own file is read (a regular one, or none yet), or no file at all for
// the system scope or when that one is in the way: the defaults hold, nothing
// is written. The files in the way are added to unread, or told in the log
// when unread is null.
std::unique_ptr<QSettings> openSettingsStore(QSettings::Scope scope, const QString& productName,
                                             QStringList* unread = nullptr);

// The log line for a settings file in the way.
void logUnreadSettingsFile(const QString& file);

} // namespace Veltrin
