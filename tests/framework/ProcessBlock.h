#pragma once
// Test helper: runs a processor's Process of its input count on blocks whose
// elements all hold the same input values, and returns output element 0.

#include "SampleBuffer.h"

#include "datastorage/BaseDataProcessing.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace FrameworkTest {

// prepare() runs before Process (a Classify that sets the tile mode).
inline double processBlock(Veltrin::DataStorage::BaseDataProcessing& p, const std::vector<double>& in, int width,
                           const std::function<void()>& prepare = {})
{
    Block out(p.ArgumentType(0));
    std::vector<Block> b;
    for (std::size_t i = 0; i < in.size(); ++i) {
        b.emplace_back(p.ArgumentType(unsigned(i + 1)));
        b.back().fill(in[i]);
    }
    if (prepare)
        prepare();
    const Veltrin::ISize size{width, 1};
    switch (in.size()) {
    case 1: p.Process(out.data(), b[0].data(), size, 0); break;
    case 2: p.Process(out.data(), b[0].data(), b[1].data(), size, 0); break;
    case 3: p.Process(out.data(), b[0].data(), b[1].data(), b[2].data(), size, 0); break;
    case 4: p.Process(out.data(), b[0].data(), b[1].data(), b[2].data(), b[3].data(), size, 0); break;
    case 5: p.Process(out.data(), b[0].data(), b[1].data(), b[2].data(), b[3].data(), b[4].data(), size, 0); break;
    }
    for (int i = 1; i < width; ++i)
        EXPECT_EQ(out.get(i), out.get(0)) << "element " << i;
    return out.get(0);
}

inline double fullScale(int code) { return code == -1 ? 255.0 : code == -2 ? 65535.0 : 1.0; }

} // namespace FrameworkTest
