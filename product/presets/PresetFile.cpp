/*
 * Turns the presets of a mode into XML and back, driven by one option table built from the record
 * fields of each preset group. The reader checks the document's header first, then descends from
 * preset to group to option; unless an error stops the parse, each step leaves the stream at the
 * end tag of the element it was given. The writer walks the same table, so a group's options come
 * out in table order. Flags are "yes" or "no" in the file and 1 or 0 in the preset, while other
 * kinds travel as plain text.
 */
#include "product/presets/PresetFile.h"

#include "RPC/FourCharText.h"
#include "filters/common/ProductModes.h"

#include <QCoreApplication>
#include <QIODevice>

#include <vector>

namespace Veltrin {

namespace {

namespace F = Filters;

constexpr int kGroupCount = presetGroupCount();

// Only kind 2 changes how a value is read or written; kinds 1 and 3 are both carried as text.
int kindOf(const F::RecordField& f)
{
    switch (f.kind) {
    case F::FieldKind::Flag: return 2;
    case F::FieldKind::Int: return 1;
    default: return 3;
    }
}

std::vector<PresetOptionRow> makeOptionTable()
{
    std::vector<PresetOptionRow> rows;
    // Groups are numbered from 1, because 0 means "no group" in presetModeGroup and readPreset.
    for (int g = 1; g <= kGroupCount; ++g)
        F::forEachInOrder(presetGroupMode(g)->presetFields, true, [&](const F::RecordField& f) {
            rows.push_back({f.code, g, kindOf(f)});
        });
    return rows;
}

} // namespace

const std::vector<PresetOptionRow>& presetOptionTable()
{
    // Built once, on the first call, and kept until the program ends, so callers may hold on to
    // the reference.
    static const std::vector<PresetOptionRow> rows = makeOptionTable();
    return rows;
}

const char* presetGroupElement(int group)
{
    const ProductMode* row = presetGroupMode(group);
    return row ? row->presetOption : nullptr;
}
const char* presetModeStyle(int mode)
{
    const ProductMode* row = productMode(mode);
    return row ? row->style : nullptr;
}
int presetModeGroup(int mode)
{
    const ProductMode* row = productMode(mode);
    return row ? row->presetGroup : 0;
}

std::uint64_t presetCodeValue(const QString& text)
{
    if (text.size() != 4)
        return 0;
    // toLatin1 would put a substitute in place of wider characters, and a wrong id could then pass
    // for a valid code.
    for (QChar c : text)
        if (c.unicode() > 0xff)
            return 0;
    const QByteArray bytes = text.toLatin1();
    return fourCharCode(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

QString presetCodeText(std::uint64_t code)
{
    // Only the low 32 bits of the code are used.
    const std::string bytes = RPC::codeText(std::uint32_t(code), RPC::CodeForm::Bytes);
    return QString::fromLatin1(bytes.data(), int(bytes.size()));
}

// ---- reading --------------------------------------------------------------

bool PresetFileReader::read(QIODevice* device, QList<PresetParams>& out, int& mode)
{
    xml_.setDevice(device);
    while (!xml_.atEnd()) {
        xml_.readNext();
        // A DTD is optional, but one that is present must name preset_list.
        if (xml_.isDTD() && xml_.dtdName() != QLatin1String("preset_list")) {
            xml_.raiseError(QStringLiteral("The file is not an 'preset_list' file."));
            return false;
        }
        if (xml_.isStartElement())
            break;
    }
    // A document that is not well-formed keeps the parser's own message; an
    // empty or cut-off one is not a preset list at all.
    if (xml_.hasError() && xml_.error() != QXmlStreamReader::PrematureEndOfDocumentError)
        return false;
    if (!xml_.isStartElement() || xml_.name() != QLatin1String("preset_list") ||
        xml_.attributes().value(QLatin1String("version")) != QLatin1String("1.0")) {
        xml_.raiseError(QStringLiteral("The file is not an 'preset_list' version 1.0 file."));
        return false;
    }
    const QString style = xml_.attributes().value(QLatin1String("useStyle")).toString();
    const QByteArray styleBytes = style.toUtf8();
    const ProductMode* row =
        productModeByStyle(std::string_view(styleBytes.constData(), std::size_t(styleBytes.size())));
    // mode is set even for an unknown style, to -1, before the error is raised.
    mode = row ? row->number : -1;
    if (!row) {
        xml_.raiseError(QStringLiteral("Unsupported mode '%1'.").arg(style));
        return false;
    }
    // The list is untouched until the header is accepted. An error later in the file leaves in it
    // what was read so far, so its content counts only when the result is true.
    out.clear();
    // readNextStartElement returns false at the end tag of the enclosing element, so this loop
    // stays at the right depth only if readPreset and skipElement use up their whole element.
    while (xml_.readNextStartElement()) {
        if (xml_.name() == QLatin1String("preset"))
            out.append(readPreset());
        else
            skipElement();
    }
    return !xml_.hasError();
}

void PresetFileReader::skipElement() { xml_.skipCurrentElement(); }

PresetParams PresetFileReader::readPreset()
{
    PresetParams preset(xml_.attributes().value(QLatin1String("name")).toString());
    while (xml_.readNextStartElement()) {
        int group = 0;
        // The element of any group is accepted, not just that of the file's mode; its options are
        // then matched under that group.
        for (int g = 1; g <= kGroupCount; ++g)
            if (xml_.name() == QLatin1String(presetGroupElement(g)))
                group = g;
        if (group)
            readOptionGroup(preset, group);
        else
            skipElement();
    }
    return preset;
}

void PresetFileReader::readOptionGroup(PresetParams& preset, int group)
{
    while (xml_.readNextStartElement()) {
        if (xml_.name() == QLatin1String("option"))
            readOption(preset, group);
        else
            skipElement();
    }
}

void PresetFileReader::readOption(PresetParams& preset, int group)
{
    // Copied before the stream moves on, since the reader's attributes belong to the current
    // token.
    const QXmlStreamAttributes attributes = xml_.attributes();
    const QString id = attributes.value(QLatin1String("id")).toString();
    for (const PresetOptionRow& row : presetOptionTable()) {
        const std::uint64_t code = presetCodeValue(id);
        // The code alone does not decide: the row must also belong to the enclosing group. An id
        // without a row is ignored.
        if (code != row.code || row.group != group)
            continue;
        const QString value = attributes.value(QLatin1String("value")).toString();
        // For a flag, "yes" and "1" give 1; any other text, or a missing value, gives 0.
        if (row.kind == 2)
            preset.setInt(code, value == QLatin1String("yes") || value == QLatin1String("1") ? 1 : 0);
        else
            preset.setString(code, value);
        break;
    }
    // Character content is dropped; a child element is an error.
    while (!xml_.atEnd()) {
        xml_.readNext();
        if (xml_.isEndElement())
            return;
        if (xml_.isStartElement()) {
            // After raiseError the reader yields no more tokens, so the callers' loops end and
            // read returns false.
            xml_.raiseError(QStringLiteral("Unexpected element '%1' inside an option.").arg(xml_.name()));
            return;
        }
    }
}

// ---- writing --------------------------------------------------------------

bool PresetFileWriter::write(QIODevice* device, const QList<PresetParams>& presets, int first, int mode)
{
    const char* style = presetModeStyle(mode);
    // Tested before the device is used, so an unknown mode writes nothing.
    if (!style)
        return false;
    const int group = presetModeGroup(mode);
    xml_.setDevice(device);
    xml_.setAutoFormatting(true);
    xml_.setAutoFormattingIndent(4);
    xml_.setCodec("UTF-8");
    xml_.writeStartDocument();
    xml_.writeDTD(QStringLiteral("<!DOCTYPE preset_list>"));
    xml_.writeStartElement(QStringLiteral("preset_list"));
    xml_.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    xml_.writeAttribute(QStringLiteral("useStyle"), QLatin1String(style));
    // With first = 3 and five presets, entries 3 and 4 are written; a negative first starts at 0.
    for (int i = std::max(first, 0); i < presets.size(); ++i) {
        xml_.writeStartElement(QStringLiteral("preset"));
        xml_.writeAttribute(QStringLiteral("name"), presets[i].name);
        writeOptionGroup(presets[i], group);
        xml_.writeEndElement();
    }
    // Also closes the preset_list element, which is still open here.
    xml_.writeEndDocument();
    return !xml_.hasError();
}

void PresetFileWriter::writeOptionGroup(const PresetParams& preset, int group)
{
    xml_.writeStartElement(QLatin1String(presetGroupElement(group)));
    xml_.writeAttribute(QStringLiteral("id"), QString::number(group));
    writeOptions(preset, group);
    xml_.writeEndElement();
}

void PresetFileWriter::writeOptions(const PresetParams& preset, int group)
{
    const QString marker = QLatin1String(missingValue);
    for (const PresetOptionRow& row : presetOptionTable()) {
        if (row.group != group)
            continue;
        // The marker is the fallback for a value the preset lacks, so such an option is left out
        // of the file. A stored value equal to the marker is left out too.
        const QString value = preset.stringValue(row.code, marker);
        if (value != marker)
            writeOption(row, value);
    }
}

void PresetFileWriter::writeOption(const PresetOptionRow& row, const QString& value)
{
    xml_.writeEmptyElement(QStringLiteral("option"));
    xml_.writeAttribute(QStringLiteral("id"), presetCodeText(row.code));
    // Mirrors readOption: "1" is written as "yes" and comes back as 1.
    if (row.kind == 2)
        xml_.writeAttribute(QStringLiteral("value"),
                            value == QLatin1String("1") ? QStringLiteral("yes") : QStringLiteral("no"));
    else
        xml_.writeAttribute(QStringLiteral("value"), value);
}

} // namespace Veltrin
