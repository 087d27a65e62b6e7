// Randomised differential test: channels against plain dense arrays.
#include "datastorage/ConvertSamples.h"
#include "datastorage/DataChannel.h"

#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::DataStorage;

namespace {

// The reference side keeps its elements packed row after row with no gaps, es bytes each, so whole
// contents compare as one vector. at() checks nothing, so callers must clip x and y first. px has
// to match w, h and es at every step, which is why a resize builds a second Model and assigns it
// whole.
struct Model {
    int w = 0, h = 0, es = 1;
    ChannelType type = -1;
    std::vector<uint8_t> px;
    uint8_t* at(int x, int y) { return px.data() + (std::size_t(y) * w + x) * es; }
};

// Reads with a row stride of exactly width times element size, the layout Model::px has, so the
// two can be compared byte for byte.
std::vector<uint8_t> dump(const DataChannel& c)
{
    std::vector<uint8_t> b(std::size_t(c.width()) * c.height() * c.elementSize());
    getData(c, c.rect(), b.data(), unsigned(c.width() * c.elementSize()));
    return b;
}

// A few element values, so uniform tiles and constant tiles come up often.
void randomValue(std::mt19937& rng, ChannelType type, uint8_t* v)
{
    // Four possible values per type: 0, 60, 120 or 180 for -1, up to 27000 for -2, and 0 to 0.75
    // in quarters for the rest. Zero, which new elements also start with, comes up about once in
    // four.
    const int pick = int(rng() % 4);
    switch (type) {
    case -1: v[0] = uint8_t(pick * 60); break;
    case -2: {
        const uint16_t x = uint16_t(pick * 9000);
        std::memcpy(v, &x, 2);
        break;
    }
    default: {
        const float x = float(pick) / 4.0f;
        std::memcpy(v, &x, 4);
        break;
    }
    }
}

} // namespace

TEST(ChannelModel, RandomOperationsMatchDenseArrays)
{
    std::mt19937 rng(11);
    auto rnd = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const ChannelType types[] = {-1, -2, -3};
    for (int round = 0; round < 12; ++round) {
        const ChannelType type = types[round % 3];
        Model m;
        m.w = rnd(1, 200);
        m.h = rnd(1, 160);
        m.type = type;
        m.es = elementSizeOf(type);
        m.px.assign(std::size_t(m.w) * m.h * m.es, 0);
        DataChannel c(ISize{m.w, m.h}, type);
        // Snapshots taken along the way must never change afterwards.
        std::vector<std::pair<DataChannel, std::vector<uint8_t>>> snaps;

        for (int step = 0; step < 60; ++step) {
            // The corners are drawn independently, so the rectangle may reach outside the channel,
            // miss it, or have right below left. The model loops therefore run over the clipped
            // rectangle and check it for emptiness.
            const IRect r{rnd(-20, m.w), rnd(-20, m.h), rnd(-20, m.w + 20), rnd(-20, m.h + 20)};
            const IRect in = r.intersected(c.rect());
            uint8_t v[8];
            randomValue(rng, type, v);
            switch (rnd(0, 6)) {
            case 0: // fill
                c.fill(r, v);
                for (int y = in.top; y < in.bottom && !in.isEmpty(); ++y)
                    for (int x = in.left; x < in.right; ++x)
                        std::memcpy(m.at(x, y), v, std::size_t(m.es));
                break;
            case 1: { // cursor writes of single elements
                for (int k = 0; k < 20; ++k) {
                    const int x = rnd(0, m.w - 1), y = rnd(0, m.h - 1);
                    // The cursor lives for one element, so each write includes a release of the
                    // tile. With x = 70 and y = 130 the tile is (1, 2) and the element sits at (2
                    // * 64 + 6) * es within it.
                    DataChannel::TileReadWrite w(c, c.tileNumber(x / 64, y / 64), rnd(0, 1));
                    randomValue(rng, type, v);
                    std::memcpy(w.data() + ((y % 64) * 64 + x % 64) * m.es, v, std::size_t(m.es));
                    std::memcpy(m.at(x, y), v, std::size_t(m.es));
                }
                break;
            }
            case 2: { // copy from a snapshot or itself, with a shift
                const DataChannel src(c);
                // The loop below needs the state from before the copy: with an overlapping shift,
                // reading from m itself would pick up elements it has already overwritten.
                const Model before = m;
                const IPoint p{rnd(-30, m.w), rnd(-30, m.h)};
                DataChannel::copyRect(c, src, r, p);
                for (int y = in.top; y < in.bottom && !in.isEmpty(); ++y)
                    for (int x = in.left; x < in.right; ++x) {
                        // The offset is measured from the unclipped r: with r.left = -10 and p.x =
                        // 20, source column 0 lands in column 30.
                        const int dx = p.x + (x - r.left), dy = p.y + (y - r.top);
                        if (dx >= 0 && dy >= 0 && dx < m.w && dy < m.h)
                            std::memcpy(m.at(dx, dy), const_cast<Model&>(before).at(x, y), std::size_t(m.es));
                    }
                break;
            }
            case 3: { // setData from a random buffer
                // This also keeps out rectangles of negative width or height, which would give no
                // usable buffer size.
                if (in.isEmpty())
                    break;
                std::vector<uint8_t> buf(std::size_t(r.width()) * r.height() * m.es);
                for (std::size_t i = 0; i < buf.size(); i += std::size_t(m.es))
                    randomValue(rng, type, buf.data() + i);
                setData(c, r, buf.data(), unsigned(r.width() * m.es));
                for (int y = in.top; y < in.bottom; ++y)
                    for (int x = in.left; x < in.right; ++x)
                        std::memcpy(m.at(x, y),
                                    buf.data() + (std::size_t(y - r.top) * r.width() + (x - r.left)) * m.es,
                                    std::size_t(m.es));
                break;
            }
            case 4: { // resize, keeping content
                const int nw = rnd(1, 200), nh = rnd(1, 160);
                c.resize(ISize{nw, nh}, true);
                Model n = m;
                n.w = nw;
                n.h = nh;
                // Elements that the new size adds must read as zero; the loops then bring back the
                // part common to both sizes.
                n.px.assign(std::size_t(nw) * nh * m.es, 0);
                for (int y = 0; y < std::min(nh, m.h); ++y)
                    for (int x = 0; x < std::min(nw, m.w); ++x)
                        std::memcpy(n.at(x, y), m.at(x, y), std::size_t(m.es));
                m = n;
                break;
            }
            case 5: // snapshot
                snaps.emplace_back(DataChannel(c), m.px);
                break;
            default: { // converting copy against the sample converter on the model
                const ChannelType other = types[rnd(0, 2)];
                const DataChannel conv(c, other);
                std::vector<uint8_t> want(std::size_t(m.w) * m.h * std::size_t(elementSizeOf(other)));
                // The model has no gaps between rows, so the whole area converts as a single run.
                ASSERT_TRUE(ConvertSamples(want.data(), m.px.data(), other, type, m.w * m.h));
                ASSERT_EQ(dump(conv), want) << type << "->" << other;
                break;
            }
            }
            ASSERT_EQ(c.size(), (ISize{m.w, m.h}));
            ASSERT_EQ(dump(c), m.px) << "round " << round << " step " << step;
            uint8_t u[8];
            const bool uniform = c.isUniform(u);
            // Comparing bytes is enough here, because randomValue produces no negative zero and no
            // NaN.
            bool modelUniform = true;
            for (std::size_t i = 0; i < m.px.size(); i += std::size_t(m.es))
                modelUniform = modelUniform && std::memcmp(m.px.data() + i, m.px.data(), std::size_t(m.es)) == 0;
            ASSERT_EQ(uniform, modelUniform);
        }
        // Checked only after the whole round, so each snapshot has lived through every later write
        // and resize of c.
        for (auto& [snap, bytes] : snaps)
            ASSERT_EQ(dump(snap), bytes) << "a copy changed";
    }
}
