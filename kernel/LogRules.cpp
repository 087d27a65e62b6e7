#include "kernel/LogRules.h"

#include <QIODevice>
#include <QLoggingCategory>
#include <QTextStream>
#include <cstring>

namespace Veltrin {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string trimmed(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && isSpace(s[b]))
        ++b;
    while (e > b && isSpace(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

int levelOfWord(const std::string& word)
{
    if (word == "debug" || word == "true")
        return QtDebugMsg;
    if (word == "info")
        return QtInfoMsg;
    if (word == "warning")
        return QtWarningMsg;
    if (word == "critical")
        return QtCriticalMsg;
    if (word == "fatal" || word == "false" || word == "none" || word == "off")
        return QtFatalMsg;
    return -1;
}

// Position of a level in the order of severity.
int severity(int level)
{
    switch (level) {
    case QtDebugMsg: return 0;
    case QtInfoMsg: return 1;
    case QtWarningMsg: return 2;
    case QtCriticalMsg: return 3;
    default: return 4;
    }
}

} // namespace

bool LogRule::parse(const char* text, size_t length, LogRule& rule)
{
    std::string piece(text, length);
    size_t eq = piece.find('=');
    if (eq == std::string::npos || piece.find('=', eq + 1) != std::string::npos)
        return false;
    std::string name = trimmed(piece.substr(0, eq));
    std::string word = trimmed(piece.substr(eq + 1));
    if (name.empty() || word.empty())
        return false;
    int level = levelOfWord(word);
    if (level < 0)
        return false;
    size_t star = name.find('*');
    int wildcard = 0;
    if (star != std::string::npos) {
        if (star != name.size() - 1)
            return false;
        wildcard = 1;
        name.pop_back();
    }
    rule.name = name;
    rule.level = level;
    rule.wildcard = wildcard;
    return true;
}

bool LogRule::covers(const LogRule& a, const LogRule& b)
{
    if (a.name.size() > b.name.size())
        return false;
    if (a.wildcard)
        return b.name.compare(0, a.name.size(), a.name) == 0;
    return !b.wildcard && a.name == b.name;
}

bool LogRule::matches(const char* category) const
{
    if (wildcard)
        return std::strncmp(category, name.c_str(), name.size()) == 0;
    return name == category;
}

std::vector<LogRule> builtinLogRules()
{
    // Qt's widget painting reports every repaint at info level: keep it to warnings.
    return {LogRule{"", QtCriticalMsg, 1}, LogRule{"qt", QtInfoMsg, 1},
            LogRule{"qt.widgets.painting", QtWarningMsg, 0}};
}

void parseLogRules(const char* text, size_t length, std::vector<LogRule>& rules, QString& errors)
{
    std::string s(text, length);
    size_t hash = s.find('#');
    if (hash != std::string::npos)
        s = trimmed(s.substr(0, hash));
    size_t pos = 0;
    while (pos < s.size()) {
        size_t semi = s.find(';', pos);
        size_t lf = s.find('\n', pos);
        size_t end = std::min(semi, lf);
        if (end == pos) { // a separator in first position
            ++pos;
            continue;
        }
        if (end == std::string::npos)
            end = s.size();
        LogRule rule;
        if (LogRule::parse(s.data() + pos, end - pos, rule))
            rules.push_back(rule);
        else
            errors += QStringLiteral("Logger ERROR: LogRule::parse() failed on \"%1\"")
                          .arg(QString::fromUtf8(s.data() + pos, int(end - pos)));
        pos = end + 1;
    }
}

void normaliseLogRules(std::vector<LogRule>& rules)
{
    for (size_t i = 0; i < rules.size();) {
        bool overridden = false;
        for (size_t j = i + 1; j < rules.size() && !overridden; ++j)
            overridden = LogRule::covers(rules[j], rules[i]);
        if (overridden)
            rules.erase(rules.begin() + long(i));
        else
            ++i;
    }
    for (size_t i = rules.size(); i-- > 1;) {
        for (size_t k = i; k-- > 0;) {
            if (LogRule::covers(rules[k], rules[i])) {
                if (rules[k].level == rules[i].level)
                    rules.erase(rules.begin() + long(i));
                break;
            }
        }
    }
}

void readLogRulesFile(QIODevice& file, const QString& productSection, QString& commonText, QString& productText)
{
    QTextStream in(&file);
    in.setCodec("UTF-8");
    QString section;
    bool inSection = false;
    QString line;
    while (in.readLineInto(&line)) {
        int hash = line.indexOf(QLatin1Char('#'));
        if (hash >= 0)
            line.truncate(hash);
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2).trimmed().toLower();
            inSection = true;
            continue;
        }
        if (!inSection)
            continue;
        if (section == QLatin1String("common"))
            commonText += line + QLatin1Char(';');
        else if (section == productSection)
            productText += line + QLatin1Char(';');
    }
}

std::vector<LogRule> buildLogRules(const QString& envText, const QString& commonText, const QString& productText,
                                   QString& errors)
{
    std::vector<LogRule> rules = builtinLogRules();
    for (const QString* text : {&envText, &commonText, &productText}) {
        QByteArray utf8 = text->toUtf8();
        parseLogRules(utf8.constData(), size_t(utf8.size()), rules, errors);
    }
    normaliseLogRules(rules);
    return rules;
}

bool applyLogRules(const std::vector<LogRule>& rules, QLoggingCategory* category)
{
    bool matched = false;
    const char* name = category->categoryName();
    for (const LogRule& rule : rules) {
        if (!rule.matches(name))
            continue;
        matched = true;
        int s = severity(rule.level);
        category->setEnabled(QtDebugMsg, s <= 0);
        category->setEnabled(QtInfoMsg, s <= 1);
        category->setEnabled(QtWarningMsg, s <= 2);
        category->setEnabled(QtCriticalMsg, s <= 3);
    }
    return matched;
}

const char* logLevelWord(int level)
{
    switch (level) {
    case QtDebugMsg: return "debug";
    case QtWarningMsg: return "warning";
    case QtCriticalMsg: return "critical";
    case QtFatalMsg: return "fatal";
    case QtInfoMsg: return "info";
    default: return "?";
    }
}

QString activeLogRulesText(const std::vector<LogRule>& rules)
{
    QString text = QStringLiteral("Active Log Rules:\n");
    for (const LogRule& rule : rules) {
        text += QString::fromStdString(rule.name);
        if (rule.wildcard)
            text += QLatin1Char('*');
        text += QLatin1Char('=') + QLatin1String(logLevelWord(rule.level)) + QLatin1Char('\n');
    }
    return text;
}

QString formatLogLine(const QString& pidPrefix, const QTime& time, const QString& thread, int type,
                      const QMessageLogContext& context, const QString& message)
{
    QString line;
    line.reserve(1024);
    line += pidPrefix;
    line += QLatin1Char('[') + time.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("] ");
    line += QLatin1Char('[') + thread + QStringLiteral("] ");
    switch (type) {
    case QtDebugMsg: line += QLatin1String("[dbg] ["); break;
    case QtInfoMsg: line += QLatin1String("[inf] ["); break;
    case QtWarningMsg: line += QLatin1String("[wrn] ["); break;
    case QtCriticalMsg: line += QLatin1String("[crt] ["); break;
    case QtFatalMsg: line += QLatin1String("[fatal] ["); break;
    default: line += QStringLiteral("[#%1] [").arg(type); break;
    }
    line += QLatin1String(context.category ? context.category : "default");
    line += QLatin1String("] ");
    if ((type == QtCriticalMsg || type == QtFatalMsg) && (context.file || context.function)) {
        line += QLatin1Char('[');
        if (context.file)
            line += QString::fromUtf8(context.file) + QLatin1Char(':') + QString::number(context.line);
        if (context.file && context.function)
            line += QLatin1Char(' ');
        if (context.function)
            line += QString::fromUtf8(context.function);
        line += QLatin1String("] ");
    }
    line += message;
    if (!line.endsWith(QLatin1Char('\n')))
        line += QLatin1Char('\n');
    return line;
}

bool appendToLogFile(const QDateTime& modified, const QDateTime& now) { return modified > now.addDays(-1); }

} // namespace Veltrin
