/*
 * Decodes the body of a profile tag from a data stream into a tag object. SelectTagHandler maps a
 * tag signature to a reader; apart from the raw one, each reader first takes the type word through
 * ReadTagBase and then checks or branches on it. Errors collect in the stream's status, so a
 * reader can take several fields and test once, and a reader that gives up returns an empty
 * optional. The stream must stand at the start of the tag, and the table readers also seek to
 * positions counted from the tag's offset in the context.
 */
#include "cmm/TagReaders.h"

#include "cmm/ColorSpaceTables.h"

#include <QDataStream>
#include <QIODevice>
#include <QTextCodec>

#include <cmath>
#include <cstdarg>

namespace Veltrin::CMM {

namespace {

constexpr const char* kBadType = "Bad tag signature %x found\n";

// Past the end of the data this yields 0 and the stream keeps the error, so callers may read
// several fields before testing Ok. The same holds for the three readers below.
int32_t ReadS32(QDataStream& s)
{
    qint32 v = 0;
    s >> v;
    return v;
}

uint32_t ReadU32(QDataStream& s)
{
    quint32 v = 0;
    s >> v;
    return v;
}

uint16_t ReadU16(QDataStream& s)
{
    quint16 v = 0;
    s >> v;
    return v;
}

uint8_t ReadU8(QDataStream& s)
{
    quint8 v = 0;
    s >> v;
    return v;
}

bool Ok(const QDataStream& s) { return s.status() == QDataStream::Ok; }

// Reads exactly count bytes, never allocating more than the device still holds.
bool ReadBytes(QDataStream& s, int64_t count, QByteArray& out)
{
    // The count may come straight from the profile, so it is tested before the buffer is sized. A
    // count of 0 succeeds with an empty buffer.
    if (count < 0 || count > RemainingBytes(s)) {
        s.setStatus(QDataStream::ReadPastEnd);
        return false;
    }
    out.resize(int(count));
    return count == 0 || s.readRawData(out.data(), int(count)) == int(count);
}

// Moves the device under the stream, which works because QDataStream keeps no read buffer of its
// own. The end position itself is accepted; a read from there then fails.
bool SeekTo(QDataStream& s, int64_t pos)
{
    QIODevice* d = s.device();
    return pos >= 0 && pos <= d->size() && d->seek(pos);
}

// Cuts at the first zero byte, so padding after the terminator does not end up in the string. Text
// without a terminator is taken whole.
QString Utf8UpToZero(const QByteArray& bytes)
{
    const int zero = bytes.indexOf('\0');
    return QString::fromUtf8(zero < 0 ? bytes : bytes.left(zero));
}

// ---- text ---------------------------------------------------------------

std::optional<cTagObject> ReadMluc(sTagReadContext& ctx)
{
    QDataStream& s = *ctx.stream;
    const uint32_t count = ReadU32(s);
    const uint32_t recordSize = ReadU32(s);
    // An unexpected record layout gives an empty string, not a failure, so the tag still loads.
    if (recordSize != 12)
        return cTagObject(QString());
    uint32_t length = 0, offset = 0;
    for (uint32_t i = 0; i < count && Ok(s); ++i) {
        const uint16_t language = ReadU16(s);
        const uint16_t country = ReadU16(s);
        const uint32_t len = ReadU32(s);
        const uint32_t off = ReadU32(s);
        if (!Ok(s))
            break;
        // An offset of 0 means that nothing is chosen yet, so the first record becomes the
        // fallback and an English one replaces it.
        if (language == 0x656E /* en */ || offset == 0) {
            length = len;
            offset = off;
            if (country == 0x5553 /* US */)
                break;
        }
    }
    if (!Ok(s) || length == 0 || offset == 0)
        return cTagObject(QString());
    const int64_t follow = 16 + 12 * int64_t(count);
    if (int64_t(offset) != follow) {
        const int64_t target = s.device()->pos() + (int64_t(offset) - follow);
        if (!SeekTo(s, target))
            return cTagObject(QString());
    }
    // Long text is cut to 20480 bytes, and a length beyond the data is cut to what is left instead
    // of being refused.
    const int64_t want = std::min<int64_t>(std::min<int64_t>(length, 20480), RemainingBytes(s));
    QByteArray bytes;
    if (!ReadBytes(s, want, bytes))
        return std::nullopt;
    // Two bytes make one UTF-16 unit, so an odd last byte is dropped; 20480 bytes give at most
    // 10240 units.
    const int units = std::min(bytes.size() / 2, 10240);
    QString text(units, Qt::Uninitialized);
    // Units are stored high byte first: 0x00 0x41 becomes the letter A.
    for (int i = 0; i < units; ++i)
        text[i] = QChar(ushort((uint8_t(bytes[2 * i]) << 8) | uint8_t(bytes[2 * i + 1])));
    return cTagObject(text);
}

// ---- lookup tables ------------------------------------------------------

bool IsIdentityCurve(const sToneCurve& c)
{
    const int n = c.entries();
    // One entry describes no line, and the division by n - 1 below needs at least two.
    if (n < 2)
        return false;
    for (int i = 0; i < n; ++i) {
        const int ideal = int(float(i) * 65535.0f / float(n - 1) + 0.5f);
        // Up to 3 codes of rounding still count as identity. An 8-bit identity table fits exactly,
        // as entry i reads i * 257 and 65535 / 255 is 257.
        if (std::abs(int(c.table[size_t(i)]) - ideal) >= 4)
            return false;
    }
    return true;
}

// Stores a lut8/lut16 curve set unless every curve is the identity.
void StoreLutCurves(cLUT& lut, int kind, std::vector<sToneCurve>& curves)
{
    for (const sToneCurve& c : curves)
        if (!IsIdentityCurve(c)) {
            // SetCurves gets only a pointer to the first curve, so the vector must hold one curve
            // for each channel of that side.
            lut.SetCurves(kind, curves.data());
            return;
        }
}

bool ReadTableCurves(QDataStream& s, int channels, int entries, bool eightBit, std::vector<sToneCurve>& out)
{
    // Computed in 64 bits and compared with the data left before any table is allocated, so a
    // false entry count cannot cause a large allocation.
    const int64_t bytes = int64_t(channels) * entries * (eightBit ? 1 : 2);
    if (bytes > RemainingBytes(s)) {
        s.setStatus(QDataStream::ReadPastEnd);
        return false;
    }
    out.assign(size_t(channels), sToneCurve());
    for (sToneCurve& c : out) {
        c.table.resize(size_t(entries));
        // Multiplying by 257 repeats the byte in both halves, which maps 0xFF to 0xFFFF and keeps
        // 0 at 0.
        for (uint16_t& v : c.table)
            v = eightBit ? uint16_t(ReadU8(s) * 257) : ReadU16(s);
        if (!Ok(s))
            return false;
        // The checksum covers the table's contents, so it is taken once they are complete.
        c.checksum = CurveChecksum(c);
    }
    return true;
}

// Fills the table at the size it already has, so SetGrid must run first.
bool ReadGridEntries(QDataStream& s, cLUT& lut, bool eightBit)
{
    // The grid in one read: a stream read per entry costs far more than the
    // entry, and a profile's grid has tens of thousands of them.
    QByteArray raw;
    if (!ReadBytes(s, int64_t(lut.table.size()) * (eightBit ? 1 : 2), raw)) {
        s.setStatus(QDataStream::ReadPastEnd);
        return false;
    }
    const auto* p = reinterpret_cast<const uint8_t*>(raw.constData());
    for (uint16_t& v : lut.table) {
        // A byte such as 0x12 widens to 0x1212; 16-bit entries are joined high byte first.
        v = eightBit ? uint16_t(p[0] * 257) : uint16_t(p[0] << 8 | p[1]);
        p += eightBit ? 1 : 2;
    }
    return Ok(s);
}

// Nine numbers, row by row, kept as the raw 16.16 integers of the profile.
cLUT::Matrix ReadMatrix(QDataStream& s)
{
    cLUT::Matrix m{};
    for (auto& row : m)
        for (int32_t& v : row)
            v = ReadS32(s);
    return m;
}

// Checks the channel counts and, for a nonzero point count, the grid's size against the data left.
// ReadLutAB passes 0 points because it knows only the channels at that time.
bool ValidGrid(QDataStream& s, int points, int inputs, int outputs)
{
    if (inputs < 1 || inputs > cLUT::kMaxChannels || outputs < 1 || outputs > cLUT::kMaxChannels) {
        FailRead(s, "Invalid LUT channel count %d/%d.\n", inputs, outputs);
        return false;
    }
    // Every entry takes at least one byte: a grid larger than the data left
    // is refused before anything is allocated for it.
    if (points != 0 && int64_t(cLUT::GridSize(points, inputs, outputs)) > RemainingBytes(s)) {
        FailRead(s, "Invalid CLUT structure\n");
        return false;
    }
    return true;
}

// Lists the tags whose tables take connection-space values as input. For these AdjustLut8ForLab
// corrects the matrix in front of the table; for the others it corrects the grid entries that come
// out.
bool IsOutputSideOfPcs(uint32_t sig)
{
    switch (sig) {
    case Sig("B2A0"):
    case Sig("B2A1"):
    case Sig("B2A2"):
    case Sig("gamt"):
    case Sig("pre0"):
    case Sig("pre1"):
    case Sig("pre2"): return true;
    default: return false;
    }
}

// Version 2 Lab in 8-bit tables: scale the input matrix by 257/256 and/or
// drop the low byte of the grid entries.
void AdjustLut8ForLab(sTagReadContext& ctx, cLUT& lut)
{
    const cProfile& p = *ctx.profile;
    if (p.pcs != Sig("Lab "))
        return;
    const bool labData = p.colorSpace == Sig("Lab ");
    // With a Lab device space both ends of the table are Lab, so both corrections apply; otherwise
    // exactly one of them does.
    const bool scaleMatrix = labData || IsOutputSideOfPcs(ctx.signature);
    const bool dropLowByte = labData || !IsOutputSideOfPcs(ctx.signature);
    if (scaleMatrix) {
        // A table without a matrix starts from the identity, so that the scale has something to
        // act on: 65536 becomes 65792, which is 257/256.
        cLUT::Matrix m = (lut.flags & cLUT::kLutMatrix) ? lut.matrix : cLUT::IdentityMatrix();
        for (auto& row : m)
            for (int32_t& v : row)
                v = RoundClamp(double(float(v) / 65536.0f * (257.0f / 256.0f) * 65536.0f), INT32_MIN, INT32_MAX);
        lut.matrix = m;
        lut.flags |= cLUT::kLutMatrix;
    }
    // ReadGridEntries repeated each byte, so 0x80 arrived as 0x8080. Clearing the low half leaves
    // 0x8000, the byte times 256, as version 2 Lab encodes it.
    if (dropLowByte)
        for (uint16_t& v : lut.table)
            v = uint16_t(v & 0xFF00);
    if (!(lut.flags & cLUT::kLutMatrix))
        return;
    // Some 8-bit Lab tables expect a and b offset by 128: keep whichever
    // setting maps the Lab white nearer to the device white.
    uint16_t deviceWhite[4], labWhite[4];
    const int channels = ColorSpaceEndpoints(p.colorSpace, deviceWhite, nullptr);
    // A colour space without known endpoints gives no white to compare with, so the setting stays
    // as it was.
    if (channels == 0)
        return;
    ColorSpaceEndpoints(Sig("Lab "), labWhite, nullptr);
    double distance[2];
    // Sends Lab white through the whole table once per setting and measures the Euclidean distance
    // of the result from device white.
    for (uint8_t fix = 0; fix < 2; ++fix) {
        lut.neutralAxisFix = fix;
        lut.SelectEvaluator();
        uint16_t in[cLUT::kMaxChannels] = {}, out[cLUT::kMaxChannels] = {};
        std::copy(labWhite, labWhite + 3, in);
        // A table that cannot be evaluated leaves the output at zero in both rounds. The distances
        // are then equal and setting 0 is kept.
        if (lut.IsValid())
            lut.Eval(in, out);
        double sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += double(int(out[c]) - int(deviceWhite[c])) * double(int(out[c]) - int(deviceWhite[c]));
        distance[fix] = std::sqrt(sum);
    }
    // Needs a strictly smaller distance to switch, so a tie keeps 0. The loop ended on setting 1,
    // and ReadLutTag selects the evaluator again for the one stored here.
    lut.neutralAxisFix = distance[1] < distance[0] ? 1 : 0;
}

// Reads the parts in their stored order: header, matrix, input curves, grid, output curves. The
// curves have a fixed 256 entries per channel, so no entry counts are stored.
bool ReadLut8(sTagReadContext& ctx, cLUT& lut)
{
    QDataStream& s = *ctx.stream;
    int inputs = ReadU8(s), outputs = ReadU8(s), points = ReadU8(s);
    ReadU8(s);
    points = std::min(points, 100);
    inputs = std::min(inputs, 16);
    outputs = std::min(outputs, 16);
    const cLUT::Matrix m = ReadMatrix(s);
    if (!Ok(s) || !ValidGrid(s, points, inputs, outputs))
        return false;
    // Sizes the table that ReadGridEntries fills, so it has to come before the grid is read.
    lut.SetGrid(points, inputs, outputs, false);
    std::vector<sToneCurve> curves;
    if (!ReadTableCurves(s, inputs, 256, true, curves))
        return false;
    StoreLutCurves(lut, cLUT::kInput, curves);
    if (!ReadGridEntries(s, lut, true) || !ReadTableCurves(s, outputs, 256, true, curves))
        return false;
    StoreLutCurves(lut, cLUT::kOutput, curves);
    // A 3x3 matrix fits only three inputs. For other counts the nine numbers are still read, to
    // keep the stream in step, and then ignored.
    if (inputs == 3)
        lut.SetMatrix(cLUT::kLutMatrix, m, cLUT::Offset{});
    // Has to come last, because it evaluates the table and needs its curves, grid and matrix in
    // place.
    AdjustLut8ForLab(ctx, lut);
    return Ok(s);
}

bool ReadLut16(sTagReadContext& ctx, cLUT& lut)
{
    QDataStream& s = *ctx.stream;
    const int inputs = ReadU8(s), outputs = ReadU8(s), points = ReadU8(s);
    ReadU8(s);
    const cLUT::Matrix m = ReadMatrix(s);
    // Unlike the 8-bit form, the curve lengths are stored, once for each side. A length of 0 means
    // that side has no curves and takes no bytes.
    const int inEntries = ReadU16(s), outEntries = ReadU16(s);
    if (!Ok(s) || !ValidGrid(s, points, inputs, outputs))
        return false;
    lut.SetGrid(points, inputs, outputs, false);
    std::vector<sToneCurve> curves;
    if (inEntries != 0) {
        if (!ReadTableCurves(s, inputs, inEntries, false, curves))
            return false;
        StoreLutCurves(lut, cLUT::kInput, curves);
    }
    if (!ReadGridEntries(s, lut, false))
        return false;
    if (outEntries != 0) {
        if (!ReadTableCurves(s, outputs, outEntries, false, curves))
            return false;
        StoreLutCurves(lut, cLUT::kOutput, curves);
    }
    if (inputs == 3)
        lut.SetMatrix(cLUT::kLutMatrix, m, cLUT::Offset{});
    return Ok(s);
}

// Reads one curve for each channel, each with its own type header, from an absolute position. The
// channel counts of the table must be set before, as they decide how many curves follow.
bool ReadLutCurveSet(sTagReadContext& ctx, cLUT& lut, int64_t pos, int kind)
{
    QDataStream& s = *ctx.stream;
    if (!SeekTo(s, pos))
        return false;
    // Input and pre curves lie on the input side of the grid, output and post curves on the other,
    // so each kind takes the channel count of its side.
    const int count = (kind == cLUT::kInput || kind == cLUT::kPre) ? lut.inputChannels : lut.outputChannels;
    std::vector<sToneCurve> curves(static_cast<size_t>(count));
    size_t longest = 0;
    for (sToneCurve& c : curves) {
        if (!ReadCurve(ctx, c))
            return false;
        const int64_t at = s.device()->pos();
        // Curves are padded to 4 bytes: one that ends at position 110 is followed by the next at
        // 112. The position counts from the start of the device.
        if (at % 4 != 0 && !SeekTo(s, (at + 3) / 4 * 4))
            return false;
        longest = std::max(longest, c.table.size());
    }
    // Curves in one set may differ in length; a gamma curve, for example, is built with 4096
    // entries. The shorter ones are resampled so that the set shares the longest count.
    for (sToneCurve& c : curves)
        if (c.table.size() != longest)
            ResampleCurve(c, unsigned(longest));
    lut.SetCurves(kind, curves.data());
    return Ok(s);
}

bool ReadLutMatrix(sTagReadContext& ctx, cLUT& lut, int64_t pos, uint32_t kind)
{
    QDataStream& s = *ctx.stream;
    if (!SeekTo(s, pos))
        return false;
    const cLUT::Matrix m = ReadMatrix(s);
    // The braces matter: they guarantee that the three reads run left to right, in stored order.
    // Arguments in parentheses would carry no such promise.
    const cLUT::Offset off{ReadS32(s), ReadS32(s), ReadS32(s)};
    if (Ok(s))
        lut.SetMatrix(kind, m, off);
    return Ok(s);
}

bool ReadLutGrid(sTagReadContext& ctx, cLUT& lut, int64_t pos)
{
    QDataStream& s = *ctx.stream;
    if (!SeekTo(s, pos))
        return false;
    uint8_t head[20];
    // A fixed header of 20 bytes stands before the entries. Byte 0 gives the grid points and byte
    // 16 the bytes per entry.
    if (s.readRawData(reinterpret_cast<char*>(head), 20) != 20) {
        FailRead(s, "Invalid CLUT structure\n");
        return false;
    }
    const int points = head[0];
    if (!ValidGrid(s, points, lut.inputChannels, lut.outputChannels))
        return false;
    lut.SetGrid(points, lut.inputChannels, lut.outputChannels, false);
    lut.gridPrecision = head[16];
    if (lut.gridPrecision != 1 && lut.gridPrecision != 2) {
        FailRead(s, "Unknow CLUT precission of %u", unsigned(lut.gridPrecision));
        return false;
    }
    // A precision of 1 reads single bytes and widens them; 2 reads 16-bit entries.
    return ReadGridEntries(s, lut, lut.gridPrecision == 1);
}

// Reads a table whose parts are found by offset, so they may lie in the profile in another order
// than they are read here. An offset of 0 means the part is absent and is skipped.
bool ReadLutAB(sTagReadContext& ctx, cLUT& lut, bool aToB)
{
    QDataStream& s = *ctx.stream;
    const int inputs = ReadU8(s), outputs = ReadU8(s);
    ReadU16(s);
    uint32_t off[5];
    for (uint32_t& o : off)
        o = ReadU32(s);
    // Passing 0 points limits the check to the channel counts; the grid is checked when its own
    // header is read.
    if (!Ok(s) || !ValidGrid(s, 0, inputs, outputs))
        return false;
    // Must be set before any part is read, since the curve and grid readers take their counts from
    // here.
    lut.inputChannels = inputs;
    lut.outputChannels = outputs;
    const int64_t base = ctx.offset;
    const uint32_t bCurves = off[0], matrix = off[1], mCurves = off[2], clut = off[3], aCurves = off[4];
    if (aToB) {
        // Toward the connection space a pixel meets the A curves, grid, M curves, matrix and B
        // curves in turn. The A curves are therefore the input set and the B curves the output
        // set, with M curves and matrix behind the grid.
        if ((bCurves && !ReadLutCurveSet(ctx, lut, base + bCurves, cLUT::kOutput)) ||
            (matrix && !ReadLutMatrix(ctx, lut, base + matrix, cLUT::kLutPostMatrix)) ||
            (mCurves && !ReadLutCurveSet(ctx, lut, base + mCurves, cLUT::kPost)) ||
            (clut && !ReadLutGrid(ctx, lut, base + clut)) ||
            (aCurves && !ReadLutCurveSet(ctx, lut, base + aCurves, cLUT::kInput)))
            return false;
    } else {
        // The other direction mirrors this: B curves are the input set, matrix and M curves come
        // before the grid, and A curves are the output set.
        if ((bCurves && !ReadLutCurveSet(ctx, lut, base + bCurves, cLUT::kInput)) ||
            (matrix && !ReadLutMatrix(ctx, lut, base + matrix, cLUT::kLutPreMatrix)) ||
            (mCurves && !ReadLutCurveSet(ctx, lut, base + mCurves, cLUT::kPre)) ||
            (clut && !ReadLutGrid(ctx, lut, base + clut)) ||
            (aCurves && !ReadLutCurveSet(ctx, lut, base + aCurves, cLUT::kOutput)))
            return false;
    }
    const cProfile& p = *ctx.profile;
    if (p.pcs == Sig("Lab ") && p.IsVersion4()) {
        const uint32_t sig = ctx.signature;
        const bool common = sig == Sig("gamt") || sig == Sig("pre0") || sig == Sig("pre1") || sig == Sig("pre2");
        const bool own = aToB ? (sig == Sig("A2B0") || sig == Sig("A2B1") || sig == Sig("A2B2"))
                              : (sig == Sig("B2A0") || sig == Sig("B2A1") || sig == Sig("B2A2"));
        // A device table's output is Lab only in a Lab device space; device
        // values keep their full range.
        const bool labOutput = aToB || !own || p.colorSpace == Sig("Lab ");
        // In a version 4 Lab profile with RGB device values, A2B0 gets only the output flag and
        // B2A0 only the input flag. A gamt table stored as mBA gets both. A signature that belongs
        // to the opposite direction gets neither.
        if (common || own)
            lut.flags |=
                (aToB ? 0u : uint32_t(cLUT::kLutInputLabV4)) | (labOutput ? uint32_t(cLUT::kLutOutputLabV2) : 0u);
    }
    return Ok(s);
}

// ---- the table of handlers ---------------------------------------------

const sTagHandler kText{"text", &ReadTextTag};
const sTagHandler kXYZ{"XYZ", &ReadXYZTag};
const sTagHandler kMatrix{"matrix", &ReadMatrixTag};
const sTagHandler kCurve{"curve", &ReadCurveTag};
const sTagHandler kLut{"lut", &ReadLutTag};
const sTagHandler kChrm{"chromaticity", &ReadChromaticityTag};
const sTagHandler kDate{"date", &ReadDateTimeTag};
const sTagHandler kUnknown{"raw", &ReadUnknownTag};

} // namespace

// Bounds the allocations of the readers. It gives 0 without a device and also when the position
// lies beyond the end.
int64_t RemainingBytes(const QDataStream& stream)
{
    const QIODevice* d = stream.device();
    return d ? std::max<int64_t>(0, d->size() - d->pos()) : 0;
}

// The message is formatted only when the category is enabled, but the status is set either way, so
// later Ok tests fail. QDataStream keeps the first error, so an earlier read past the end is not
// replaced.
void FailRead(QDataStream& stream, const char* format, ...)
{
    if (CmmLogCategory().isCriticalEnabled()) {
        va_list ap;
        va_start(ap, format);
        const QString text = QString::vasprintf(format, ap);
        va_end(ap);
        qCCritical(CmmLogCategory()).noquote().nospace() << text;
    }
    stream.setStatus(QDataStream::ReadCorruptData);
}

// Chooses by the tag's signature, not by the type stored in its body; the reader checks the type
// itself. Unlisted signatures go to the raw reader, so unfamiliar tags are kept as bytes. The
// returned reference points to a constant with static lifetime.
const sTagHandler& SelectTagHandler(uint32_t sig)
{
    switch (sig) {
    case Sig("cprt"):
    case Sig("desc"):
    case Sig("dmdd"):
    case Sig("dmnd"):
    case Sig("vued"):
    case Sig("targ"): return kText;
    case Sig("wtpt"):
    case Sig("bkpt"):
    case Sig("rXYZ"):
    case Sig("gXYZ"):
    case Sig("bXYZ"): return kXYZ;
    case Sig("chad"): return kMatrix;
    case Sig("rTRC"):
    case Sig("gTRC"):
    case Sig("bTRC"):
    case Sig("kTRC"): return kCurve;
    case Sig("A2B0"):
    case Sig("A2B1"):
    case Sig("A2B2"):
    case Sig("B2A0"):
    case Sig("B2A1"):
    case Sig("B2A2"):
    case Sig("gamt"):
    case Sig("pre0"):
    case Sig("pre1"):
    case Sig("pre2"): return kLut;
    case Sig("chrm"): return kChrm;
    case Sig("calt"): return kDate;
    default: return kUnknown;
    }
}

// Consumes the 8 bytes in front of a typed body: the type word and four bytes that are ignored.
bool ReadTagBase(sTagReadContext& ctx, uint32_t& type)
{
    QDataStream& s = *ctx.stream;
    type = ReadU32(s);
    ReadU32(s);
    // A failed read also leaves the type at 0, so Ok is tested first and only a stored zero is
    // reported as a bad base.
    if (Ok(s) && type == 0) {
        FailRead(s, "Bad icTagBase\n");
        return false;
    }
    return Ok(s);
}

// Also called by ReadLutCurveSet for curves inside a table, so it must leave the stream right
// after the curve's last byte.
bool ReadCurve(sTagReadContext& ctx, sToneCurve& curve)
{
    QDataStream& s = *ctx.stream;
    uint32_t type = 0;
    if (!ReadTagBase(ctx, type))
        return false;
    if (type == Sig("curv") || type == 0x9478EE00u) {
        const uint32_t count = ReadU32(s);
        if (!Ok(s))
            return false;
        if (count >= 65536) {
            FailRead(s, "Too large curve table: %d items.\n", int(count));
            return false;
        }
        // A lone entry is a gamma in 8.8 fixed point, not a table: 563 / 256 is about 2.2. It is
        // expanded to a table of 4096 entries.
        if (count == 1) {
            const float gamma = float(ReadU16(s)) / 256.0f;
            BuildParametricCurve(curve, 4096, 1, &gamma);
        } else {
            curve.checksum = 0;
            curve.type = 0;
            // An empty curve means identity, stored as a line with just its two ends.
            if (count == 0) {
                curve.table = {0, 65535};
            } else {
                // Two bytes per entry must still be there before the table is sized.
                if (int64_t(count) * 2 > RemainingBytes(s)) {
                    s.setStatus(QDataStream::ReadPastEnd);
                    return false;
                }
                curve.table.resize(count);
                for (uint16_t& v : curve.table)
                    v = ReadU16(s);
            }
        }
        curve.checksum = CurveChecksum(curve);
    } else if (type == Sig("para")) {
        const int function = ReadU16(s);
        ReadU16(s);
        if (!Ok(s))
            return false;
        // Functions 0 to 4 exist in the profile. The curve code numbers them from 1, hence the
        // added one in the calls below.
        if (function >= 5) {
            FailRead(s, "Unknown parametric curve type '%d' found.\n", function);
            return false;
        }
        float params[10] = {};
        const int n = ParametricParamCount(function + 1);
        // Parameters are signed 16.16 numbers, so 0x00010000 reads as 1.0; those the function does
        // not use stay 0.
        for (int i = 0; i < n; ++i)
            params[i] = float(ReadS32(s)) / 65536.0f;
        if (!Ok(s))
            return false;
        BuildParametricCurve(curve, 4096, function + 1, params);
    } else {
        FailRead(s, kBadType, type);
        return false;
    }
    return Ok(s);
}

std::optional<cTagObject> ReadCurveTag(sTagReadContext& ctx)
{
    sToneCurve curve;
    if (!ReadCurve(ctx, curve))
        return std::nullopt;
    return cTagObject(std::move(curve));
}

std::optional<cTagObject> ReadTextTag(sTagReadContext& ctx)
{
    QDataStream& s = *ctx.stream;
    uint32_t type = 0;
    if (!ReadTagBase(ctx, type))
        return std::nullopt;
    if (type == Sig("text") || type == Sig("cprt")) {
        // The tag's size includes the 8 bytes of the base, so 8 means an empty text and is no
        // error.
        if (ctx.size == 8)
            return cTagObject(QString());
        QByteArray bytes;
        // The size test runs first, so that subtracting the base cannot give a negative count.
        if (ctx.size < 8 || !ReadBytes(s, int64_t(ctx.size) - 8, bytes)) {
            FailRead(s, "Invalid plane text structure\n");
            return std::nullopt;
        }
        return cTagObject(Utf8UpToZero(bytes));
    }
    if (type == Sig("desc")) {
        const uint32_t count = ReadU32(s);
        QByteArray bytes;
        // The text follows 12 bytes: the base and the count itself. Testing for 12 first keeps the
        // unsigned subtraction from wrapping, which would let any count through.
        if (!Ok(s) || ctx.size < 12 || count > ctx.size - 12 || !ReadBytes(s, count, bytes)) {
            FailRead(s, "Invalid TextDescriptionType structure\n");
            return std::nullopt;
        }
        return cTagObject(Utf8UpToZero(bytes));
    }
    if (type == Sig("mluc"))
        return ReadMluc(ctx);
    FailRead(s, kBadType, type);
    return std::nullopt;
}

std::optional<cTagObject> ReadXYZTag(sTagReadContext& ctx)
{
    QDataStream& s = *ctx.stream;
    uint32_t type = 0;
    if (!ReadTagBase(ctx, type))
        return std::nullopt;
    if (type != Sig("XYZ ") && type != 0x07C3B10Cu) {
        FailRead(s, kBadType, type);
        return std::nullopt;
    }
    // Separate declarators are evaluated in order, so x, y and z follow the stored order.
    const int32_t x = ReadS32(s), y = ReadS32(s), z = ReadS32(s);
    if (!Ok(s))
        return std::nullopt;
    return cTagObject(ScaleXYZ(x, y, z));
}

std::optional<cTagObject> ReadMatrixTag(sTagReadContext& ctx)
{
    QDataStream& s = *ctx.stream;
    uint32_t type = 0;
    if (!ReadTagBase(ctx, type))
        return std::nullopt;
    if (type != Sig("sf32")) {
        FailRead(s, kBadType, type);
        return std::nullopt;
    }
    // Base and nine numbers take 8 + 36 = 44 bytes. Up to 11 bytes more are accepted and left
    // unread; at 56 another row of three would fit, and the tag is refused.
    if (ctx.size < 44 || ctx.size > 55) {
        FailRead(s, "Bad array size of %lu entries.\n", static_cast<unsigned long>(ctx.size / 12));
        return std::nullopt;
    }
    sMatrix3x3 m;
    for (auto& row : m.m)
        for (float& v : row)
            v = float(ReadS32(s)) / 65536.0f;
    if (!Ok(s))
        return std::nullopt;
    return cTagObject(m);
}

std::optional<cTagObject> ReadChromaticityTag(sTagReadContext& ctx)
{
    QDataStream& s = *ctx.stream;
    uint32_t type = 0;
    if (!ReadTagBase(ctx, type))
        return std::nullopt;
    if (type != Sig("chrm")) {
        FailRead(s, kBadType, type);
        return std::nullopt;
    }
    const int channels = ReadU16(s);
    // The second header word is skipped and takes no part in the result.
    ReadU16(s);
    if (!Ok(s))
        return std::nullopt;
    if (channels != 3) {
        FailRead(s, "Bad channels count %d.\n", channels);
        return std::nullopt;
    }
    sChromaticity c;
    // Red, green and blue are stored in this order, each as an x and y pair.
    for (sCIExyY* p : {&c.red, &c.green, &c.blue}) {
        p->x = float(ReadS32(s)) / 65536.0f;
        p->y = float(ReadS32(s)) / 65536.0f;
        // The tag holds no luminance, so each primary gets 1.
        p->Y = 1.0f;
    }
    if (!Ok(s))
        return std::nullopt;
    return cTagObject(c);
}

std::optional<cTagObject> ReadDateTimeTag(sTagReadContext& ctx)
{
    QDataStream& s = *ctx.stream;
    uint32_t type = 0;
    if (!ReadTagBase(ctx, type))
        return std::nullopt;
    if (type != Sig("dtim")) {
        FailRead(s, kBadType, type);
        return std::nullopt;
    }
    uint16_t v[6];
    // Six numbers in the order year, month, day, hour, minute, second. They are not range-checked
    // here: a month of 13 gives an invalid QDateTime, not a failed read.
    for (uint16_t& n : v)
        n = ReadU16(s);
    if (!Ok(s))
        return std::nullopt;
    return cTagObject(QDateTime(QDate(v[0], v[1], v[2]), QTime(v[3], v[4], v[5]), Qt::LocalTime));
}

// Does not read the base separately, so the kept bytes begin with the type word.
std::optional<cTagObject> ReadUnknownTag(sTagReadContext& ctx)
{
    QDataStream& s = *ctx.stream;
    // Never more than the device still holds, whatever the table claims.
    const int64_t n = std::min<int64_t>(ctx.size, RemainingBytes(s));
    sUnknownTag tag;
    tag.data.resize(size_t(n));
    const int got = n > 0 ? s.readRawData(reinterpret_cast<char*>(tag.data.data()), int(n)) : 0;
    // Only a read that yields nothing fails, which includes a tag of size 0. A short read keeps
    // the bytes it got, and the buffer is trimmed to them below.
    if (got <= 0) {
        s.setStatus(QDataStream::ReadPastEnd);
        return std::nullopt;
    }
    tag.data.resize(size_t(got));
    return cTagObject(std::move(tag));
}

std::optional<cTagObject> ReadLutTag(sTagReadContext& ctx)
{
    QDataStream& s = *ctx.stream;
    cLUT lut;
    uint32_t type = 0;
    if (!ReadTagBase(ctx, type))
        return std::nullopt;
    lut.tagType = type;
    bool ok = false;
    // The stored type decides the layout, whichever table tag it came from; the readers use the
    // tag's signature only for the Lab handling.
    switch (type) {
    case Sig("mAB "): ok = ReadLutAB(ctx, lut, true); break;
    case Sig("mBA "): ok = ReadLutAB(ctx, lut, false); break;
    case Sig("mft1"): ok = ReadLut8(ctx, lut); break;
    case Sig("mft2"): ok = ReadLut16(ctx, lut); break;
    default: FailRead(s, kBadType, type); return std::nullopt;
    }
    if (!ok)
        return std::nullopt;
    // Runs after the chosen reader has set all curves, matrices and flags, so the evaluator is
    // picked for the finished table.
    lut.SelectEvaluator();
    return cTagObject(std::move(lut));
}

} // namespace Veltrin::CMM
