/*
 * Exchanges pixels between QImage and the sample planes, in both directions, and draws single
 * channels as colour ramps. Previews obey a size limit: when the source is more than twice too
 * large, its channels are first reduced to twice the target size, then turned into 32-bit pixels
 * and finally brought to size by averaging. Sources without pixels come out as null images and
 * still count as success. A loader for cursors from Qt resources stands beside these.
 */
#include "datastorage/QImageConversion.h"

#include "datastorage/LevelReduction.h"
#include "datastorage/PlaneColorConversion.h"

#include <QLoggingCategory>
#include <QPixmap>
#include <cmath>

namespace Veltrin::DataStorage {

namespace {

// Rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
int roundAway(double v) { return int(v < 0 ? v - 0.5 : v + 0.5); }

// Target size keeping the width-to-height ratio, the larger side at limit.
ISize fitSize(ISize s, int limit)
{
    // Divides by the height, so callers turn away empty sizes first. 1000 x 300 at limit 100 gives
    // 100 x 30; 5000 x 10 would round to a height of 0 and is held at 1.
    const double r = double(s.width) / double(s.height);
    if (r >= 1)
        return {limit, std::max(1, roundAway(limit / r))};
    return {std::max(1, roundAway(r * limit)), limit};
}

// Every table entry grey (Qt 5's isGrayscale accepts only the identity ramp).
bool greyTable(const QImage& image)
{
    const QVector<QRgb> table = image.colorTable();
    if (table.isEmpty())
        return false;
    for (QRgb c : table)
        if (!qIsGray(c))
            return false;
    return true;
}

// The QImage exchange converts the colour channels and Alpha (other
// non-colour channels would give codes with more than one extra channel) at
// perceptual intent.
constexpr ChannelSet kQImageIds = kSetColor | channelBit(kChAlpha);
constexpr int32_t kQImageIntent = 0;

// Averages four packed bytes at once, rounding down. The mask clears the bit each byte would shift
// into its lower neighbour: 5 and 8 give 0 + (13 >> 1) = 6.
uint32_t avg(uint32_t x, uint32_t y) { return (x & y) + (((x ^ y) >> 1) & 0x7F7F7F7Fu); }

// Sample -> ramp index, clamped to 0..255 (NaN to 0).
template <class T>
int rampIndex(T v)
{
    if constexpr (std::is_same_v<T, uint8_t>)
        return v;
    else if constexpr (std::is_same_v<T, uint16_t>)
        return v / 257;
    else {
        const double s = double(v) * 255.0;
        // Written as a negated test so that NaN lands here too; converting NaN to int would be
        // undefined.
        if (!(s > 0))
            return 0;
        return s >= 255 ? 255 : roundAway(s);
    }
}

// T has to be the channel's own sample type, because tile data is read through a T pointer;
// channelRampImage chooses it.
template <class T>
void rampRows(QImage& out, const DataChannel& c, const uint32_t* table)
{
    DataChannel::TileReadOnly cur(&c, -1);
    for (int n = 0; n < c.tileCount(); ++n) {
        cur.switchTo(n);
        const IRect r = c.tileRect(n);
        const T* data = cur.ptr<T>();
        for (int y = r.top; y < r.bottom; ++y) {
            auto* line = reinterpret_cast<uint32_t*>(out.scanLine(y));
            for (int x = r.left; x < r.right; ++x)
                line[x] = table[rampIndex<T>(data[(y & 63) * 64 + (x & 63)])];
        }
    }
}

} // namespace

// With intoExisting the samples are converted to the plane's channels and profile, and addAlpha
// has no effect. Otherwise a new plane is filled completely and then swapped in, so an exception
// on the way leaves the old one as it was.
bool setPlaneFromQImage(PixelPlane& plane, const QImage& image, bool intoExisting, bool addAlpha)
{
    QImage work;
    PixelFormat format = PixelFormat::bgra8();
    if (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32) {
        work = image;
    } else if (image.format() == QImage::Format_Indexed8 && greyTable(image)) {
        work = image.copy();
        const QVector<QRgb> table = work.colorTable();
        bool identity = true;
        for (int i = 0; i < table.size(); ++i)
            identity = identity && qRed(table[i]) == i;
        // Indices are replaced by their grey values: with a table of black and white, index 1
        // becomes 255. Indices beyond the table stay as they are.
        if (!identity)
            for (int y = 0; y < work.height(); ++y) {
                uchar* line = work.scanLine(y);
                for (int x = 0; x < work.width(); ++x)
                    line[x] = line[x] < table.size() ? uchar(qRed(table[line[x]])) : line[x];
            }
        format = PixelFormat(ChannelSet(kSetGray), kTypeU8);
    } else {
        work = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    }
    const ISize size{work.width(), work.height()};
    const IRect rect{0, 0, size.width, size.height};
    const unsigned stride = unsigned(work.bytesPerLine());
    if (intoExisting) {
        plane.resize(size, true);
        const PixelFormat target = plane.pixelFormat(kQImageIds);
        eProcessingStatus status;
        const CMM::cProcessing::ptr_t p =
            CreateColorProcessing(format, {}, target, plane.profile(), kQImageIntent, &status);
        checkColorProcessing(status, format.channelSet(), target.channelSet());
        if (p)
            setDataCMM(plane, rect, work.constBits(), stride, *p);
        else
            tSetData(plane, rect, work.constBits(), stride, format);
        return true;
    }
    PixelFormat planeFormat = format;
    const bool appendAlpha = addAlpha && !format.contains(kChAlpha);
    if (appendAlpha)
        planeFormat.append(kChAlpha, format.pair(0).type);
    PixelPlane fresh(planeFormat, size);
    tSetData(fresh, rect, work.constBits(), stride, format);
    // format has no alpha, so tSetData was given none to write; the added channel is filled as
    // fully opaque.
    if (appendAlpha) {
        const uint8_t max = 255;
        PixelFormat alpha;
        alpha.append(kChAlpha, kTypeU8);
        fresh.fill(rect, &max, alpha);
    }
    plane.swap(fresh);
    return true;
}

bool planeToQImageCMM(QImage& out, const CMM::cProfileBase::ptr_t& target, const PixelPlane& plane)
{
    if (plane.width() <= 0 || plane.height() <= 0) {
        out = QImage();
        return true;
    }
    const PixelFormat f = plane.pixelFormat(kQImageIds);
    eProcessingStatus status;
    const CMM::cProcessing::ptr_t p =
        CreateColorProcessing(f, plane.profile(), PixelFormat::bgra8(), target, kQImageIntent, &status);
    checkColorProcessing(status, f.channelSet(), PixelFormat::bgra8().channelSet());
    // The buffer gets four-byte pixels either way; for a plane without alpha, RGB32 makes Qt
    // ignore the fourth byte.
    QImage image(plane.width(), plane.height(), f.contains(kChAlpha) ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (p)
        getDataCMM(plane, plane.rect(), image.bits(), unsigned(image.bytesPerLine()), *p);
    else
        tGetData(plane, plane.rect(), image.bits(), unsigned(image.bytesPerLine()), PixelFormat::bgra8());
    out = image;
    return true;
}

bool planeToQImage(QImage& out, const PixelPlane& plane, int limit)
{
    const ChannelSet set = plane.channelSet(0x7FFFFFFE);
    // A plane with one channel is shown as a ramp from black to white, without any colour
    // conversion.
    if (__builtin_popcount(set) == 1) {
        const ChannelId id = __builtin_ctz(set);
        return channelToQImage(out, *plane.channel(id), Qt::white, limit);
    }
    const int m = std::max(plane.width(), plane.height());
    if (limit >= m)
        return planeToQImageCMM(out, {}, plane);
    if (plane.width() <= 0 || plane.height() <= 0 || limit < 1) {
        out = QImage();
        return true;
    }
    const ISize target = fitSize(plane.size(), limit);
    QImage full;
    // Reducing first lets the colour conversion run on fewer pixels. For 4000 x 3000 at limit 500
    // the target is 500 x 375, so the channels are reduced to 1000 x 750, converted, and then
    // halved by scaleImageToFit.
    if (2 * limit < m) {
        PixelPlane reduced;
        reduced.setProfile(plane.profile());
        const ISize twice{2 * target.width, 2 * target.height};
        for (int id = 1; id < kMaxChannelSlots; ++id) {
            if (!(set & channelBit(id)))
                continue;
            const DataChannel* from = plane.channel(id);
            DataChannel c(twice, from->type());
            if (id <= 16)
                resampleChannel(c, *from, c.rect(), from->rect());
            reduced.setChannel(id, c);
        }
        planeToQImageCMM(full, {}, reduced);
    } else {
        planeToQImageCMM(full, {}, plane);
    }
    scaleImageToFit(out, full, limit);
    return true;
}

bool channelToQImage(QImage& out, const DataChannel& channel, const QColor& maxColor, int limit)
{
    const int m = std::max(channel.width(), channel.height());
    if (limit >= m) {
        channelRampImage(out, channel, Qt::black, maxColor);
        return true;
    }
    // Reached only when limit is below the larger side; the route above leaves empty and
    // non-numeric channels to channelRampImage's own test.
    if (channel.width() <= 0 || channel.height() <= 0 || limit < 1 || !isNumericType(channel.type())) {
        out = QImage();
        return true;
    }
    QImage ramp;
    if (2 * limit < m) {
        const ISize target = fitSize(channel.size(), limit);
        DataChannel c(ISize{2 * target.width, 2 * target.height}, channel.type());
        resampleChannel(c, channel, c.rect(), channel.rect());
        channelRampImage(ramp, c, Qt::black, maxColor);
    } else {
        channelRampImage(ramp, channel, Qt::black, maxColor);
    }
    scaleImageToFit(out, ramp, limit);
    return true;
}

void channelRampImage(QImage& out, const DataChannel& channel, const QColor& from, const QColor& to)
{
    if (channel.width() < 1 || channel.height() < 1 || !isNumericType(channel.type())) {
        out = QImage();
        return;
    }
    uint32_t table[256];
    const int f[4] = {from.alpha(), from.red(), from.green(), from.blue()};
    const int t[4] = {to.alpha(), to.red(), to.green(), to.blue()};
    // Blends each byte from f to t, adding 127 before the division by 255 to round: for 0 to 100,
    // entry 130 is (127 + 13000) / 255 = 51. Alpha goes in first and ends up in the top byte, as
    // QRgb has it.
    for (int i = 0; i < 256; ++i) {
        uint32_t v = 0;
        for (int k = 0; k < 4; ++k)
            v = (v << 8) | uint32_t((f[k] * 255 + 127 + i * (t[k] - f[k])) / 255);
        table[i] = v;
    }
    out = QImage(channel.width(), channel.height(), QImage::Format_RGB32);
    switch (channel.type()) {
    case kTypeU8: rampRows<uint8_t>(out, channel, table); break;
    case kTypeU16: rampRows<uint16_t>(out, channel, table); break;
    case kTypeFloat: rampRows<float>(out, channel, table); break;
    // Whatever other type isNumericType lets through is read as double.
    default: rampRows<double>(out, channel, table); break;
    }
}

void scaleImageToFit(QImage& out, const QImage& image, int size)
{
    const int b = std::max(image.width(), image.height());
    if (size == b || b <= 0) {
        out = image;
        return;
    }
    // The longer side becomes size, whether that shrinks or enlarges; a side that rounds to 0 is
    // raised to 1 by resampleImage.
    const double k = double(size) / double(b);
    resampleImage(out, image, roundAway(k * image.width()), roundAway(k * image.height()));
}

void resampleImage(QImage& out, const QImage& image, int width, int height)
{
    if (image.isNull()) {
        out = QImage();
        return;
    }
    const QImage src =
        (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32)
            ? image
            : image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    width = std::max(width, 1);
    height = std::max(height, 1);
    QImage dst(width, height, src.format());
    // Steps are in 1/256 of a source pixel, and each target pixel averages samples at a quarter
    // and three quarters of its span. Going from 8 to 4 columns, dx = 512 and column 1 reads
    // columns 2 and 3. Beyond a 2:1 reduction some source pixels are skipped, so the preview
    // functions reduce the channels beforehand.
    const int64_t dy = int64_t(src.height()) * 256 / height, dx = int64_t(src.width()) * 256 / width;
    const int lastRow = src.height() - 1, lastCol = src.width() - 1;
    std::vector<int> c0(static_cast<std::size_t>(width)), c1(static_cast<std::size_t>(width));
    for (int j = 0; j < width; ++j) {
        c0[std::size_t(j)] = int(std::min<int64_t>((dx / 4 + j * dx) >> 8, lastCol));
        c1[std::size_t(j)] = int(std::min<int64_t>(((3 * dx) / 4 + j * dx) >> 8, lastCol));
    }
    for (int i = 0; i < height; ++i) {
        const int r0 = int(std::min<int64_t>((dy / 4 + i * dy) >> 8, lastRow));
        const int r1 = int(std::min<int64_t>((dy / 4 + i * dy + dy / 2) >> 8, lastRow));
        const auto* a = reinterpret_cast<const uint32_t*>(src.constScanLine(r0));
        const auto* c = reinterpret_cast<const uint32_t*>(src.constScanLine(r1));
        auto* o = reinterpret_cast<uint32_t*>(dst.scanLine(i));
        for (int j = 0; j < width; ++j)
            o[j] = avg(avg(a[c0[std::size_t(j)]], a[c1[std::size_t(j)]]),
                       avg(c[c0[std::size_t(j)]], c[c1[std::size_t(j)]]));
    }
    // Assigned last, so out and image may be the same object.
    out = dst;
}

QCursor loadCursor(const char* name, int hotX, int hotY)
{
    const QString n = QString::fromUtf8(name);
    QPixmap pixmap;
    // The second folder is tried only if the first fails. If both fail, an error is logged and the
    // arrow cursor returned, without the given hot spot.
    if (!pixmap.load(QStringLiteral(":/cursors/") + n) && !pixmap.load(QStringLiteral(":/cursors/Resources/") + n)) {
        QMessageLogger(__FILE__, __LINE__, Q_FUNC_INFO, "default")
            .critical("Resource '%s' not found (searched: :/cursors and :/cursors/Resources)\n", name);
        return QCursor(Qt::ArrowCursor);
    }
    return QCursor(pixmap, hotX, hotY);
}

} // namespace Veltrin::DataStorage
