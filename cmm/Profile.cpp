/*
 * Reads an ICC profile from a file or a memory block into a cProfile and lets single tags be
 * changed afterwards. Both loaders end in Read, which puts a byte-counting device around the
 * caller's and gives ReadTags a second stream on it. ReadTags decodes the header, the tag table
 * and then the tags, through the handler picked by signature. The white and black points are
 * computed from tags, so they are refreshed once after loading and again when a setter changes a
 * tag they rest on. A load expects a fresh object, since tags already present are not cleared.
 */
#include "cmm/Profile.h"

#include "cmm/ReadBudget.h"
#include "cmm/TagReaders.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>

#include <algorithm>
#include <limits>

namespace Veltrin::CMM {

namespace {

// Stands for no single tag. It differs from chad, so UpdateDerived does not return early on it,
// even for a version 2 profile.
constexpr uint32_t kAllSignatures = 0xFFFFFFFFu;

// Tags that share their data are each read on their own; a profile may read
// its bytes this many times over, which leaves room for every tag of a
// genuine profile sharing one block.
constexpr qint64 kReadsPerByte = 16;

// Takes the fields in file order, so the stream must already be big-endian. The reserved bytes are
// read as well, because the tag count follows directly at byte 128.
bool ReadHeader(QDataStream& s, sProfileHeader& h)
{
    s >> h.size >> h.cmmType >> h.version >> h.deviceClass >> h.colorSpace >> h.pcs;
    for (uint16_t& d : h.date)
        s >> d;
    s >> h.magic >> h.platform >> h.flags >> h.manufacturer >> h.model >> h.attributes[0] >> h.attributes[1] >>
        h.renderingIntent >> h.illuminant[0] >> h.illuminant[1] >> h.illuminant[2] >> h.creator;
    s.readRawData(reinterpret_cast<char*>(h.profileId), 16);
    char reserved[28];
    s.readRawData(reserved, 28);
    return s.status() == QDataStream::Ok;
}

bool ContainsNoCase(const QString& text, const QString& part) { return text.contains(part, Qt::CaseInsensitive); }

} // namespace

// Converts 16.16 fixed point, where 65536 is 1.0, then divides by ten while all three values
// exceed 2. For example 96.42, 100, 82.49 becomes 9.642, 10, 8.249 and then 0.9642, 1, 0.8249. One
// value of 2 or less ends the scaling for all three, which keeps their ratios.
sCIEXYZ ScaleXYZ(int32_t x, int32_t y, int32_t z)
{
    sCIEXYZ v{float(x) / 65536.0f, float(y) / 65536.0f, float(z) / 65536.0f};
    while (v.X > 2.0f && v.Y > 2.0f && v.Z > 2.0f) {
        v.X *= 0.1f;
        v.Y *= 0.1f;
        v.Z *= 0.1f;
    }
    return v;
}

cProfile::cProfile() : creationTime(QDateTime::currentDateTime()) {}

cProfile::~cProfile() = default;

bool cProfile::LoadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCCritical(CmmLogCategory()).noquote().nospace()
            << QStringLiteral("Failed to open file %1: %2\n").arg(path, file.errorString());
        return false;
    }
    QDataStream stream(&file);
    if (!Read(stream, path)) {
        qCDebug(CmmLogCategory()).noquote().nospace() << QStringLiteral("Failed load profile: \"%1\"\n").arg(path);
        return false;
    }
    return true;
}

bool cProfile::LoadMemory(const void* data, std::size_t size)
{
    // A null pointer with size 0 passes this test and fails later as a header that is too short.
    if (!data && size)
        return false;
    // QBuffer addresses at most INT_MAX bytes; no profile comes near that.
    if (size > std::size_t(std::numeric_limits<int>::max())) {
        qCCritical(CmmLogCategory()).noquote().nospace() << "Invalid 'MemoryBlock' profile header\n";
        return false;
    }
    QByteArray bytes(static_cast<const char*>(data), int(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    return Read(stream, QStringLiteral("MemoryBlock"));
}

bool cProfile::Read(QDataStream& stream, const QString& name)
{
    QIODevice* const source = stream.device();
    if (!source)
        return false;
    // A 3000-byte source may hand out 48000 bytes in total. Without the limit, a small file whose
    // many table entries point at one large block could cause far more reading than its size
    // suggests.
    cReadBudgetDevice budget(*source, kReadsPerByte * std::max<qint64>(source->size(), 0));
    QDataStream counted(&budget);
    const bool ok = ReadTags(counted, name);
    if (!ok && budget.Exhausted())
        qCCritical(CmmLogCategory()).noquote().nospace()
            << "Tags of '" << name << "' profile read more than " << kReadsPerByte << " times its size\n";
    // The caller's stream does no reading itself, so the outcome has to be carried over to it. Its
    // byte order stays as the caller set it.
    stream.setStatus(counted.status());
    return ok;
}

bool cProfile::ReadTags(QDataStream& s, const QString& name)
{
    s.setByteOrder(QDataStream::BigEndian);
    // Returns false in each case, so callers can return its result directly. A failure already
    // recorded in the stream is kept and adds no log line here.
    auto corrupted = [&]() {
        if (s.status() != QDataStream::Ok)
            return false;
        s.setStatus(QDataStream::ReadCorruptData);
        qCCritical(CmmLogCategory()).noquote().nospace() << "Corrupted '" << name << "' profile structure\n";
        return false;
    };

    sProfileHeader h;
    // A wrong magic number does not return here; the status set below makes the next test refuse
    // the profile.
    if (!ReadHeader(s, h) || h.magic != Sig("acsp")) {
        s.setStatus(QDataStream::ReadCorruptData);
        qCCritical(CmmLogCategory(), "Corrupted profile header\n");
    }
    if (s.status() != QDataStream::Ok || h.size < 128) {
        s.setStatus(QDataStream::ReadCorruptData);
        qCCritical(CmmLogCategory()).noquote().nospace() << "Invalid '" << name << "' profile header\n";
        return false;
    }

    // From here on the object changes. A later failure leaves the new header values and the tags
    // read so far in place, so an object whose load returned false must be dropped.
    cmmType = h.cmmType;
    version = h.version;
    deviceClass = h.deviceClass;
    colorSpace = h.colorSpace;
    pcs = h.pcs;
    creationTime =
        QDateTime(QDate(h.date[0], h.date[1], h.date[2]), QTime(h.date[3], h.date[4], h.date[5]), Qt::LocalTime);
    platform = h.platform;
    flags = h.flags;
    manufacturer = h.manufacturer;
    model = h.model;
    attributes = h.attributes[0];
    renderingIntent = h.renderingIntent;
    illuminant = ScaleXYZ(h.illuminant[0], h.illuminant[1], h.illuminant[2]);
    creator = h.creator;
    std::copy(std::begin(h.profileId), std::end(h.profileId), profileId.begin());

    qint32 count = 0;
    s >> count;
    // The declared size must hold the whole table: with a size of 200, 6 entries fit (128 + 72)
    // and 7 do not (212). The 64-bit product keeps a huge count from wrapping around and passing.
    if (s.status() != QDataStream::Ok || count <= 0 || 128u + 12u * uint64_t(count) > h.size)
        return corrupted();

    // A table longer than the data is a short read; never allocate for it.
    if (int64_t(count) > RemainingBytes(s) / 12) {
        s.setStatus(QDataStream::ReadPastEnd);
        return corrupted();
    }
    std::vector<sTagEntry> entries(static_cast<size_t>(count));
    for (size_t i = 0; i < entries.size(); ++i) {
        sTagEntry& e = entries[i];
        s >> e.signature >> e.offset >> e.size;
        if (s.status() != QDataStream::Ok)
            return corrupted();
        // An offset below 128 would point into the header. One such entry, or an empty one,
        // rejects the whole profile before any tag is read.
        if (e.offset < 128 || e.size == 0) {
            qCCritical(CmmLogCategory(), "Invalid icTags%d[%p], offset: %d, size: %d\n", int(i + 1),
                       static_cast<const void*>(&e), int(e.offset), int(e.size));
            return corrupted();
        }
    }

    QIODevice* device = s.device();
    // Runs only after the table is complete, because each seek moves the device the table was read
    // from. The order is that of the table, so stopping at one entry also skips those listed after
    // it.
    for (const sTagEntry& e : entries) {
        // An offset beyond the data ends the tag reading; what was read stays.
        if (int64_t(e.offset) >= device->size() || !device->seek(e.offset))
            break;
        sTagReadContext ctx{this, &s, e.signature, e.offset, e.size};
        std::optional<cTagObject> object = SelectTagHandler(e.signature).read(ctx);
        if (!object)
            return corrupted();
        // Quiet, because the derived points may need several tags and the table can list them in
        // any order. A signature listed twice keeps its later value.
        SetTagObject(e.signature, std::move(*object), true);
    }
    UpdateDerived(kAllSignatures);
    return true;
}

// Replaces the tag's value as a whole, whatever it held before, unlike SetTyped, which can merge
// curves.
void cProfile::SetTagObject(uint32_t signature, cTagObject object, bool quiet)
{
    tags.insert_or_assign(signature, std::move(object));
    if (!quiet && (signature == Sig("wtpt") || signature == Sig("bkpt") || signature == Sig("chad")))
        UpdateDerived(signature);
}

// Adds a missing tag, replaces one that holds another type, and assigns in place when the type
// matches. Only curves are merged: a type 0 curve set over a type 3 one brings its table and
// checksum but leaves type 3 and its parameters.
template <class T>
void cProfile::SetTyped(uint32_t signature, const T& value)
{
    auto it = tags.find(signature);
    if (it == tags.end())
        tags.emplace(signature, cTagObject(value));
    else if (T* current = std::get_if<T>(&it->second)) {
        if constexpr (std::is_same_v<T, sToneCurve>) {
            // A tabulated source keeps the target's type and parameters.
            if (value.type != 0) {
                current->type = value.type;
                current->params = value.params;
            }
            current->checksum = value.checksum;
            current->table = value.table;
        } else {
            *current = value;
        }
    } else
        it->second = value;
    if (signature == Sig("wtpt") || signature == Sig("bkpt") || signature == Sig("chad"))
        UpdateDerived(signature);
}

void cProfile::SetText(uint32_t signature, const QString& text) { SetTyped(signature, text); }
void cProfile::SetXYZ(uint32_t signature, const sCIEXYZ& value) { SetTyped(signature, value); }
void cProfile::SetCurve(uint32_t signature, const sToneCurve& curve) { SetTyped(signature, curve); }
void cProfile::SetChromaticity(uint32_t signature, const sChromaticity& value) { SetTyped(signature, value); }
void cProfile::SetLUT(uint32_t signature, const cLUT& lut) { SetTyped(signature, lut); }

// Starts from the stored tags each time, so repeated calls do not apply the inverse matrix twice.
// A missing white point becomes D50 and a missing black point zero. In version 2 profiles chad
// plays no part.
void cProfile::UpdateDerived(uint32_t signature)
{
    if (signature == Sig("chad") && !IsVersion4())
        return;
    const sCIEXYZ* white = Tag<sCIEXYZ>(Sig("wtpt"));
    const sCIEXYZ* black = Tag<sCIEXYZ>(Sig("bkpt"));
    mediaWhitePoint = white ? *white : kD50XYZ;
    mediaBlackPoint = black ? *black : sCIEXYZ{0, 0, 0};
    if (!IsVersion4())
        return;
    // Version 4 stores the points adapted to D50; undo the adaptation.
    sMatrix3x3 chad, inverse;
    // The white point must be assigned before this call, which falls back on it when there is no
    // chad tag. If the matrix has no inverse, the points stay as stored.
    GetAdaptationMatrix(chad);
    if (!InvertMatrix3(chad, inverse))
        return;
    mediaWhitePoint = inverse * mediaWhitePoint;
    mediaBlackPoint = inverse * mediaBlackPoint;
}

// Prefers the chad tag, then a matrix computed from white point and illuminant for display
// profiles or when flag bit 0 is set, then the identity. Each path fills the result and returns
// true.
bool cProfile::GetAdaptationMatrix(sMatrix3x3& out) const
{
    if (const sMatrix3x3* chad = Tag<sMatrix3x3>(Sig("chad"))) {
        out = *chad;
        return true;
    }
    if (deviceClass == Sig("mntr") || (flags & 1u)) {
        if (AdaptationMatrix(mediaWhitePoint, illuminant, nullptr, out))
            return true;
    }
    out = sMatrix3x3::identity();
    return true;
}

QString cProfile::Text(uint32_t signature) const
{
    const QString* text = Tag<QString>(signature);
    return text ? *text : QString();
}

// The manager builds registry names from this text, so changing the rules changes the names under
// which imported profiles are found. Description "Photo" with manufacturer "Maker" gives "Maker -
// Photo", while "Maker Photo" stays as it is because it already contains the manufacturer.
QString cProfile::DisplayName() const
{
    QString a = Text(Sig("desc"));
    if (a.startsWith(QLatin1String("Copyrig")))
        a.clear();
    QString b = Text(Sig("dmnd"));
    if (ContainsNoCase(b, QStringLiteral("http")))
        b.clear();
    if (!a.isEmpty())
        return (b.isEmpty() || ContainsNoCase(a, b)) ? a : QStringLiteral("%1 - %2").arg(b, a);
    QString c = Text(Sig("dmdd"));
    if (ContainsNoCase(c, QStringLiteral("http")))
        c.clear();
    // Without a usable description the model text leads, as in "Panel - Maker". It stands alone
    // when it is longer than 30 characters or starts with the manufacturer's first eight.
    if (b.isEmpty() || c.size() > 30 || c.startsWith(b.left(8)))
        return c;
    return QStringLiteral("%1 - %2").arg(c, b);
}

// The cast yields null both for an empty handle and for a profile of another class, so callers
// need one test only.
cProfile::ptr_t ToProfile(const cProfileBase::ptr_t& handle)
{
    return cProfile::ptr_t(dynamic_cast<cProfile*>(handle.get()));
}

} // namespace Veltrin::CMM
