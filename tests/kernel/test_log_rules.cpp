// Rule parsing, normalising and applying, and the log line format.
#include "kernel/LogRules.h"

#include <QBuffer>
#include <QLoggingCategory>
#include <gtest/gtest.h>

using namespace Veltrin;

namespace {

// Runs the rule pipeline without starting the logger: buildLogRules() turns text into an ordered
// list, which activeLogRulesText() prints and applyLogRules() applies to a logging category. The
// built-in rules come first, followed by environment, common and product text. Because the last
// match decides, the printed order is also the order of precedence, weakest first. Line format and
// file age are tested through plain functions that receive the time as an argument.
QString rulesText(const QString& env, const QString& common = {}, const QString& product = {},
                  QString* errors = nullptr)
{
    QString e;
    auto rules = buildLogRules(env, common, product, e);
    if (errors)
        *errors = e;
    return activeLogRulesText(rules);
}

} // namespace

TEST(LogRules, ActiveRulesHeaderForRuleTable)
{
    struct Case {
        const char* env;
        const char* expected;
        int errorCount;
    };
    // An empty text leaves the built-in rules. A later wildcard displaces the earlier rules it
    // covers: qt*=warning removes both built-in qt rules, and *=off leaves nothing but itself,
    // printed as fatal.
    const Case cases[] = {
        {"", "*=critical\nqt*=info\nqt.widgets.painting=warning\n", 0},
        {"lib.*=debug;qt*=warning", "*=critical\nlib.*=debug\nqt*=warning\n", 0},
        {"*=off", "*=fatal\n", 0},
        // Later identical rule replaces the earlier; an exact rule that repeats the covering level goes.
        {"lib.gui=debug;lib.gui=debug", "*=critical\nqt*=info\nqt.widgets.painting=warning\nlib.gui=debug\n", 0},
        {"lib.gui=critical", "*=critical\nqt*=info\nqt.widgets.painting=warning\n", 0},
        // Rejected pieces: two "=", star inside the name, capitalised level, empty name.
        {"a==debug;a*b=debug;lib.x=Debug;=debug;lib.ok=info",
         "*=critical\nqt*=info\nqt.widgets.painting=warning\nlib.ok=info\n", 4},
        // "#" drops the rest, later lines included.
        {"lib.a=debug # lib.b=debug\nlib.c=debug", "*=critical\nqt*=info\nqt.widgets.painting=warning\nlib.a=debug\n",
         0},
        {";;\nlib.nn = warning ;", "*=critical\nqt*=info\nqt.widgets.painting=warning\nlib.nn=warning\n", 0},
    };
    for (const Case& c : cases) {
        QString errors;
        QString text = rulesText(QString::fromUtf8(c.env), {}, {}, &errors);
        QString expected = QString::fromUtf8(c.expected);
        EXPECT_EQ(text, QStringLiteral("Active Log Rules:\n") + expected) << c.env;
        // The fixed start of the message is counted once per rejected piece. A bad piece does not
        // stop the parsing: lib.ok=info follows four of them and still takes effect.
        EXPECT_EQ(errors.count(QStringLiteral("Logger ERROR: LogRule::parse() failed on \"")), c.errorCount) << c.env;
    }
}

TEST(LogRules, ParseReportsTheRejectedPiece)
{
    QString errors;
    buildLogRules(QStringLiteral("lib.x=Debug"), {}, {}, errors);
    EXPECT_EQ(errors, QStringLiteral("Logger ERROR: LogRule::parse() failed on \"lib.x=Debug\""));
}

TEST(LogRules, ProductSectionOverridesCommonOverridesEnvironment)
{
    // Section names are accepted with inner spaces and capitals, and a trailing comment is cut
    // from its rule.
    QByteArray file = "lib.dv=debug\n" // before any section: ignored
                      "[ Common ]\n"
                      "lib.gui=debug   # comment\n"
                      "lib.doc=info\n"
                      "[other]\n"
                      "lib.cmm=debug\n"
                      "[lumidor]\n"
                      "lib.gui=warning\n";
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    QString common, product;
    readLogRulesFile(buffer, QStringLiteral("lumidor"), common, product);
    // The lines of a section are joined with semicolons, which buildLogRules() splits again. The
    // rule under [other] ends up in neither text.
    EXPECT_EQ(common, QStringLiteral("lib.gui=debug;lib.doc=info;"));
    EXPECT_EQ(product, QStringLiteral("lib.gui=warning;"));

    QString errors;
    // lib.doc is critical in the environment but info in the common text, and info wins. lib.gui
    // is debug in the common text but warning in the product text, and warning wins.
    auto rules = buildLogRules(QStringLiteral("lib.doc=critical"), common, product, errors);
    EXPECT_TRUE(errors.isEmpty());
    QLoggingCategory gui("lib.gui");
    applyLogRules(rules, &gui);
    EXPECT_FALSE(gui.isDebugEnabled());
    EXPECT_FALSE(gui.isInfoEnabled());
    EXPECT_TRUE(gui.isWarningEnabled());
    QLoggingCategory doc("lib.doc");
    applyLogRules(rules, &doc);
    EXPECT_TRUE(doc.isInfoEnabled());
    EXPECT_FALSE(doc.isDebugEnabled());
}

TEST(LogRules, SwitchesFollowTheLastMatchingRule)
{
    QString errors;
    // lib.kernel falls under lib.*, and qt.core under qt*. "default" matches neither and is left
    // with the built-in *=critical, so its warnings are off.
    auto rules = buildLogRules(QStringLiteral("lib.*=debug;qt*=warning"), {}, {}, errors);
    QLoggingCategory lib("lib.kernel"), qt("qt.core"), other("default");
    applyLogRules(rules, &lib);
    applyLogRules(rules, &qt);
    applyLogRules(rules, &other);
    EXPECT_TRUE(lib.isDebugEnabled());
    EXPECT_FALSE(qt.isInfoEnabled());
    EXPECT_TRUE(qt.isWarningEnabled());
    EXPECT_FALSE(other.isWarningEnabled());
    EXPECT_TRUE(other.isCriticalEnabled());

    auto off = buildLogRules(QStringLiteral("*=off"), {}, {}, errors);
    QLoggingCategory silenced("lib.gui");
    applyLogRules(off, &silenced);
    // Off silences even critical messages, one step further than the built-in level.
    EXPECT_FALSE(silenced.isCriticalEnabled());

    QLoggingCategory unmatched("xyz");
    // Without a catch-all rule a category can stay unmatched, which the return value reports as
    // false.
    EXPECT_FALSE(applyLogRules({LogRule{"lib", 0, 1}}, &unmatched));
}

TEST(LogLine, Format)
{
    QMessageLogContext none;
    none.category = "lib.kernel";
    const QTime t(14, 3, 7);
    // The order is prefix, time, thread, level, category, text. A context without file and
    // function adds no bracket for the place.
    EXPECT_EQ(formatLogLine(QStringLiteral("[4242] "), t, QStringLiteral("main"), QtWarningMsg, none,
                            QStringLiteral("Error loading translation: x.qm")),
              QStringLiteral("[4242] [14:03:07] [main] [wrn] [lib.kernel] Error loading translation: x.qm\n"));

    QMessageLogContext where("engine", 12, "foo", "lib.cmm");
    // A critical line also names file, line and function. The message already ends in a newline,
    // and no second one is added.
    EXPECT_EQ(formatLogLine({}, t, QStringLiteral("7f1a"), QtCriticalMsg, where, QStringLiteral("bad\n")),
              QStringLiteral("[14:03:07] [7f1a] [crt] [lib.cmm] [engine:12 foo] bad\n"));
    // With the same context, a warning leaves the place out.
    EXPECT_EQ(formatLogLine({}, t, QStringLiteral("main"), QtWarningMsg, where, QStringLiteral("x")),
              QStringLiteral("[14:03:07] [main] [wrn] [lib.cmm] x\n"));
    // Without a file name the line number is dropped as well, and the function stands alone.
    QMessageLogContext fnOnly(nullptr, 0, "foo", "default");
    EXPECT_EQ(formatLogLine({}, t, QStringLiteral("main"), QtCriticalMsg, fnOnly, QStringLiteral("x")),
              QStringLiteral("[14:03:07] [main] [crt] [default] [foo] x\n"));
    EXPECT_TRUE(
        formatLogLine({}, t, QStringLiteral("main"), QtInfoMsg, none, {}).contains(QStringLiteral("[inf] [")));
    // 9 is not a Qt message type, so the number itself is printed in place of a level tag.
    EXPECT_TRUE(formatLogLine({}, QTime(23, 0, 0), QStringLiteral("main"), 9, none, {})
                    .startsWith(QStringLiteral("[23:00:00] [main] [#9] [")));
}

TEST(LogFile, AgeDecidesAppendOrTruncate)
{
    const QDateTime now = QDateTime::currentDateTime();
    // The two ages enclose the limit, which lies somewhere between 23 and 25 hours. Passing in the
    // current time lets both checks use the same instant.
    EXPECT_TRUE(appendToLogFile(now.addSecs(-23 * 3600), now));
    EXPECT_FALSE(appendToLogFile(now.addSecs(-25 * 3600), now));
}
