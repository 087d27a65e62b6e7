/*
 * Answers three information switches on standard output and finds the translated variant of a
 * resource file. parseCommandLine removes what it handles from the caller's argc and argv through
 * find and consume, prints the matching text, and returns true if it printed something. The text
 * builders return lists of lines, and printLines alone writes them. localizedResourcePath stands
 * apart and only looks at the file system.
 */
#include "kernel/CommandLine.h"

#include "kernel/Locations.h"
#include "kernel/ProductIdentity.h"
#include "kernel/VeltrinApplication.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStringList>
#include <cstdio>
#include <cstring>
#include <fmt/format.h>

namespace Veltrin {

namespace {

// Moves argv[index] to the last place and lowers argc.
void consume(int& argc, char** argv, int index)
{
    // The index must be below argc. The pointer is kept rather than dropped: with argc 4 and index
    // 1, {a, b, c, d} becomes {a, c, d, b} and argc 3.
    char* taken = argv[index];
    for (int i = index; i + 1 < argc; ++i)
        argv[i] = argv[i + 1];
    argv[argc - 1] = taken;
    --argc;
}

// Matches whole arguments, case included, and returns the first hit or -1. The search skips
// argv[0], the program's name, so a hit is at least 1.
int find(int argc, char** argv, const char* option)
{
    for (int i = 1; i < argc; ++i)
        if (argv[i] && std::strcmp(argv[i], option) == 0)
            return i;
    return -1;
}

void printLines(const QStringList& lines)
{
    for (const QString& line : lines)
        std::puts(line.toUtf8().constData());
    // stdout is buffered when it goes to a pipe or a file; the flush hands the text over at once.
    std::fflush(stdout);
}

} // namespace

QStringList locationsText()
{
    QStringList out;
    for (int k = 0; k < Locations::KindCount; ++k) {
        // The skipped kind leaves a gap in the printed k numbers, which remain the enumerator
        // values.
        if (k == Locations::ReservedKind)
            continue;
        const auto kind = Locations::Kind(k);
        const std::string name = Locations::name(kind);
        out << QString::fromStdString(fmt::format("k = {}, n = {}", k, name));
        const std::vector<QString> dirs = Locations::dirs(kind);
        // A single directory fits on one line. None or several become a bracketed block, so an
        // empty list shows as an opening line followed directly by the closing bracket.
        if (dirs.size() == 1) {
            out << QString::fromStdString(fmt::format("Dir::{:s} = {:s}", name, toStdString(dirs.front())));
            continue;
        }
        out << QString::fromStdString(fmt::format("Dir::{:s} = [", name));
        for (const QString& d : dirs)
            out << QString::fromStdString(fmt::format("  {:s}", toStdString(d)));
        out << QStringLiteral("]");
    }
    return out;
}

QStringList qtPathsText()
{
    struct Entry {
        const char* name;
        QLibraryInfo::LibraryLocation location;
    };
    // Each label spells its enumerator, and the output keeps the order of the rows.
    static const Entry entries[] = {
        {"PrefixPath", QLibraryInfo::PrefixPath},
        {"DocumentationPath", QLibraryInfo::DocumentationPath},
        {"HeadersPath", QLibraryInfo::HeadersPath},
        {"LibrariesPath", QLibraryInfo::LibrariesPath},
        {"LibraryExecutablesPath", QLibraryInfo::LibraryExecutablesPath},
        {"BinariesPath", QLibraryInfo::BinariesPath},
        {"PluginsPath", QLibraryInfo::PluginsPath},
        {"ImportsPath", QLibraryInfo::ImportsPath},
        {"Qml2ImportsPath", QLibraryInfo::Qml2ImportsPath},
        {"ArchDataPath", QLibraryInfo::ArchDataPath},
        {"DataPath", QLibraryInfo::DataPath},
        {"TranslationsPath", QLibraryInfo::TranslationsPath},
        {"ExamplesPath", QLibraryInfo::ExamplesPath},
        {"TestsPath", QLibraryInfo::TestsPath},
        {"SettingsPath", QLibraryInfo::SettingsPath},
    };
    QStringList out{QStringLiteral("QLibraryInfo paths:")};
    for (const Entry& e : entries)
        out << QString::fromStdString(
            fmt::format("{:s} => {:s}", e.name, QLibraryInfo::location(e.location).toStdString()));
    return out;
}

bool parseCommandLine(int& argc, char**& argv)
{
    if (argc <= 1)
        return false;
    const int console = find(argc, argv, "--console");
    if (console > 0)
        consume(argc, argv, console);
    // Checked again because --console may have been the only argument.
    if (argc <= 1)
        return false;
    // The order of this list decides, not that of the command line: for "--qt --version" the
    // version is printed and --qt stays in argv.
    for (const char* option : {"--version", "--locations", "--qt"}) {
        const int at = find(argc, argv, option);
        if (at < 0)
            continue;
        consume(argc, argv, at);
        if (std::strcmp(option, "--version") == 0)
            printLines({productBuildVersion()});
        else if (std::strcmp(option, "--locations") == 0)
            printLines(locationsText());
        else
            printLines(qtPathsText());
        return true;
    }
    return false;
}

QString localizedResourcePath(const QString& path)
{
    const QFileInfo info(path);
    // completeBaseName() cuts at the last dot only, so guide.v2.html gives the stem guide.v2 and,
    // for German, guide.v2_de.html.
    const QString stem = info.path() + QLatin1Char('/') + info.completeBaseName();
    VeltrinApplication* app = VeltrinApplication::instance();
    // The language is lowered, so on a case-sensitive file system the files need lower-case codes.
    // Without an application object English is used.
    const QString lang = app ? app->currentLanguage().toLower() : QStringLiteral("en");
    // The three-argument arg() fills all places in one pass, so a %2 inside the path itself is
    // left alone.
    const QString localized = QStringLiteral("%1_%2.%3").arg(stem, lang, info.suffix());
    if (QFile::exists(localized))
        return localized;
    const QString english = QStringLiteral("%1_%2.%3").arg(stem, QStringLiteral("en"), info.suffix());
    if (QFile::exists(english))
        return english;
    // Returned without a check, so the caller may get a path to a file that doesn't exist.
    return path;
}

} // namespace Veltrin
