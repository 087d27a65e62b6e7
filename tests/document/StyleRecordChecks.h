#pragma once
// Checks of a style record's copy assignment (the fill and stroke records of
// shapes and text-on-path layers): a plain member-wise copy whose vectors
// are copied element by element, independent of the source afterwards, and
// a self-assignment that leaves the vectors' storage untouched.
//
// ExpectMemberwiseCopy(make, change, equal, vectors): make() builds a record
// with non-default values, change(r) alters every member of r, equal(a, b)
// compares two records, vectors(r) lists the data pointers of r's vectors.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace DocTest {

template <class T>
void ExpectMemberwiseCopy(const std::function<T()>& make, const std::function<void(T&)>& change,
                          const std::function<bool(const T&, const T&)>& equal,
                          const std::function<std::vector<const void*>(const T&)>& vectors)
{
    const T original = make();
    T target;
    EXPECT_FALSE(equal(target, original)) << "make() must differ from the default record";
    target = original;
    EXPECT_TRUE(equal(target, original));

    // The copy owns its vectors: a later change of the source leaves it.
    T source = make();
    target = source;
    change(source);
    EXPECT_FALSE(equal(target, source));
    EXPECT_TRUE(equal(target, original));
    for (const void* p : vectors(target)) {
        for (const void* q : vectors(source)) {
            if (p || q) {
                EXPECT_NE(p, q);
            }
        }
    }

    // Self-assignment keeps every value and the vectors' storage.
    const std::vector<const void*> before = vectors(target);
    T& alias = target;
    target = alias;
    EXPECT_EQ(vectors(target), before);
    EXPECT_TRUE(equal(target, original));
}

} // namespace DocTest
