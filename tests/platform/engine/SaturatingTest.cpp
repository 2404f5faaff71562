/*
 * Checks that SaturatingAdd stops at the limits of its first argument's type instead of wrapping.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/engine/Saturating.h"

namespace Orvane {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max(), kMin = std::numeric_limits<int32_t>::min();

TEST(Saturating, AddStopsAtTheEndsOfTheType) {
    struct Case {
        int32_t a;
        int64_t b;
        int32_t sum;
    } cases[] = {
        {1, 2, 3},
        {kMax, 1, kMax},
        {kMax, 140, kMax},
        {kMax - 1, 1, kMax},
        {kMax, -1, kMax - 1},
        {kMin, -1, kMin},
        {kMin, 1, kMin + 1},
        {0, int64_t{1} << 40, kMax},
        {0, -(int64_t{1} << 40), kMin},
        {-5, 5, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
    EXPECT_EQ(SaturatingAdd(uint8_t{250}, 10), uint8_t{255});
    EXPECT_EQ(SaturatingAdd(uint8_t{5}, -10), uint8_t{0});
    // Also requires the function to work at compile time; a failure here stops the build.
    static_assert(SaturatingAdd(kMax, 1) == kMax);
}

} // namespace
} // namespace Orvane
