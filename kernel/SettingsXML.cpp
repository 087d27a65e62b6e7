#include "kernel/SettingsXML.h"

#include "kernel/Logger.h"
#include "kernel/SettingsValueText.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <vector>

namespace Veltrin {

const QLatin1String nilGroupMarker("@{nil}@");

QString& settingsLastError()
{
    thread_local QString error;
    return error;
}

namespace {

enum class Kind { Group, Item, Array, AItem, Entry, Other };

struct OpenElement {
    Kind kind;
    QString name;
    bool hasContent = false;
};

// Keys whose own name cannot be an XML attribute name, or whose path has an
// empty segment, travel in an "entry" element that carries the whole key.
bool writableAsItem(const QStringList& segments)
{
    for (int i = 0; i + 1 < segments.size(); ++i)
        if (segments[i].isEmpty())
            return false;
    const QString& name = segments.last();
    if (name.isEmpty() || name == nilGroupMarker)
        return name == nilGroupMarker;
    const QChar first = name.at(0);
    if (!(first.isLetter() || first == QLatin1Char('_')))
        return false;
    for (QChar c : name) {
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.')))
            return false;
    }
    return !name.startsWith(QLatin1String("xml"), Qt::CaseInsensitive) || name.size() < 3;
}

} // namespace

SettingsXML::SettingsXML(const QString& path, bool loadNow) : m_path(path)
{
    if (loadNow)
        load();
}

SettingsXML::SettingsXML(QByteArray* buffer, bool loadNow) : m_buffer(buffer)
{
    if (loadNow)
        load();
}

SettingsXML::~SettingsXML() { sync(); }

QString SettingsXML::sourceName() const
{
    return m_buffer ? QString::number(reinterpret_cast<quintptr>(m_buffer)) : m_path;
}

void SettingsXML::load()
{
    m_status = 1;
    bool ok = false;
    if (m_buffer) {
        QBuffer device(m_buffer);
        if (device.open(QIODevice::ReadOnly))
            ok = parse(device);
    } else {
        QFile device(m_path);
        if (device.open(QIODevice::ReadOnly) && device.isReadable())
            ok = parse(device);
    }
    if (ok)
        m_status = 0;
    else if (!settingsLastError().isEmpty())
        qCWarning(logKernel(), "%s",
                  qUtf8Printable(QStringLiteral("SettingsXML::load(%1): %2").arg(sourceName(), settingsLastError())));
    m_modified = false;
}

void SettingsXML::sync()
{
    if (!m_modified)
        return;
    bool ok = false;
    QString error;
    if (m_buffer) {
        QByteArray data;
        QBuffer device(&data);
        ok = device.open(QIODevice::WriteOnly) && write(device);
        if (ok)
            *m_buffer = data;
        else
            error = QStringLiteral("cannot write the buffer");
    } else {
        const QString dir = QFileInfo(m_path).absolutePath();
        if (!QFileInfo::exists(dir))
            QDir().mkpath(dir);
        // The old file is replaced only when the whole new document is on disk.
        QSaveFile device(m_path);
        if (device.open(QIODevice::WriteOnly)) {
            ok = write(device) && device.commit();
            if (!ok)
                error = device.errorString();
        } else {
            error = device.errorString();
        }
        if (!ok)
            device.cancelWriting();
    }
    if (ok) {
        m_status = 0;
        m_modified = false;
        return;
    }
    m_status = 1;
    settingsLastError() = error.isEmpty() ? QStringLiteral("write failed") : error;
    qCWarning(logKernel(), "%s",
              qUtf8Printable(QStringLiteral("SettingsXML::sync(%1): %2").arg(sourceName(), settingsLastError())));
}

bool SettingsXML::write(QIODevice& device) const
{
    QXmlStreamWriter xml(&device);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(4);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("Veltrin"));
    QStringList open;
    for (auto it = m_entries.constBegin(); it != m_entries.constEnd(); ++it) {
        const QStringList segments = it.key().split(QLatin1Char('/'));
        if (!writableAsItem(segments)) {
            while (!open.isEmpty()) { // at the root, so that no group seems to hold it
                xml.writeEndElement();
                open.removeLast();
            }
            xml.writeEmptyElement(QStringLiteral("entry"));
            xml.writeAttribute(QStringLiteral("key"), it.key());
            xml.writeAttribute(QStringLiteral("value"), valueToText(it.value()));
            continue;
        }
        const QStringList path = segments.mid(0, segments.size() - 1);
        int common = 0;
        while (common < open.size() && common < path.size() && open[common] == path[common])
            ++common;
        while (open.size() > common) {
            xml.writeEndElement();
            open.removeLast();
        }
        for (int i = common; i < path.size(); ++i) {
            xml.writeStartElement(QStringLiteral("group"));
            xml.writeAttribute(QStringLiteral("name"), path[i]);
            open << path[i];
        }
        if (segments.last() == nilGroupMarker)
            continue;
        xml.writeEmptyElement(QStringLiteral("item"));
        xml.writeAttribute(segments.last(), valueToText(it.value()));
    }
    while (!open.isEmpty()) {
        xml.writeEndElement();
        open.removeLast();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return !xml.hasError();
}

bool SettingsXML::parse(QIODevice& device)
{
    QXmlStreamReader xml(&device);
    std::vector<OpenElement> stack;
    int arrayCounter = 0;
    auto currentPath = [&] {
        QString path;
        for (const OpenElement& e : stack)
            if (e.kind == Kind::Group || e.kind == Kind::Array)
                path += e.name + QLatin1Char('/');
        return path;
    };
    auto markParents = [&] {
        for (size_t i = 0; i + 1 < stack.size(); ++i)
            stack[i].hasContent = true;
    };
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.hasError())
            break;
        if (xml.isStartElement()) {
            const QString name = xml.name().toString().toLower();
            const QXmlStreamAttributes attrs = xml.attributes();
            OpenElement element{Kind::Other, xml.name().toString()};
            if (name == QLatin1String("group"))
                element.kind = Kind::Group;
            else if (name == QLatin1String("item"))
                element.kind = Kind::Item;
            else if (name == QLatin1String("array"))
                element.kind = Kind::Array;
            else if (name == QLatin1String("aitem"))
                element.kind = Kind::AItem;
            else if (name == QLatin1String("entry"))
                element.kind = Kind::Entry;
            const QString path = currentPath();
            if (element.kind != Kind::Other && attrs.isEmpty()) {
                xml.raiseError(QStringLiteral("Expectied Attributes"));
            } else if (element.kind == Kind::Group) {
                element.name = attrs.value(QLatin1String("name")).toString();
                if (element.name.isEmpty())
                    xml.raiseError(QStringLiteral("Expectied Group Name"));
            } else if (element.kind == Kind::Item) {
                setValue(path + attrs[0].qualifiedName().toString(), textToValue(attrs[0].value().toString()));
            } else if (element.kind == Kind::Array) {
                element.name = attrs.value(QLatin1String("name")).toString();
                if (element.name.isEmpty()) {
                    xml.raiseError(QStringLiteral("Expectied Array Name"));
                } else {
                    int size = attrs.value(QLatin1String("size")).toInt();
                    if (arrayCounter < 1 && size > 0)
                        arrayCounter = size;
                    else
                        xml.raiseError(QStringLiteral("Invalid Array Size"));
                }
            } else if (element.kind == Kind::AItem) {
                if (attrs.size() != 2 || arrayCounter <= 0) {
                    xml.raiseError(QStringLiteral("Invalid Array item"));
                } else {
                    setValue(path + attrs.value(QLatin1String("idx")).toString() + QLatin1Char('/') +
                                 attrs[1].qualifiedName().toString(),
                             textToValue(attrs[1].value().toString()));
                    --arrayCounter;
                }
            } else if (element.kind == Kind::Entry) {
                if (!attrs.hasAttribute(QLatin1String("key")))
                    xml.raiseError(QStringLiteral("Expectied Attributes"));
                else
                    setValue(attrs.value(QLatin1String("key")).toString(),
                             textToValue(attrs.value(QLatin1String("value")).toString()));
            }
            stack.push_back(element);
            if (xml.hasError())
                break;
        } else if (xml.isEndElement()) {
            if (stack.empty())
                continue;
            const OpenElement& top = stack.back();
            const bool inGroup = stack.size() >= 2 && (stack[stack.size() - 2].kind == Kind::Group ||
                                                       stack[stack.size() - 2].kind == Kind::Array);
            if ((top.kind == Kind::Item && inGroup) || top.kind == Kind::AItem || top.kind == Kind::Entry) {
                markParents();
            } else if (top.kind == Kind::Group && !top.hasContent) {
                setValue(currentPath() + nilGroupMarker, QString(""));
                markParents();
            }
            stack.pop_back();
        }
    }
    if (xml.hasError()) {
        settingsLastError() = QStringLiteral("Error[%1]: %2 (L: %3, C: %4)")
                                  .arg(int(xml.error()))
                                  .arg(xml.errorString())
                                  .arg(xml.lineNumber())
                                  .arg(xml.columnNumber());
        return false;
    }
    settingsLastError().clear();
    return true;
}

} // namespace Veltrin
