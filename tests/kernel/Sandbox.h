#pragma once
// A private HOME and XDG tree for kernel tests. The first use in a process
// creates it (or takes the one a parent test process made, so death-test
// children see the same files) and points HOME and the XDG variables at it.
// The process that made it removes it at exit.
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

// Writes a text file, creating its folders.
void writeTextFile(const QString& path, const QByteArray& content);
QByteArray readTextFile(const QString& path);

}  // namespace VeltrinTest
