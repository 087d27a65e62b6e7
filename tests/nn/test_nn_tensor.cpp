// Tensors, their text forms and element conversion between data types.

#include "nn/Tensor.h"
#include "nn/TensorConvert.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using namespace Veltrin::NN;

namespace {

template <typename T>
Tensor view1(DataType type, const T& value)
{
    return Tensor(TensorInfo(type, {1}), &value);
}

// Converts one element and returns the destination bytes as T.
template <typename D, typename S>
D convert1(DataType from, S value, DataType to)
{
    D out{};
    convert_n_to(view1(from, value), &out, TensorInfo(to, {1}));
    return out;
}

std::string errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

} // namespace

TEST(Tensor, ShapesAndTexts)
{
    EXPECT_EQ(errorOf([] { DataShape({1, 2, 3, 4, 5, 6}); }), "DataShape: too many dimensions");
    DataShape five{1, 2, 3, 4, 5};
    EXPECT_EQ(five.ndims, 5);
    EXPECT_EQ(five.elements(), 120);

    DataShape scalar;
    EXPECT_EQ(scalar.elements(), 1);
    EXPECT_EQ(to_string(scalar), "[]");
    EXPECT_EQ(TensorInfo(DataType::Float32, scalar).size_bytes(), 4u);

    DataShape zero{1, 0, 3};
    EXPECT_EQ(zero.elements(), 0);
    EXPECT_EQ(to_string(zero), "[1, 0, 3]");
    EXPECT_EQ(DataShape({2, -1}).elements(), 0);

    EXPECT_EQ(to_string(TensorInfo(DataType::Float32, {1, 512, 512, 3})), "Float32 [1, 512, 512, 3]");
    EXPECT_EQ(to_string(TensorInfo()), "Error []");
    EXPECT_EQ(to_string(TensorInfo(static_cast<DataType>(13), {2})), " [2]");
    EXPECT_EQ(element_size(static_cast<DataType>(13)), 0u);
    EXPECT_EQ(element_size(DataType::BFloat16), 2u);
    EXPECT_EQ(element_size(DataType::Error), 0u);
}

TEST(Tensor, OwnershipViewsAndMoves)
{
    Tensor owned(TensorInfo(DataType::Float32, {2, 3}));
    EXPECT_TRUE(owned.owns());
    EXPECT_FALSE(owned.read_only());
    EXPECT_NE(owned.data_rw(), nullptr);
    void* buffer = owned.data_rw();

    Tensor moved(std::move(owned));
    EXPECT_EQ(moved.data(), buffer);
    EXPECT_TRUE(moved.owns());
    EXPECT_EQ(owned.type, DataType::Error);
    EXPECT_EQ(owned.data(), nullptr);
    EXPECT_FALSE(owned.owns());
    EXPECT_EQ(to_string(owned), "Error []");
    EXPECT_EQ(owned.shape.elements(), 1);
    EXPECT_EQ(owned.size_bytes(), 0u);

    std::vector<Tensor> grow;
    for (int i = 0; i < 20; ++i)
        grow.emplace_back(TensorInfo(DataType::UInt8, {i + 1}));
    EXPECT_EQ(grow.back().size_bytes(), 20u);

    const float values[2] = {1, 2};
    Tensor view(TensorInfo(DataType::Float32, {2}), values);
    EXPECT_EQ(view.data(), values);
    EXPECT_FALSE(view.owns());
    EXPECT_EQ(errorOf([&] { view.data_rw(); }), "data_rw() called for read-only Tensor");

    // Converting to the same type is a view that keeps the read-only flag.
    Tensor same(view, DataType::Float32);
    EXPECT_EQ(same.data(), values);
    EXPECT_FALSE(same.owns());
    EXPECT_TRUE(same.read_only());
    Tensor other(moved, DataType::Float32);
    EXPECT_FALSE(other.read_only());
}

// A taken-over buffer is freed by its own call, exactly once, by whichever
// tensor holds it last; moves pass it on without freeing.
TEST(Tensor, TakenOverBuffersAreFreedOnceByTheirOwnCall)
{
    float values[4] = {1, 2, 3, 4};
    int frees = 0;
    {
        Tensor taken(TensorInfo(DataType::Float32, {4}), values, [&] { ++frees; });
        EXPECT_TRUE(taken.owns());
        EXPECT_EQ(taken.data_rw(), values);
        Tensor moved(std::move(taken));
        EXPECT_EQ(moved.data(), values);
        EXPECT_EQ(taken.data(), nullptr);
        Tensor assigned;
        assigned = std::move(moved);
        EXPECT_EQ(frees, 0);
        // Assigning over it frees it; the allocating tensor it takes in is freed as usual.
        assigned = Tensor(TensorInfo(DataType::Float32, {2}));
        EXPECT_EQ(frees, 1);
        EXPECT_TRUE(assigned.owns());
    }
    EXPECT_EQ(frees, 1);
}

TEST(Tensor, NamesList)
{
    EXPECT_EQ(errorOf([] { NamesList({"a", "b", "c", "d", "e"}); }), "NamesList: too many elements");
    NamesList four{"a", "b", "c", "d"};
    ASSERT_EQ(four.count, 4);
    EXPECT_STREQ(four.names[3], "d");
}

// Integer and float conversions from the edge table.
TEST(TensorConvert, IntegerAndFloatEdges)
{
    EXPECT_EQ(convert1<float>(DataType::UInt8, uint8_t{255}, DataType::Float32), 1.0f);
    EXPECT_EQ(convert1<float>(DataType::Int8, int8_t{127}, DataType::Float32), 1.0f);
    EXPECT_EQ(convert1<float>(DataType::Int8, int8_t{-127}, DataType::Float32), -1.0f);
    EXPECT_FLOAT_EQ(convert1<float>(DataType::Int8, int8_t{-128}, DataType::Float32), -128.0f / 127.0f);

    struct F2I {
        float in;
        int expectU8, expectI8;
    };
    for (F2I c : {F2I{0.5f, 127, 63}, F2I{1.0f, 255, 127}, F2I{2.0f, 255, 127}, F2I{-0.5f, 0, -63},
                  F2I{-1.0f, 0, -127}, F2I{-1.5f, 0, -128}, F2I{INFINITY, 255, 127}, F2I{NAN, 0, 0}}) {
        EXPECT_EQ(convert1<uint8_t>(DataType::Float32, c.in, DataType::UInt8), c.expectU8) << c.in;
        EXPECT_EQ(convert1<int8_t>(DataType::Float32, c.in, DataType::Int8), c.expectI8) << c.in;
    }

    EXPECT_EQ(convert1<int8_t>(DataType::UInt8, uint8_t{200}, DataType::Int8), 99);
    EXPECT_EQ(convert1<uint16_t>(DataType::UInt8, uint8_t{1}, DataType::UInt16), 257);
    EXPECT_EQ(convert1<uint16_t>(DataType::UInt8, uint8_t{255}, DataType::UInt16), 65535);
    EXPECT_EQ(convert1<uint8_t>(DataType::UInt16, uint16_t{257}, DataType::UInt8), 1);
    EXPECT_EQ(convert1<uint8_t>(DataType::UInt16, uint16_t{256}, DataType::UInt8), 0);
    EXPECT_EQ(convert1<uint8_t>(DataType::Int8, int8_t{-1}, DataType::UInt8), 0);
    EXPECT_EQ(convert1<int16_t>(DataType::Int8, int8_t{-128}, DataType::Int16), -32768);
    EXPECT_EQ(convert1<uint32_t>(DataType::Int32, int32_t{std::numeric_limits<int32_t>::max()}, DataType::UInt32),
              4294967295u);

    constexpr int64_t i64max = std::numeric_limits<int64_t>::max();
    constexpr uint64_t u64max = std::numeric_limits<uint64_t>::max();
    EXPECT_EQ(convert1<int64_t>(DataType::Int8, int8_t{127}, DataType::Int64), i64max);
    EXPECT_EQ(convert1<int64_t>(DataType::UInt8, uint8_t{255}, DataType::Int64), i64max);
    EXPECT_EQ(convert1<int64_t>(DataType::Float32, 1.0f, DataType::Int64), i64max);
    EXPECT_EQ(convert1<uint64_t>(DataType::Int8, int8_t{127}, DataType::UInt64), u64max);
    EXPECT_EQ(convert1<uint64_t>(DataType::UInt8, uint8_t{255}, DataType::UInt64), u64max);
    EXPECT_EQ(convert1<uint64_t>(DataType::Float32, 1.0f, DataType::UInt64), u64max);
    EXPECT_EQ(convert1<uint64_t>(DataType::Int64, int64_t{-5}, DataType::UInt64), 0u);
    EXPECT_EQ(convert1<int64_t>(DataType::Float32, -2.0f, DataType::Int64), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(convert1<uint8_t>(DataType::UInt64, u64max, DataType::UInt8), 255);
    EXPECT_EQ(convert1<int64_t>(DataType::UInt64, u64max, DataType::Int64), i64max);

    EXPECT_EQ(convert1<double>(DataType::Float32, 0.1f, DataType::Float64), static_cast<double>(0.1f));
    EXPECT_EQ(convert1<float>(DataType::Float64, 0.1, DataType::Float32), 0.1f);
    EXPECT_EQ(convert1<double>(DataType::UInt16, uint16_t{65535}, DataType::Float64), 1.0);
    EXPECT_EQ(convert1<float>(DataType::Int64, int64_t{1} << 62, DataType::Float32), 0.5f);
}

// Half and bfloat16 encodings against exact bit patterns.
TEST(TensorConvert, HalfFloatEdges)
{
    struct Case {
        float in;
        uint16_t half;
    };
    const float qnan = std::numeric_limits<float>::quiet_NaN();
    for (Case c : {Case{1.0f, 0x3C00},
                   Case{65504.0f, 0x7BFF},
                   Case{65520.0f, 0x7C00},
                   Case{65519.0f, 0x7BFF},
                   Case{0x1p-24f, 0x0001},
                   Case{0x1p-25f, 0x0000},
                   Case{0x1.8p-25f, 0x0001},
                   Case{0x1p-14f, 0x0400},
                   Case{0x1.ff8p-15f, 0x03FF},
                   Case{0x1.ffcp-15f, 0x0400},
                   Case{0x1.8p-24f, 0x0002},
                   Case{-2.0f, 0xC000},
                   Case{INFINITY, 0x7C00},
                   Case{-INFINITY, 0xFC00},
                   Case{1e6f, 0x7C00},
                   Case{qnan, 0x7E00},
                   Case{-qnan, 0xFE00},
                   Case{1.0f + 0x1p-11f, 0x3C00},
                   Case{1.0f + 0x1.8p-10f, 0x3C02},
                   Case{-0.0f, 0x8000}}) {
        EXPECT_EQ(float_to_half(c.in), c.half) << c.in;
        EXPECT_EQ(convert1<uint16_t>(DataType::Float32, c.in, DataType::Float16), c.half) << c.in;
    }

    // Every finite half decodes exactly and encodes back to itself.
    for (uint32_t h = 0; h < 0x10000; ++h) {
        const uint16_t bits = static_cast<uint16_t>(h);
        const float f = half_to_float(bits);
        if (std::isnan(f))
            continue;
        ASSERT_EQ(float_to_half(f), bits) << std::hex << h;
    }
    EXPECT_EQ(half_to_float(0x0001), 0x1p-24f);
    EXPECT_EQ(half_to_float(0xFC00), -INFINITY);
    EXPECT_EQ(std::bit_cast<uint32_t>(half_to_float(0x7E01)), 0x7FC02000u); // payload kept

    EXPECT_EQ(float_to_bfloat16(1.0f), 0x3F80);
    EXPECT_EQ(float_to_bfloat16(1.00390625f), 0x3F80); // tie to even
    EXPECT_EQ(float_to_bfloat16(1.01171875f), 0x3F82); // tie up to even
    EXPECT_EQ(float_to_bfloat16(qnan), 0x7FC1);
    EXPECT_EQ(float_to_bfloat16(-qnan), 0x7FC1);
    EXPECT_EQ(float_to_bfloat16(std::numeric_limits<float>::max()), 0x7F80);
    EXPECT_EQ(std::bit_cast<uint32_t>(bfloat16_to_float(0xFF81)), 0x7FC00000u);
    EXPECT_EQ(bfloat16_to_float(0xBF80), -1.0f);

    EXPECT_EQ(convert1<uint16_t>(DataType::UInt8, uint8_t{255}, DataType::BFloat16), 0x3F80);
    EXPECT_EQ(convert1<float>(DataType::Float16, uint16_t{0x3555}, DataType::Float32), half_to_float(0x3555));
    EXPECT_EQ(convert1<uint8_t>(DataType::Float16, uint16_t{0x3C00}, DataType::UInt8), 255);
    // Float64 goes through single precision on its way to half.
    EXPECT_EQ(convert1<uint16_t>(DataType::Float64, 1.0 + 0x1p-11 + 0x1p-40, DataType::Float16), 0x3C00);
}

TEST(TensorConvert, CountsTypesAndErrors)
{
    const float six[6] = {0, 0.5f, 1, -1, 2, 0.25f};
    Tensor src(TensorInfo(DataType::Float32, {2, 3}), six);
    std::vector<uint16_t> out(6, 0xABCD);
    convert_n_to(src, out.data(), TensorInfo(DataType::UInt16, {6}));
    EXPECT_EQ(out[2], 65535);
    EXPECT_EQ(out[1], 32767);

    std::vector<uint16_t> untouched(6, 0xABCD);
    EXPECT_EQ(errorOf([&] { convert_n_to(src, untouched.data(), TensorInfo(DataType::Float16, {5})); }),
              "Tensor Float32 [2, 3], attempt to save as Float16 [5]");
    EXPECT_EQ(untouched[0], 0xABCD);
    EXPECT_EQ(errorOf([&] {
                  convert_n_to(Tensor(TensorInfo(DataType::Float32, {3, 3}), six), untouched.data(),
                               TensorInfo(DataType::Error, {9}));
              }),
              "convert_n() Float32 [9] => Error [0]");

    Tensor bad(TensorInfo(DataType::Error, {0}), nullptr);
    EXPECT_EQ(errorOf([&] { convert_n_to(bad, untouched.data(), TensorInfo(DataType::Float32, {0})); }),
              "convert_n_to(), source DataType Error [0]");
    EXPECT_EQ(errorOf([&] { convert_n_to(bad, untouched.data(), TensorInfo(DataType::Float16, {0})); }), "");
    Tensor badOne(TensorInfo(DataType::Error, {1}), six);
    EXPECT_EQ(errorOf([&] { convert_n_to(badOne, untouched.data(), TensorInfo(DataType::Float16, {1})); }),
              "convert_element_n_to_float(), DataType Error [0]");
    EXPECT_EQ(untouched[0], 0xABCD);
    EXPECT_EQ(errorOf([&] { convert_element_n_to_float(six, static_cast<DataType>(14), 0); }),
              "convert_element_n_to_float(), DataType  [14]");

    // The converting construction owns its converted copy.
    Tensor half(src, DataType::Float16);
    EXPECT_TRUE(half.owns());
    EXPECT_EQ(half.size_bytes(), 12u);
    EXPECT_EQ(static_cast<const uint16_t*>(half.data())[1], 0x3800);
    EXPECT_EQ(errorOf([&] { Tensor t(bad, DataType::Float32); }), "convert_n_to(), source DataType Error [0]");
}
