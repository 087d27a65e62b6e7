#include "datastorage/LargePageMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

using Veltrin::DataStorage::LargePageArray;
using Veltrin::DataStorage::LargePageMemory;

namespace {

std::uintptr_t address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

} // namespace

// Sizes on both sides of the large-page threshold: each is zero (asked for
// or, from the system, always), aligned as promised, writable to its last
// byte (the sanitizer build sees a write past a trimmed mapping or a short
// heap block), and handed over whole by a move.
TEST(LargePageMemory, ZeroAlignedWritableAndMovedWhole)
{
    constexpr std::size_t L = LargePageMemory::kLargePage;
    for (std::size_t bytes : {std::size_t(1), std::size_t(100), L - 1, L, 3 * L + 5}) {
        SCOPED_TRACE(bytes);
        LargePageMemory m(bytes);
        ASSERT_FALSE(m.empty());
        EXPECT_EQ(m.bytes(), bytes);
        EXPECT_EQ(address(m.data()) % (bytes >= L ? L : 64), 0u);
        auto* p = static_cast<unsigned char*>(m.data());
        std::size_t nonZero = 0;
        for (std::size_t i = 0; i < bytes; ++i)
            nonZero += p[i] != 0;
        EXPECT_EQ(nonZero, 0u);
        p[bytes - 1] = 2;
        p[0] = 1;

        LargePageMemory moved(std::move(m));
        EXPECT_TRUE(m.empty());
        EXPECT_EQ(m.bytes(), 0u);
        EXPECT_EQ(static_cast<unsigned char*>(moved.data())[bytes - 1], bytes > 1 ? 2 : 1);
        LargePageMemory assigned(64);
        assigned = std::move(moved); // frees the small block it held
        EXPECT_TRUE(moved.empty());
        EXPECT_EQ(static_cast<unsigned char*>(assigned.data())[0], 1);
    }
    EXPECT_TRUE(LargePageMemory(0).empty());
}

TEST(LargePageMemory, ArraysKeepTheirCountAndMoveOut)
{
    LargePageArray<double> small(10, LargePageMemory::Contents::Unset);
    EXPECT_EQ(small.size(), 10u);
    EXPECT_EQ(address(small.data()) % 64, 0u);
    LargePageArray<float> big(LargePageMemory::kLargePage); // four times a large page of floats
    big[big.size() - 1] = 3.f;
    LargePageArray<float> taken(std::move(big));
    EXPECT_TRUE(big.empty());
    EXPECT_EQ(big.data(), nullptr);
    EXPECT_EQ(taken.size(), LargePageMemory::kLargePage);
    EXPECT_EQ(taken[taken.size() - 1], 3.f);
    EXPECT_EQ(taken[0], 0.f);
}
