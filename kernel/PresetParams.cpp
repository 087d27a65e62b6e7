/*
 * Turns a preset into one line of text and back, and gives typed access to its values by code.
 * toString and fromString rely on the same separators and on the escaping pair below, so these
 * must change together. Values are held as strings in list order: setInt and setBool convert and
 * pass on to setString, while the getters look the code up with find and convert back. The two
 * free functions at the end deal with preset names alone.
 */
#include "kernel/PresetParams.h"

#include <QCoreApplication>
#include <QStringList>

namespace Veltrin {

namespace {

const QLatin1String kField("{;}");
const QLatin1String kValue("{=}");

// Breaking up every '{' is enough, since both separators start with one: "a{;}b" becomes
// "a{{};}b", in which "{;}" no longer occurs.
QString escaped(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('{'), QLatin1String("{{}"));
    return out;
}

QString unescaped(const QString& text)
{
    if (!text.contains(QLatin1String("{{}")))
        return text;
    QString out;
    out.reserve(text.size());
    // Copies each character, and after a '{' that is followed by "{}" skips those two, so "{{};}"
    // gives "{;}" again. A '{' without that tail passes through as it is.
    for (int i = 0; i < text.size(); ++i) {
        out += text.at(i);
        if (text.at(i) == QLatin1Char('{') && text.midRef(i + 1, 2) == QLatin1String("{}"))
            i += 2;
    }
    return out;
}

} // namespace

QString PresetParams::toString() const
{
    // The version written is the current form's, not the version field, so a record read from an
    // old text is written back in the new form.
    QString text = QStringLiteral("name") + kValue + escaped(name) + kField + QStringLiteral("version") + kValue +
                   QStringLiteral("1.1");
    for (const Param& p : params)
        text += kField + QString::number(p.code) + kValue + escaped(p.value);
    return text;
}

bool PresetParams::fromString(const QString& text)
{
    if (text.isEmpty())
        return false;
    // A text in the current form always starts with "name{=}", whatever its name holds.
    const bool newForm = text.startsWith(QLatin1String("name{=}"));
    // The new form is tested first because a name or value in it may itself contain
    // ";version=1.0;", and the text would then be split at its semicolons.
    const bool oldForm = !newForm && text.contains(QLatin1String(";version=1.0;"));
    const QString fieldSep = oldForm ? QStringLiteral(";") : QString(kField);
    const QString valueSep = oldForm ? QStringLiteral("=") : QString(kValue);
    auto decode = [&](const QString& s) { return oldForm ? s : unescaped(s); };

    // Empty parts are dropped, so a trailing separator does no harm: "name=A;version=1.0;" gives
    // two fields.
    const QStringList fields = text.split(fieldSep, Qt::SkipEmptyParts);
    if (fields.size() < 2)
        return false;
    const QStringList first = fields[0].split(valueSep);
    const QStringList second = fields[1].split(valueSep);
    if (first.size() != 2 || first[0] != QLatin1String("name"))
        return false;
    if (second.size() != 2 || second[0] != QLatin1String("version"))
        return false;
    // Both leading fields are checked before this first assignment. From here on the record
    // changes, and a bad field further down returns false with the parameters before it kept.
    name = decode(first[1]);
    version = second[1];
    params.clear();
    for (int i = 2; i < fields.size(); ++i) {
        const QStringList pieces = fields[i].split(valueSep);
        if (pieces.size() != 2)
            return false;
        params.append(Param{pieces[0].toULongLong(nullptr, 10), decode(pieces[1])});
    }
    return true;
}

// Returns the first match. The pointer leads into params, so it must not be kept across a change
// of the list.
const PresetParams::Param* PresetParams::find(std::uint64_t code) const
{
    for (const Param& p : params)
        if (p.code == code)
            return &p;
    return nullptr;
}

// The default stands for an absent code only; a stored value that is no decimal int reads as 0.
int PresetParams::intValue(std::uint64_t code, int defaultValue) const
{
    const Param* p = find(code);
    return p ? p->value.toInt(nullptr, 10) : defaultValue;
}

bool PresetParams::boolValue(std::uint64_t code, bool defaultValue) const
{
    const Param* p = find(code);
    return p ? p->value.toInt(nullptr, 10) != 0 : defaultValue;
}

QString PresetParams::stringValue(std::uint64_t code, const QString& defaultValue) const
{
    const Param* p = find(code);
    return p ? p->value : defaultValue;
}

// Replaces the value in place, so the order of the parameters stays; a new code goes to the end.
void PresetParams::setString(std::uint64_t code, const QString& value)
{
    for (Param& p : params) {
        if (p.code == code) {
            p.value = value;
            return;
        }
    }
    params.append(Param{code, value});
}

void PresetParams::setInt(std::uint64_t code, int value) { setString(code, QString::number(value)); }
void PresetParams::setBool(std::uint64_t code, bool value)
{
    setString(code, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QString translatePresetName(const QString& name, const char* context)
{
    if (!context || !*context || name.isEmpty())
        return name;
    QString rest = name;
    QString mark;
    if (rest.endsWith(QLatin1Char('*'))) {
        // Takes the blanks before the star into the mark as well, so the lookup sees the bare
        // name: "Soft *" is split into "Soft" and " *".
        int cut = rest.size() - 1;
        while (cut > 0 && rest.at(cut - 1) == QLatin1Char(' '))
            --cut;
        mark = rest.mid(cut);
        rest.truncate(cut);
    }
    const QByteArray source = rest.toUtf8();
    return QCoreApplication::translate(context, source.constData()) + mark;
}

QString uniquePresetName(const QList<PresetParams>& presets, const QString& name)
{
    QString base = name;
    const int n = name.size();
    // Strips an ending of one to three characters in brackets, so copying "Warm (2)" tries "Warm
    // (1)" and not "Warm (2) (1)". The length checks keep at least one character of base.
    if (name.endsWith(QLatin1Char(')')) && n >= 5) {
        if (name.midRef(n - 4, 2) == QLatin1String(" ("))
            base = name.left(n - 4);
        else if (n > 5 && name.midRef(n - 5, 2) == QLatin1String(" ("))
            base = name.left(n - 5);
        else if (n >= 7 && name.midRef(n - 6, 2) == QLatin1String(" ("))
            base = name.left(n - 6);
    }
    // Counts from 1, so the lowest free number wins. The bound ends the search when 1 to 1000 are
    // all taken.
    for (int i = 1; i <= 1000; ++i) {
        const QString candidate = base + QStringLiteral(" (") + QString::number(i) + QLatin1Char(')');
        bool taken = false;
        for (const PresetParams& p : presets)
            if (p.name == candidate) {
                taken = true;
                break;
            }
        if (!taken)
            return candidate;
    }
    return name + QStringLiteral(" [?]");
}

} // namespace Veltrin
