// Every parameter record from every source it has today: the host's record
// bytes, the host's parameter tree (its items and the lens modes' group
// texts, through the INFO text the host stores) and the lens filters' own
// texts. In-range, out-of-range, NaN and infinite values: whichever source a
// value came through, the computation gets the same sanitized record.
#include <gtest/gtest.h>

#include "filters/lens/IrisHelper.h"
#include "filters/lens/LensMarkupText.h"
#include "filters/lens/TiltShiftHelper.h"
#include "glue/HostParamTree.h"
#include "InfoTextRoundTrip.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

using namespace Veltrin::Glue;
namespace F = Veltrin::Filters;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

ParameterRecord throughHostRecord(ParameterRecord r)
{
    sanitizeHostRecord(r);
    return r;
}

// Written for the mode, stored by the host as INFO text, read back into a
// record that starts from the defaults.
ParameterRecord throughHostTree(ParameterRecord r, int mode)
{
    r.mode = mode;
    ParameterRecord back;
    EXPECT_TRUE(applyParameterTree(throughInfoText(buildParameterTree(r)), back)) << mode;
    return back;
}

std::vector<std::uint8_t> bytesOf(const LumidorParams& p)
{
    std::vector<std::uint8_t> b(sizeof p);
    p.toBytes(b.data());
    return b;
}

bool sameLens(const LensBlurParams& a, const LensBlurParams& b)
{
    for (int i = 0; i < LensBlurParams::kFieldCount; ++i)
        if (a.field(i) != b.field(i))
            return false;
    return true;
}

// One value for one field: how to set it in a raw record, how to read it,
// what it must become.
template <class Record>
struct Case {
    const char* what;
    std::function<void(Record&)> set;
    std::function<double(const Record&)> get;
    double expected;
};

template <class Record>
Case<Record> intCase(const char* what, std::int32_t Record::*field, std::int64_t v, double expected)
{
    return {what, [=](Record& r) { r.*field = std::int32_t(v); }, [=](const Record& r) { return double(r.*field); },
            expected};
}

template <class Record, class T>
Case<Record> memberCase(const char* what, T Record::*field, T v, double expected)
{
    return {what, [=](Record& r) { r.*field = v; }, [=](const Record& r) { return double(r.*field); }, expected};
}

// A record as the sources carry it: its block in the host record, the mode
// whose tree carries it, its sanitizer, the filter's own text when it has
// one, and what counts as the same record.
template <class Record>
struct Sources {
    Record ParameterRecord::*block;
    int mode;
    std::function<Record(const Record&)> sanitize;
    std::function<Record(const ParameterRecord&)> text;
    std::function<bool(const Record&, const Record&)> same = [](const Record& a, const Record& b) { return a == b; };
};

// Every case through every source: the value the case expects, and one
// sanitized record whichever way it came.
template <class Record, std::size_t N>
void expectOneRecord(const Sources<Record>& s, const Case<Record> (&cases)[N])
{
    for (const auto& c : cases) {
        ParameterRecord raw;
        c.set(raw.*s.block);
        const Record sanitized = s.sanitize(raw.*s.block);
        EXPECT_NEAR(c.get(sanitized), c.expected, 1e-6 * std::max(1.0, std::fabs(c.expected))) << c.what;
        EXPECT_TRUE(s.same(throughHostRecord(raw).*s.block, sanitized)) << c.what << ": host record";
        EXPECT_TRUE(s.same(throughHostTree(raw, s.mode).*s.block, sanitized)) << c.what << ": host tree";
        if (s.text) {
            EXPECT_TRUE(s.same(s.text(raw), sanitized)) << c.what << ": filter text";
        }
    }
}

TEST(RecordEntries, DeblurRecord)
{
    using P = LumidorParams;
    const Case<P> cases[] = {
        intCase("Radius in range", &P::Radius, 7, 7),      intCase("Radius below", &P::Radius, 0, 1),
        intCase("Radius above", &P::Radius, INT_MAX, 10),  intCase("Levels below", &P::Levels_deblur, INT_MIN, 2),
        intCase("Levels above", &P::Levels_deblur, 40, 9), intCase("Blur_AI above", &P::Blur_AI, 31, 30),
        intCase("SigmaBlur below", &P::SigmaBlur, -3, 1),  intCase("DetFine above", &P::DetFine, 51, 50),
        intCase("DetCoarse below", &P::DetCoarse, -1, 0),  memberCase("Use_AI on", &P::Use_AI, true, 1),
        memberCase("DeNoise off", &P::DeNoise, false, 0),
    };
    const Sources<P> sources{&ParameterRecord::lumidor,
                             1,
                             [](const P& p) { return sanitized(p); },
                             {},
                             [](const P& a, const P& b) { return bytesOf(a) == bytesOf(b); }};
    expectOneRecord(sources, cases);
    // Fields that never travel in the tree: the host's bytes only.
    for (const auto& c : {intCase("ar", &P::ar, -5, 0), intCase("Darken", &P::Darken, 250, 100),
                          intCase("Lighten", &P::Lighten, -5, 0)}) {
        ParameterRecord raw;
        c.set(raw.lumidor);
        EXPECT_EQ(c.get(throughHostRecord(raw).lumidor), c.expected) << c.what;
    }
    // Flag bytes the host wrote other than 0 and 1 count as set (the record
    // is sanitized in place, as in the host's handle: no copy reads the
    // stray bytes as bools).
    ParameterRecord r;
    reinterpret_cast<unsigned char*>(&r)[0] = 7;
    reinterpret_cast<unsigned char*>(&r)[12] = 0x80;
    sanitizeHostRecord(r);
    EXPECT_TRUE(r.lumidor.Use_AI);
    EXPECT_TRUE(r.lumidor.DeNoise);
    EXPECT_EQ(reinterpret_cast<const unsigned char*>(&r)[0], 1);
}

TEST(RecordEntries, LensRecordInBothLensModes)
{
    using P = LensBlurParams;
    const Case<P> cases[] = {
        intCase("Radius in range", &P::Radius, 40, 40),
        intCase("Radius below", &P::Radius, 0, 1),
        intCase("Radius above", &P::Radius, 1 << 20, 100),
        intCase("Creamy below", &P::Creamy, INT_MIN, -100),
        intCase("Vertices above", &P::Vertices, 99, 11),
        intCase("Vertices below", &P::Vertices, -7, 0),
        intCase("Curvature above", &P::Curvature, 101, 100),
        intCase("Angle above", &P::Angle, 720, 360),
        intCase("LightBokeh above", &P::LightBokeh, 300, 100),
        intCase("BokehColor below", &P::BokehColor, -1, 0),
        intCase("LightMax below LightMin", &P::LightMax, 100, 210), // the two swap
        intCase("LightMin too near LightMax", &P::LightMin, 253, 250),
        intCase("Flags passed on", &P::Flags, 0x7001, 0x7001),
        intCase("ToolMode passed on", &P::ToolMode, -3, -3),
    };
    for (auto [block, mode] : {std::pair{&ParameterRecord::tiltShiftLens, 2}, {&ParameterRecord::irisLens, 3}}) {
        const Sources<P> sources{block, mode, [](const P& p) { return sanitized(p); },
                                 [block](const ParameterRecord& r) { return F::lensFromText(F::lensText(r.*block)); },
                                 sameLens};
        expectOneRecord(sources, cases);
    }
}

TEST(RecordEntries, TiltShiftGeometry)
{
    using M = TiltShiftMarkup;
    const auto field = [](int i, double v, double expected, const char* what) {
        return Case<M>{what, [=](M& m) { m.set(i, v); }, [=](const M& m) { return m.get(i); }, expected};
    };
    const Case<M> cases[] = {
        field(0, 0.25, 0.25, "centre x in range"),
        field(0, 1e300, 5, "centre x above"),
        field(1, kNaN, 0.5, "centre y NaN"),
        field(1, -kInf, 0.5, "centre y infinite"),
        field(2, 0.5, 0.5, "angle in range"),
        field(2, 100, float(4 * M_PI), "angle above"),
        field(3, 50, 10, "transition above"),
        field(3, -1, 1e-4f, "transition below"),
        field(4, 0, 0.01f, "midpoint below"),
        field(4, kNaN, 0.5, "midpoint NaN"),
        field(5, -2, 0, "focus below"),
        field(6, kInf, 0.15f, "transition infinite"),
        field(7, 0.75, 0.75, "midpoint in range"),
        field(8, 0.3, 0.3f, "focus in range"),
    };
    expectOneRecord(Sources<M>{&ParameterRecord::tiltShift, 2, [](const M& m) { return sanitized(m); },
                               [](const ParameterRecord& r) {
                                   LensBlurParams lens;
                                   M m;
                                   F::readTiltShiftText(F::tiltShiftText(r.tiltShiftLens, r.tiltShift), lens, m);
                                   return m;
                               }},
                    cases);
}

TEST(RecordEntries, IrisGeometry)
{
    using M = IrisMarkup;
    const auto field = [](int i, double v, double expected, const char* what) {
        return Case<M>{what, [=](M& m) { m.field(i) = v; }, [=](const M& m) { return m.field(i); }, expected};
    };
    const Case<M> cases[] = {
        field(0, 0.75, 0.75, "centre x in range"),
        field(0, -100, -4, "centre x below"),
        field(1, kInf, 0.5, "centre y infinite"),
        field(2, 1e9, 720, "angle above"),
        field(2, kNaN, 0, "angle NaN"),
        field(3, -3, 1e-4, "radius below"),
        field(4, 1e6, 10, "radius above"),
        field(5, 2, 1, "roundness above"),
        field(6, -1, 0, "transition below"),
        field(6, 5e3, 100, "transition above"),
        field(7, 1, 0.99, "midpoint above"),
        field(7, -kInf, 0.5, "midpoint infinite"),
    };
    expectOneRecord(Sources<M>{&ParameterRecord::iris, 3, [](const M& m) { return sanitized(m); },
                               [](const ParameterRecord& r) {
                                   LensBlurParams lens;
                                   M m;
                                   F::readIrisText(F::irisText(r.irisLens, r.iris), lens, m);
                                   return m;
                               }},
                    cases);
}

TEST(RecordEntries, MotionRecord)
{
    using P = MotionParams;
    const Case<P> cases[] = {
        intCase("angle in range", &P::angle, 120, 120),
        intCase("angle below", &P::angle, -5, 175),
        intCase("angle above", &P::angle, 200, 20),
        intCase("distance below", &P::distance, -7, 1),
        intCase("distance above", &P::distance, 100000000, 500),
    };
    expectOneRecord(Sources<P>{&ParameterRecord::motion, 4, [](const P& p) { return sanitized(p); }, {}}, cases);
}

TEST(RecordEntries, RadialRecord)
{
    using P = RadialParams;
    const Case<P> cases[] = {
        intCase("dark below", &P::dark, 0, 1),
        intCase("light above", &P::light, 1000, 100),
        memberCase("x in range", &P::x, -42.5, -42.5),
        memberCase("x outside the image", &P::x, 250.0, 250),
        memberCase("x absurd", &P::x, 1e300, P::kMaxCentre),
        memberCase("y NaN", &P::y, kNaN, 0),
        memberCase("y infinite", &P::y, -kInf, 0),
        memberCase("spin", &P::zoom, false, 0),
    };
    expectOneRecord(Sources<P>{&ParameterRecord::radial, 5, [](const P& p) { return sanitized(p); }, {}}, cases);
}

// The host's bytes as they may come: flags other than 0 and 1 and stray
// bytes where the record keeps zeros.
TEST(RecordEntries, HostBytesOutsideTheFields)
{
    ParameterRecord r;
    auto* b = reinterpret_cast<unsigned char*>(&r);
    b[offsetof(ParameterRecord, radial) + offsetof(RadialParams, zoom)] = 0xFE;
    b[offsetof(ParameterRecord, radial) + 12] = 0x55;
    b[132] = b[183] = 0x33;
    r.mode = 9;
    r.showWindow = 1;
    sanitizeHostRecord(r);
    const auto* rb = reinterpret_cast<const unsigned char*>(&r);
    EXPECT_EQ(rb[offsetof(ParameterRecord, radial) + offsetof(RadialParams, zoom)], 1);
    for (std::size_t at : {std::size_t(132), std::size_t(183), offsetof(ParameterRecord, radial) + 12})
        EXPECT_EQ(rb[at], 0) << at;
    // The mode and the flags are the run's to judge, not the sanitizer's.
    EXPECT_EQ(r.mode, 9);
    EXPECT_EQ(r.showWindow, 1);
    // The defaults are a sanitized record: a new record stays as it is.
    const ParameterRecord defaults{};
    ParameterRecord same{};
    sanitizeHostRecord(same);
    EXPECT_EQ(std::memcmp(&same, &defaults, sizeof defaults), 0);
}

} // namespace
