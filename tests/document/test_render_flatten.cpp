// Random documents rendered by the render nodes against the reference
// flattener, and incremental rendering against fresh builds.
#include "FlattenReference.h"

#include "datastorage/DataProcessing_alpha_dissolve.h"
#include "datastorage/simd/SampleMath.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <map>
#include <random>

using namespace RenderTest;

TEST(RenderFlatten, RandomDocumentsEqualTheReference)
{
    const ISize canvas{150, 110};
    for (ChannelType type : {kTypeFloat, kTypeU8})
        for (unsigned seed = 1; seed <= 40; ++seed) {
            Generator g{std::mt19937(seed * 7919u + unsigned(-type)), canvas, type};
            std::vector<Layer::ptr_t> layers = g.list(0, g.pick(1, 12));
            const DocumentData::ptr_t doc = makeDocument(canvas, type, layers);
            Driver d;
            d.Sync(doc);
            d.RenderAll();
            const Reference ref{canvas, type};
            const Img expected = ref.flatten(*doc);
            // Integers: one unit per compositing step on a pixel's path.
            // Float: the alpha-aware mix of pass-through groups works in
            // 16-bit fixed point, two units per such mix.
            const double tolerance =
                type == kTypeFloat ? 1e-5 + 2.0 * mixesOf(layers) / 65535.0 : (depthOf(layers) + 1) / 255.0;
            const Compare c = compareLevel0(d.composite.level(0).plane, expected, tolerance, maxOf(type));
            EXPECT_LE(c.worst, tolerance) << "type " << type << " seed " << seed << " at " << c.where << "\n"
                                          << describe(layers);
        }
}


TEST(RenderFlatten, IncrementalRenderingEqualsFreshBuilds)
{
    const ISize canvas{700, 330}; // more than one level
    for (unsigned seed = 1; seed <= 12; ++seed) {
        Generator g{std::mt19937(seed * 104729u), canvas, seed % 2 ? kTypeFloat : kTypeU8};
        g.canvas = {200, 150}; // layers near the top-left, where edits meet
        DocumentData::ptr_t doc = makeDocument(canvas, g.type, g.list(0, g.pick(2, 10)));
        Driver live;
        live.Sync(doc);
        live.RenderAll();
        for (int step = 0; step < 6; ++step) {
            g.layers = 0;
            const std::string edit = randomEdit(g, doc);
            live.Sync(doc);
            live.RenderAll();
            Driver fresh;
            fresh.Sync(doc);
            fresh.RenderAll();
            const std::string diff = firstDifference(live.composite, fresh.composite);
            ASSERT_TRUE(diff.empty()) << "seed " << seed << " step " << step << " after " << edit << ": " << diff
                                      << "\n"
                                      << describe(doc->RootGroup().Children());
        }
        // Rebuilding the unchanged document marks nothing.
        const ChannelDirtyRegions change = live.Sync(doc);
        EXPECT_EQ(change.flags(), 0u) << "seed " << seed;
        EXPECT_EQ(live.composite.level(0).dirty.flags(), 0u);
    }
}
