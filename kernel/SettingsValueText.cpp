#include "kernel/SettingsValueText.h"

#include <QColor>
#include <QDataStream>
#include <QDate>
#include <QDateTime>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QStringList>
#include <QUrl>

namespace Veltrin {

void registerSettingsValueTypes()
{
    static const bool done = [] {
        qRegisterMetaType<AdobeEnumerated>("AdobeEnumerated");
        qRegisterMetaType<AdobeUntF>("AdobeUntF");
        return true;
    }();
    (void)done;
}

QByteArray fourCharCodeBytes(quint32 code)
{
    QByteArray bytes;
    for (int shift = 24; shift >= 0; shift -= 8) {
        char c = char((code >> shift) & 0xFF);
        if (c == 0)
            break;
        bytes += c;
    }
    return bytes;
}

quint32 fourCharCodeFromText(const QString& text)
{
    quint32 code = 0;
    for (int i = 0; i < 4; ++i) {
        quint32 byte = i < text.size() ? quint32(text.at(i).unicode() & 0xFF) : 0u;
        code |= byte << (24 - 8 * i);
    }
    return code;
}

namespace {

QString doubleText(double d)
{
    QString s = QString::number(d, 'f', 6);
    if (!s.contains(QLatin1Char('.')))
        return s;
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (!s.isEmpty() && !s.back().isDigit())
        s += QLatin1Char('0');
    // A tiny negative value rounds to zero: write it as the zero that reads back the same way.
    if (s == QLatin1String("-0.0"))
        s = QStringLiteral("0.0");
    return s;
}

// Texts that would read back as something else are written in a typed form.
const QLatin1String kStringKeyword("String");

QString plainText(const QString& text)
{
    if (text.startsWith(QLatin1Char('@')))
        return QLatin1Char('@') + text;
    QVariant back = textToValue(text);
    if (back.userType() == QMetaType::QString && back.toString() == text)
        return text;
    return QStringLiteral("@String(") + text + QLatin1Char(')');
}

// The value types that "@Variant(" data may hold: plain values only, so a
// settings file cannot make the reader build arbitrary objects.
bool allowedVariantType(quint32 type)
{
    switch (type) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::QChar:
    case QMetaType::QString:
    case QMetaType::QStringList:
    case QMetaType::QByteArray:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
    case QMetaType::QUrl:
    case QMetaType::QRect:
    case QMetaType::QRectF:
    case QMetaType::QSize:
    case QMetaType::QSizeF:
    case QMetaType::QPoint:
    case QMetaType::QPointF:
    case QMetaType::QColor: return true;
    default: return false;
    }
}

QVariant readVariantData(const QByteArray& data)
{
    if (data.size() < 4)
        return {};
    QDataStream probe(data);
    probe.setVersion(QDataStream::Qt_4_0);
    quint32 type = 0;
    probe >> type; // this stream version has no null flag
    // The old stream numbering puts the later core types 97 places higher.
    if (type >= 128 && type <= quint32(QMetaType::LastCoreType) + 97)
        type -= 97;
    if (probe.status() != QDataStream::Ok || !allowedVariantType(type))
        return {};
    if (type == QMetaType::QStringList) {
        // The list reader reserves its element count up front: check it against the data first.
        quint32 count = 0;
        probe >> count;
        if (probe.status() != QDataStream::Ok || quint64(count) * 4 > quint64(data.size()))
            return {};
    }
    QDataStream in(data);
    in.setVersion(QDataStream::Qt_4_0);
    QVariant v;
    in >> v;
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return {};
    return v;
}

QVariant typedValue(const QString& text, const QString& keyword)
{
    if (keyword == QLatin1String("Variant")) {
        if (text.size() > kMaxVariantBytes / 3 * 4 + 16)
            return {};
        return readVariantData(QByteArray::fromBase64(text.mid(9).toLatin1()));
    }
    const int start = 1 + keyword.size() + 1;
    const QString content = text.mid(start, text.size() - start - 1);
    if (keyword == kStringKeyword)
        return content;
    const QStringList pieces = content.split(QLatin1Char(' '));
    auto num = [&](int i) { return pieces[i].toInt(); };
    if (keyword == QLatin1String("Rect") && pieces.size() == 4)
        return QRect(num(0), num(1), num(2), num(3));
    if (keyword == QLatin1String("Size") && pieces.size() == 2)
        return QSize(num(0), num(1));
    if (keyword == QLatin1String("Point") && pieces.size() == 2)
        return QPoint(num(0), num(1));
    if (keyword == QLatin1String("Enum") && pieces.size() == 2) {
        registerSettingsValueTypes();
        return QVariant::fromValue(AdobeEnumerated(fourCharCodeFromText(pieces[0]), fourCharCodeFromText(pieces[1])));
    }
    if (keyword == QLatin1String("UntF") && pieces.size() == 2) {
        registerSettingsValueTypes();
        return QVariant::fromValue(AdobeUntF(fourCharCodeFromText(pieces[0]), pieces[1].toDouble()));
    }
    return text;
}

QVariant numberOrText(const QString& text)
{
    bool digit = false;
    int minus = 0, dots = 0;
    for (QChar c : text) {
        if (c.isDigit() && c.unicode() < 128)
            digit = true;
        if (c.isLetter() || c == QLatin1Char('#') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            return text;
        if (c == QLatin1Char('-'))
            ++minus;
        if (c == QLatin1Char('.'))
            ++dots;
    }
    if (!digit || minus > 1 || dots > 1)
        return text;
    bool ok = false;
    if (dots == 0) {
        int i = text.toInt(&ok);
        if (ok)
            return i;
        qlonglong ll = text.toLongLong(&ok);
        if (ok)
            return ll;
        qulonglong ull = text.toULongLong(&ok);
        if (ok)
            return ull;
        return text;
    }
    double d = text.toDouble(&ok);
    return ok ? QVariant(d) : QVariant(text);
}

} // namespace

QString valueToText(const QVariant& value)
{
    registerSettingsValueTypes();
    const int type = value.userType();
    if (!value.isValid())
        return QStringLiteral("@Invalid()");
    if (type == qMetaTypeId<AdobeEnumerated>()) {
        auto e = value.value<AdobeEnumerated>();
        return QStringLiteral("@Enum(") + QString::fromUtf8(fourCharCodeBytes(e.first)) + QLatin1Char(' ') +
               QString::fromUtf8(fourCharCodeBytes(e.second)) + QLatin1Char(')');
    }
    if (type == qMetaTypeId<AdobeUntF>()) {
        auto u = value.value<AdobeUntF>();
        return QStringLiteral("@UntF(") + QString::fromUtf8(fourCharCodeBytes(u.first)) + QLatin1Char(' ') +
               QString::number(u.second, 'f', 1) + QLatin1Char(')');
    }
    switch (type) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return value.toString();
    case QMetaType::QString:
    case QMetaType::QKeySequence: return plainText(value.toString());
    case QMetaType::Double:
    case QMetaType::Float: return doubleText(value.toDouble());
    case QMetaType::QRect: {
        QRect r = value.toRect();
        return QStringLiteral("@Rect(%1 %2 %3 %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
    case QMetaType::QSize: {
        QSize s = value.toSize();
        return QStringLiteral("@Size(%1 %2)").arg(s.width()).arg(s.height());
    }
    case QMetaType::QPoint: {
        QPoint p = value.toPoint();
        return QStringLiteral("@Point(%1 %2)").arg(p.x()).arg(p.y());
    }
    default: break;
    }
    if (type >= QMetaType::User)
        return QString();
    QByteArray data;
    {
        QDataStream out(&data, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_4_0);
        out << value;
    }
    return QStringLiteral("@Variant(") + QString::fromLatin1(data.toBase64()) + QLatin1Char(')');
}

QVariant textToValue(const QString& text)
{
    if (text.isEmpty())
        return QString(text);
    if (text == QLatin1String("@Invalid()"))
        return QVariant();
    if (text.startsWith(QLatin1Char('@')) && text.endsWith(QLatin1Char(')'))) {
        static const QLatin1String keywords[] = {
            QLatin1String("Rect"), QLatin1String("Size"),    QLatin1String("Point"), QLatin1String("Enum"),
            QLatin1String("UntF"), QLatin1String("Variant"), kStringKeyword};
        for (QLatin1String kw : keywords) {
            if (text.midRef(1, kw.size()) == kw && text.size() > kw.size() + 1 && !text.at(kw.size() + 1).isLetter())
                return typedValue(text, kw);
        }
    }
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    if (text.startsWith(QLatin1String("@@")))
        return text.mid(1);
    return numberOrText(text);
}

} // namespace Veltrin
