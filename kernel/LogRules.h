#pragma once
// Log rules: parsing, normalising and applying the category rules, and the
// texts that the logger writes. Used by the logger; exposed for tests.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <string>
#include <vector>

class QIODevice;
class QLoggingCategory;
class QMessageLogContext;

namespace Veltrin {

struct LogRule {
    std::string name; // category name or prefix (UTF-8)
    int level = 2;    // Qt message type numbering: 0 debug, 1 warning, 2 critical, 3 fatal, 4 info
    int wildcard = 0; // 1: name is a prefix

    // Parses "name=level"; false (rule untouched) when malformed.
    static bool parse(const char* text, size_t length, LogRule& rule);
    // True when a makes b redundant when a comes later in the list.
    static bool covers(const LogRule& a, const LogRule& b);
    bool matches(const char* category) const;

    bool operator==(const LogRule&) const = default;
};

// The built-in rules: every category at critical, Qt's own at info (its
// widget painting category at warning).
std::vector<LogRule> builtinLogRules();

// Parses a rules text, appending good rules and collecting error texts.
void parseLogRules(const char* text, size_t length, std::vector<LogRule>& rules, QString& errors);

// Removes rules that later rules override and rules that repeat what an
// earlier covering rule already says.
void normaliseLogRules(std::vector<LogRule>& rules);

// Reads a LogRules.txt stream: the "common" section and the section named
// `productSection` each give a rules text of lines joined by ";".
void readLogRulesFile(QIODevice& file, const QString& productSection, QString& commonText, QString& productText);

// Built-in rules followed by the rules of the three texts, normalised.
std::vector<LogRule> buildLogRules(const QString& envText, const QString& commonText, const QString& productText,
                                   QString& errors);

// Sets the category's switches from the last matching rule; false when none matched.
bool applyLogRules(const std::vector<LogRule>& rules, QLoggingCategory* category);

// "Active Log Rules:\n" and one line per rule.
QString activeLogRulesText(const std::vector<LogRule>& rules);

const char* logLevelWord(int level);

// One log line as the handler writes it.
QString formatLogLine(const QString& pidPrefix, const QTime& time, const QString& thread, int type,
                      const QMessageLogContext& context, const QString& message);

// Whether an existing log file last modified at `modified` is appended to at `now`
// (it is younger than one day) rather than emptied.
bool appendToLogFile(const QDateTime& modified, const QDateTime& now);

} // namespace Veltrin
