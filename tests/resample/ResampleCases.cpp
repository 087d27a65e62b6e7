/*
 * Builds test planes from grids, draws random destination-to-source matrices, and turns a runtime
 * sample type and kind into the matching template instance. Each call takes two steps: the public
 * function picks the element type, then a local helper converts the double background to that type
 * and picks nearest, bilinear or bicubic. The bool result is passed back unchanged. The only state
 * carried between calls is the caller's random generator, so its seed and the order of draws
 * decide the records.
 */
#include "ResampleCases.h"

namespace ResampleTest {

using namespace Veltrin::Document;

PixelPlane makePlane(ChannelType type, const std::vector<ChannelId>& ids, const std::vector<Grid>& grids)
{
    ChannelSet set = 0;
    for (ChannelId id : ids)
        set |= channelBit(id);
    // The first grid alone sets the plane's size, so grids must not be empty and needs an entry
    // for each id.
    PixelPlane p(set, type, ISize{grids[0].w, grids[0].h});
    for (std::size_t i = 0; i < ids.size(); ++i)
        p.setChannel(ids[i], toChannel(grids[i], type));
    return p;
}

Matrix3x3 randomRecord(std::mt19937& rng, ISize source, ISize dest, double scale, RecordShape shape)
{
    std::uniform_real_distribution<double> angle(0, 6.2831853), unit(-1, 1);
    const bool projective = shape == RecordShape::Projective, aligned = shape == RecordShape::AxisAligned;
    for (;;) {
        const double t = aligned ? 0.0 : angle(rng), c = std::cos(t), s = std::sin(t);
        const double sx = scale * (1 + 0.2 * unit(rng)), sy = scale * (1 + 0.2 * unit(rng));
        const double shear = aligned ? 0.0 : 0.15 * unit(rng);
        Matrix3x3 m;
        m.m11 = sx * c;
        m.m12 = sx * s;
        // The second row is the perpendicular of the first direction plus shear times that
        // direction, so the determinant is sx * sy whatever the angle and shear.
        m.m21 = sy * (-s + shear * c);
        m.m22 = sy * (c + shear * s);
        // The destination centre maps near the source centre, off by up to a
        // third of the source, so that source edges cross the destination.
        const double dcx = dest.width / 2.0, dcy = dest.height / 2.0;
        const double tx = source.width * (0.5 + 0.33 * unit(rng)), ty = source.height * (0.5 + 0.33 * unit(rng));
        m.m31 = tx - (m.m11 * dcx + m.m21 * dcy);
        m.m32 = ty - (m.m12 * dcx + m.m22 * dcy);
        if (!projective)
            return m;
        m.m13 = 0.6 * unit(rng) / dest.width;
        m.m23 = 0.6 * unit(rng) / dest.height;
        m.m33 = 1.0;
        // Keep the source centre in place: X / W at the destination centre.
        const double w = m.m13 * dcx + m.m23 * dcy + m.m33;
        m.m31 = tx * w - (m.m11 * dcx + m.m21 * dcy);
        m.m32 = ty * w - (m.m12 * dcx + m.m22 * dcy);
        // W is linear in x and y, so its minimum over the destination lies at a corner and four
        // tests suffice. With both terms worth -0.5 at the far edges, the far corner gives 1 - 0.5
        // - 0.5 = 0 and the loop draws a whole new record.
        bool positive = true;
        for (double x : {0.0, double(dest.width)})
            for (double y : {0.0, double(dest.height)})
                positive = positive && m.m13 * x + m.m23 * y + m.m33 > 0.2;
        if (positive)
            return m;
    }
}

namespace {

template <class T>
bool channelOf(int kind, const DataChannel& s, DataChannel& d, const IRect& b, const IRect& r, const Matrix3x3& m,
               BaseProgressData* p, double bg, bool clampFloat)
{
    // For integer types the cast drops a fraction, so 127.9 becomes 127; the value must already
    // lie in the type's range.
    const T v = T(bg);
    switch (kind) {
    case 0: return ResampleChannelNearest<T>(s, d, b, r, m, p, v);
    case 1: return ResampleChannelBilinear<T>(s, d, b, r, m, p, v);
    default: return ResampleChannelBicubic<T>(s, d, b, r, m, p, v, clampFloat);
    }
}

template <class T>
bool planeOf(int kind, const PixelPlane& s, PixelPlane& d, const IRect& r, const Matrix3x3& m, BaseProgressData* p,
             const std::vector<double>* bg)
{
    std::vector<T> b;
    if (bg)
        for (double v : *bg)
            b.push_back(T(v));
    // A null background stays null. Otherwise the pointer leads into b, which lives until the
    // member returns.
    const T* bp = bg ? b.data() : nullptr;
    switch (kind) {
    case 0: return ResamplePlaneNearest<T>(s, d, r, m, p, bp);
    case 1: return ResamplePlaneBilinear<T>(s, d, r, m, p, bp);
    default: return ResamplePlaneBicubic<T>(s, d, r, m, p, bp);
    }
}

} // namespace

bool callChannel(ChannelType type, int kind, const DataChannel& src, DataChannel& dst, const IRect& bounds,
                 const IRect& rect, const Matrix3x3& m, BaseProgressData* progress, double background,
                 bool clampFloat)
{
    if (type == kTypeU8)
        return channelOf<uint8_t>(kind, src, dst, bounds, rect, m, progress, background, clampFloat);
    if (type == kTypeU16)
        return channelOf<uint16_t>(kind, src, dst, bounds, rect, m, progress, background, clampFloat);
    // Whatever is not 8-bit or 16-bit is taken as float here, so callers must pass no other type.
    return channelOf<float>(kind, src, dst, bounds, rect, m, progress, background, clampFloat);
}

bool callPlane(ChannelType type, int kind, const PixelPlane& src, PixelPlane& dst, const IRect& rect,
               const Matrix3x3& m, BaseProgressData* progress, const std::vector<double>* background)
{
    if (type == kTypeU8)
        return planeOf<uint8_t>(kind, src, dst, rect, m, progress, background);
    if (type == kTypeU16)
        return planeOf<uint16_t>(kind, src, dst, rect, m, progress, background);
    return planeOf<float>(kind, src, dst, rect, m, progress, background);
}

std::string typeName(ChannelType t) { return t == kTypeU8 ? "8-bit" : t == kTypeU16 ? "16-bit" : "float"; }

} // namespace ResampleTest
