#pragma once
// A filter preset: a name and parameter values keyed by four-character codes,
// with the one-line text form stored in settings and preset lists.
#include <QList>
#include <QString>
#include <cstdint>

namespace Veltrin {

class PresetParams {
public:
    struct Param {
        std::uint64_t code = 0; // four-character code in the low 32 bits
        QString value;
        bool operator==(const Param&) const = default;
    };

    PresetParams() = default;
    explicit PresetParams(const QString& presetName) : name(presetName) {}

    // "name{=}N{;}version{=}1.1{;}code{=}value..."; '{' inside the name and
    // the values is written as "{{}" so that no text can forge a separator.
    QString toString() const;
    // Reads the text form (and the older ";"/"=" form). False when refused or
    // only partly read; a refused text leaves the record unchanged.
    bool fromString(const QString& text);

    int intValue(std::uint64_t code, int defaultValue) const;
    bool boolValue(std::uint64_t code, bool defaultValue) const;
    QString stringValue(std::uint64_t code, const QString& defaultValue = QString()) const;
    void setInt(std::uint64_t code, int value);
    void setBool(std::uint64_t code, bool value);
    void setString(std::uint64_t code, const QString& value);

    QString name;
    QString version = QStringLiteral("1.1");
    std::int32_t tag = 0;
    QList<Param> params;

private:
    const Param* find(std::uint64_t code) const;
};

// The display name of a preset in the current language; a trailing " *" mark is kept.
QString translatePresetName(const QString& name, const char* context);
// A name "base (n)" that no preset of the list carries.
QString uniquePresetName(const QList<PresetParams>& presets, const QString& name);

} // namespace Veltrin
