/*
 * Applies single lane operations to whole arrays, so that tests can check a conversion or product
 * apart from a full kernel. Each step loads 16 samples, applies one operation and stores 16
 * results. There is no tail loop: with n = 20 the second step would touch samples 16 to 31.
 */
#include "LaneProbe.h"

#include "datastorage/simd/Lanes.h"

namespace SimdTest::LaneProbe {

using namespace Veltrin::Simd;
using R = KernelRounding;

// The template arguments of convert name the target code first and the source code second.
void floatToU8(const float* in, uint8_t* out, int n)
{
    for (int i = 0; i < n; i += 16)
        store<Store::Unaligned>(out + i, convert<-1, -3, R>(load<-3, false>(in + i)));
}

void floatToU16(const float* in, uint16_t* out, int n)
{
    for (int i = 0; i < n; i += 16)
        store<Store::Unaligned>(out + i, convert<-2, -3, R>(load<-3, false>(in + i)));
}

void narrowU16ToU8(const uint16_t* in, uint8_t* out, int n)
{
    for (int i = 0; i < n; i += 16)
        store<Store::Unaligned>(out + i, convert<-1, -2, R>(load<-2, false>(in + i)));
}

void mulU8(const uint8_t* a, const uint8_t* b, uint8_t* out, int n)
{
    for (int i = 0; i < n; i += 16)
        store<Store::Unaligned>(out + i, product<-1>(load<-1, false>(a + i), load<-1, false>(b + i)));
}

void mulU16(const uint16_t* a, const uint16_t* b, uint16_t* out, int n)
{
    for (int i = 0; i < n; i += 16)
        store<Store::Unaligned>(out + i, product<-2>(load<-2, false>(a + i), load<-2, false>(b + i)));
}

// One three-way operation rounds once, whereas two chained products would also round in between.
void product3U8(const uint8_t* a, const uint8_t* b, const uint8_t* c, uint8_t* out, int n)
{
    for (int i = 0; i < n; i += 16)
        store<Store::Unaligned>(out + i,
                                product3<-1>(load<-1, false>(a + i), load<-1, false>(b + i), load<-1, false>(c + i)));
}

} // namespace SimdTest::LaneProbe
