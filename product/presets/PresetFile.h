#pragma once
// The ".lumidor" preset file: user presets of one mode as XML, one "preset"
// element each, its values as "option" elements with four-character ids.
#include "kernel/PresetParams.h"

#include <QList>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cstdint>
#include <vector>

class QIODevice;

namespace Veltrin {

struct PresetOptionRow {
    std::uint32_t code; // the record field's four-character code
    int group;
    int kind; // 1 integer, 2 on/off, 3 decimal number
};

// The options that travel in a file, in the order they are written: each
// group's record fields (the schema of its rows' Record, ProductModes.h)
// with a preset file position, in that order.
const std::vector<PresetOptionRow>& presetOptionTable();
// The group element of a group (its rows' option), or null.
const char* presetGroupElement(int group);
// "useStyle" text and group of a mode (its row in ProductModes.h); null text
// and 0 for a number no row has.
const char* presetModeStyle(int mode);
int presetModeGroup(int mode);
// The 32-bit value of a four-character code text; 0 unless exactly four Latin-1 characters.
std::uint64_t presetCodeValue(const QString& text);
QString presetCodeText(std::uint64_t code);

class PresetFileReader {
public:
    // Reads a whole file into the list (file order) and its mode.
    // On failure errorString(), lineNumber() and columnNumber() say why.
    bool read(QIODevice* device, QList<PresetParams>& out, int& mode);

    QString errorString() const { return xml_.errorString(); }
    qint64 lineNumber() const { return xml_.lineNumber(); }
    qint64 columnNumber() const { return xml_.columnNumber(); }

private:
    PresetParams readPreset();
    void readOptionGroup(PresetParams& preset, int group);
    void readOption(PresetParams& preset, int group);
    void skipElement();

    QXmlStreamReader xml_;
};

class PresetFileWriter {
public:
    // Writes presets[first..] for a mode; false for a number no mode has or
    // when the device reports a write error.
    bool write(QIODevice* device, const QList<PresetParams>& presets, int first, int mode);

    static constexpr const char* missingValue = "***Not Found***";

private:
    void writeOptionGroup(const PresetParams& preset, int group);
    void writeOptions(const PresetParams& preset, int group);
    void writeOption(const PresetOptionRow& row, const QString& value);

    QXmlStreamWriter xml_;
};

} // namespace Veltrin
