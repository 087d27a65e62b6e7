#pragma once
// A private HOME and XDG tree for kernel tests. The first use in a process
// creates it (or takes the one a parent test process made, so death-test
// children see the same files) and points HOME and the XDG variables at it.
// The process that made it removes it at exit.
#include <QSettings>
#include <QString>
#include <ostream>

// Readable QString values in test failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace VeltrinTest {

// Root of the sandbox; HOME is <root>/home.
QString sandboxRoot();
QString sandboxHome();

// Points QSettings' user and system scopes into the sandbox.
void pointSettingsAtSandbox();

// Points QSettings' user scope at folder. Qt takes that folder from
// XDG_CONFIG_HOME once per process, so a test that moves XDG_CONFIG_HOME
// moves the settings with this; otherwise every later store writes into the
// first folder, after its test removed it.
inline void pointUserSettingsAt(const QString& folder)
{
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, folder);
}

// Writes a text file, creating its folders.
void writeTextFile(const QString& path, const QByteArray& content);
QByteArray readTextFile(const QString& path);

} // namespace VeltrinTest
