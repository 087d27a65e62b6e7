// Fuzzes the combiner's settings: any "Combiner" settings text must load and
// composite a small float layer over a float backdrop without a crash and
// without writing a value that is not a number.
#include "datastorage/PlanePool.h"
#include "document/blend/LayerCombiner.h"
#include "kernel/SettingsViews.h"
#include "kernel/SettingsXML.h"

#include <QByteArray>
#include <QtGlobal>
#include <cmath>
#include <cstdint>

using namespace Veltrin;
using namespace Veltrin::DataStorage;

namespace {
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// A 9 x 5 float plane of the model whose samples in 0..1 come from the
// input bytes.
PixelPlane plane(ChannelSet model, const uint8_t* data, size_t size, unsigned salt)
{
    PixelPlane p(model | channelBit(kChAlpha), kTypeFloat, ISize{9, 5});
    unsigned h = 2166136261u ^ salt;
    for (size_t i = 0; i < size; ++i)
        h = (h ^ data[i]) * 16777619u;
    for (ChannelId id = kChGray; id <= kChAlpha; ++id) {
        DataChannel* c = p.writableChannel(id);
        if (!c)
            continue;
        DataChannel::TileReadWrite t(c, 0);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 9; ++x) {
                h = h * 1103515245u + 12345u;
                t.ptr<float>()[y * 64 + x] = float((h >> 8) % 1001) / 1000.0f;
            }
    }
    return p;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool init = (qInstallMessageHandler(quiet), true);
    (void)init;
    QByteArray input(reinterpret_cast<const char*>(data), int(size));
    SettingsXML store(&input, true);
    Document::LayerCombiner combiner;
    combiner.Load(SettingsGroupRO(&store, QString()));
    PlanePool pool;
    for (ChannelSet model : {kSetGray, kSetRGB, kSetCMYK, kSetLab}) {
        PixelPlane backdrop = plane(model, data, size, 1);
        const PixelPlane layer = plane(model, data, size, 2);
        combiner.Apply(backdrop, IRegion(IRect{-3, 1, 8, 9}), model | channelBit(kChAlpha), layer,
                       layer.channel(kChAlpha), combiner.FillOpacity(), {1, -1}, size % 2 == 0, &pool, true);
        for (ChannelId id = kChGray; id <= kChAlpha; ++id) {
            const DataChannel* c = backdrop.channel(id);
            if (!c)
                continue;
            DataChannel::TileReadOnly t(c, 0);
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 9; ++x)
                    if (std::isnan(t.ptr<float>()[y * 64 + x]))
                        __builtin_trap();
        }
    }
    return 0;
}
