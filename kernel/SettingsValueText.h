#pragma once
// The text form of settings values in XML settings files.
#include <QByteArray>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QVariant>

namespace Veltrin {

// A pair of four-character codes (an enumeration value of the host's descriptors).
using AdobeEnumerated = QPair<quint32, quint32>;
// A unit code and a value (a unit float of the host's descriptors).
using AdobeUntF = QPair<quint32, double>;

// Registers the two names with the meta-type system (idempotent).
void registerSettingsValueTypes();

// The four bytes of a code, most significant first, up to the first zero byte.
QByteArray fourCharCodeBytes(quint32 code);
// A code from the first four Latin-1 characters of a text; missing ones are 0.
quint32 fourCharCodeFromText(const QString& text);

QString valueToText(const QVariant& value);
QVariant textToValue(const QString& text);

// The largest "@Variant(" payload that the reader decodes.
constexpr int kMaxVariantBytes = 16 * 1024 * 1024;

} // namespace Veltrin
