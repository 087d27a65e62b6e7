// Fuzzes the XML settings reader: any input must parse or fail cleanly, and
// a parsed store written out must read back to the same document.
#include "kernel/SettingsXML.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstdint>

namespace {
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

QByteArray roundTrip(const QByteArray& input)
{
    QByteArray in = input;
    QByteArray out;
    {
        Veltrin::SettingsXML source(&in, true);
        Veltrin::SettingsXML target(&out, false);
        for (const QString& key : source.allKeys())
            target.setValue(key, source.value(key));
    }
    return out;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool init = (qInstallMessageHandler(quiet), true);
    (void)init;
    const QByteArray input(reinterpret_cast<const char*>(data), int(size));
    const QByteArray second = roundTrip(input);
    if (second.isEmpty())
        return 0; // nothing was read
    const QByteArray third = roundTrip(second);
    if (third != second)
        __builtin_trap();
    return 0;
}
