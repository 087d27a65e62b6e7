// The process's options and the direct-launch message.
#include "Sandbox.h"
#include "gui/ApplicationDialogs.h"
#include "kernel/CommandLine.h"
#include "kernel/ProductIdentity.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Veltrin;

namespace {

// Drives parseCommandLine() with an argc/argv pair it may rewrite, then compares the return value,
// the new count, the pointer order and the captured standard output. The holder owns the strings
// plus a pointer array over them, so the parser can shuffle pointers while order() still reads
// back the full list. The last test shows the direct-launch message twice and checks that no
// application object outlives the first call.
struct Args {
    explicit Args(std::vector<std::string> a) : texts(std::move(a))
    {
        // The pointers lead into the strings of texts, so texts must not change after this loop,
        // and a copied Args would still point at the first one's strings.
        for (auto& t : texts)
            ptrs.push_back(t.data());
        argc = int(ptrs.size());
        argv = ptrs.data();
    }
    std::vector<std::string> order() const
    {
        std::vector<std::string> out;
        // Walks ptrs and not argc, so arguments moved behind the lowered count still show up: for
        // "--console a b c" argc is 4, yet five texts come back.
        for (char* p : ptrs)
            out.emplace_back(p);
        return out;
    }
    std::vector<std::string> texts;
    std::vector<char*> ptrs;
    int argc;
    char** argv;
};

} // namespace

TEST(CommandLine, ArgumentReorderTable)
{
    struct Case {
        std::vector<std::string> args;
        bool handled;
        int argc;
        std::vector<std::string> order;
        std::string printed;
    };
    const std::string version = productBuildVersion().toStdString() + "\n";
    // A recognised option moves to the end and leaves argc, but just once: a second --console
    // still counts. With --qt and --version together, the version is printed and --qt stays
    // counted. Matching is case-sensitive, and element 0 is not read as an option.
    const std::vector<Case> cases = {
        {{"prog"}, false, 1, {"prog"}, ""},
        {{"prog", "--console"}, false, 1, {"prog", "--console"}, ""},
        {{"prog", "--console", "a", "b", "c"}, false, 4, {"prog", "a", "b", "c", "--console"}, ""},
        {{"prog", "--console", "--console"}, false, 2, {"prog", "--console", "--console"}, ""},
        {{"prog", "--console", "--version"}, true, 1, {"prog", "--version", "--console"}, version},
        {{"prog", "--qt", "--version"}, true, 2, {"prog", "--qt", "--version"}, version},
        {{"prog", "--version", "b", "c"}, true, 3, {"prog", "b", "c", "--version"}, version},
        {{"--version", "x"}, false, 2, {"--version", "x"}, ""},
        {{"prog", "--Version"}, false, 2, {"prog", "--Version"}, ""},
    };
    for (const Case& c : cases) {
        Args a(c.args);
        testing::internal::CaptureStdout();
        const bool handled = parseCommandLine(a.argc, a.argv);
        const std::string out = testing::internal::GetCapturedStdout();
        // 1 % size names the first real argument, or element 0 when the program name stands alone
        // (1 % 1 = 0).
        EXPECT_EQ(handled, c.handled) << c.args[1 % c.args.size()];
        EXPECT_EQ(a.argc, c.argc);
        EXPECT_EQ(a.order(), c.order);
        EXPECT_EQ(out, c.printed);
    }
}

TEST(CommandLine, LocationsAndQtPaths)
{
    Args a({"prog", "x", "--locations"});
    testing::internal::CaptureStdout();
    EXPECT_TRUE(parseCommandLine(a.argc, a.argv));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("k = 0, n = InstalledData\nDir::InstalledData = ", 0), 0u) << out;
    EXPECT_NE(out.find("k = 4, n = Log\nDir::Log = [\n  "), std::string::npos);
    EXPECT_EQ(out.find("n = Reserved"), std::string::npos);
    EXPECT_NE(out.find("k = 22, n = UserDownloads\n"), std::string::npos);

    Args q({"prog", "--qt"});
    testing::internal::CaptureStdout();
    EXPECT_TRUE(parseCommandLine(q.argc, q.argv));
    const std::string qt = testing::internal::GetCapturedStdout();
    EXPECT_EQ(qt.rfind("QLibraryInfo paths:\nPrefixPath => ", 0), 0u);
    EXPECT_NE(qt.find("\nSettingsPath => "), std::string::npos);
    EXPECT_EQ(std::count(qt.begin(), qt.end(), '\n'), 16);
}

TEST(CommandLine, DirectLaunchMessageIsDismissedUnattended)
{
    // A fatal check: without this variable the test ends before a message is shown.
    ASSERT_EQ(qgetenv("VELTRIN_UNATTENDED"), "1");
    std::string prog = "lumidor";
    char* argv[] = {prog.data(), nullptr};
    showDirectLaunchMessage(1, argv);
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
    showDirectLaunchMessage(1, argv); // again: a fresh application each time
}
