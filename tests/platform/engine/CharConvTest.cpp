/*
 * Holds the portable double formatter to the exact text of std::to_chars, first on chosen edge
 * values and then on thousands of generated ones. A last test reads the output of ShortestDouble
 * back into a number. Std supplies the reference text for the first two.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "platform/engine/CharConv.h"

namespace Orvane::CharConv {
namespace {

// to_chars writes no terminating zero, so the string is built from the end pointer it returns.
std::string Std(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// The portable path is what the browser build prints; the desktop's to_chars is the reference.
TEST(CharConv, PortableMatchesToCharsOnEdgeValues) {
    const double cases[] = {0.0,
                            -0.0,
                            1,
                            -1,
                            0.1,
                            0.5,
                            1.5,
                            10,
                            100,
                            1234.5,
                            0.001,
                            0.0001,
                            1e-5,
                            123456789,
                            1e15,
                            1e16,
                            1e17,
                            1e20,
                            1e21,
                            1e22,
                            1e23,
                            12345678901234567890.0,
                            9007199254740993.0,
                            0.1 + 0.2,
                            1.0 / 3,
                            2.0 / 3,
                            5e-324,
                            2.2250738585072014e-308,
                            std::numeric_limits<double>::max(),
                            4.35,
                            0.3,
                            100.25,
                            1e100,
                            -1e-100,
                            9.999999999999999e22,
                            3.4028234663852886e38,
                            std::ldexp(1.0, 60),
                            std::ldexp(1.0, -60),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
    // Comparing text rather than numbers tells -0 from 0 and lets NaN be checked, which never
    // equals itself.
    for (double v : cases)
        EXPECT_EQ(ShortestDoublePortable(v), Std(v)) << Std(v);
}

TEST(CharConv, PortableMatchesToCharsOnManyValues) {
    std::mt19937_64 gen(20261223);
    int mismatches = 0;
    // The fixed seed repeats the same generator sequence on each run. The cap is tested between
    // rounds of three values, so a broken formatter stops soon instead of flooding the log.
    for (int i = 0; i < 2000 && mismatches < 5; ++i) {
        // Every bit pattern, plus the kind of numbers the game formats: money, percentages, times.
        uint64_t bits = gen();
        double any;
        std::memcpy(&any, &bits, sizeof any);
        // A whole number from -1000000 to 1000000 divided by 1 to 1000.
        double everyday = double(int64_t(gen() % 2000001) - 1000000) / double(1 + gen() % 1000);
        // Exponents run from -1000 to 999, inside the range of normal doubles, so the result is
        // never zero or infinite.
        double power2 = std::ldexp(1.0, int(gen() % 2000) - 1000);
        for (double v : {any, everyday, power2}) {
            // Random bits can form NaNs with various signs and payloads, whose text may differ;
            // the edge cases cover the plain one.
            if (std::isnan(v)) continue;
            std::string want = Std(v), got = ShortestDoublePortable(v);
            if (got != want) ++mismatches;
            EXPECT_EQ(got, want);
        }
    }
}

TEST(CharConv, ShortestDoubleReadsBack) {
    // Exact equality is intended: the shortest text must still identify the very same double.
    for (double v : {0.1, 1e23, 1234.5678, -2.5e-7})
        EXPECT_EQ(std::strtod(ShortestDouble(v).c_str(), nullptr), v);
}

} // namespace
} // namespace Orvane::CharConv
