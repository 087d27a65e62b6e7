#pragma once
// Test helper: calls a generic lambda once for every combination of the
// sample codes -1, -2, -3 in N positions: f.template operator()<c0, ..., cN-1>().

#include <cstddef>
#include <utility>

namespace SimdTest {

constexpr std::size_t combos(std::size_t n) { return n == 0 ? 1 : 3 * combos(n - 1); }

// Code at position p (0 most significant) of combination i.
constexpr int comboCode(std::size_t i, std::size_t p, std::size_t n)
{
    for (std::size_t k = p + 1; k < n; ++k)
        i /= 3;
    return -1 - int(i % 3);
}

template <std::size_t N, std::size_t I, class F, std::size_t... P>
void callCombo(F& f, std::index_sequence<P...>)
{
    f.template operator()<comboCode(I, P, N)...>();
}

template <std::size_t N, class F, std::size_t... I>
void eachCombo(F& f, std::index_sequence<I...>)
{
    (callCombo<N, I>(f, std::make_index_sequence<N>{}), ...);
}

template <std::size_t N, class F>
void forEachCombo(F&& f)
{
    eachCombo<N>(f, std::make_index_sequence<combos(N)>{});
}

} // namespace SimdTest
