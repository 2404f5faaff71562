/*
 * Feeds literal argument lists to the command-line parser and checks the fields it fills or the
 * error text it gives back. The parses go through a small wrapper that puts a program name in
 * front, so the tests list options only. Accepted forms, refused inputs, the ends of the numeric
 * ranges and the help text each have their own test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace Orvane {
namespace {

// Takes args by value, so the insertion leaves the caller's list alone: {"--seed", "7"} is parsed
// with argc 3. No null pointer follows the last argument, so the parser has to stop at argc.
bool Parse(std::vector<const char*> args, AppOptions& o, std::string& err) {
    args.insert(args.begin(), "embertide");
    return AppOptions::Parse(static_cast<int>(args.size()), args.data(), o, err);
}

TEST(AppOptionsTest, ReadsEveryKindOfOption) {
    AppOptions o;
    std::string err;
    // Mixes values given as the next argument with one joined by '=', and flags that take none.
    // 456 is also the top of the crowd range.
    ASSERT_TRUE(Parse({"--headless", "--seed", "7", "--windowed", "720x1280", "--crowd=456", "--autoplay",
                       "--games", "3", "--fixed-dt", "0.02", "--screenshot", "a.png", "--at", "2.5", "--ads",
                       "nofill", "--summary", "--lang", "ko_KR.UTF-8"},
                      o, err))
        << err;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.seed.value(), 7u);
    EXPECT_EQ(o.windowWidth, 720);
    EXPECT_EQ(o.windowHeight, 1280);
    EXPECT_EQ(o.crowd.value(), 456);
    EXPECT_EQ(o.autoplay, "careful") << "a bare --autoplay is the careful bot";
    EXPECT_EQ(o.games.value(), 3);
    EXPECT_DOUBLE_EQ(o.fixedDt, 0.02);
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_DOUBLE_EQ(o.screenshotAt, 2.5);
    EXPECT_EQ(o.ads, "nofill");
    EXPECT_TRUE(o.summary);
    EXPECT_EQ(o.lang, "ko_KR.UTF-8");
    // A fresh object, so the autoplay value cannot be left over from the parse above.
    AppOptions c;
    ASSERT_TRUE(Parse({"--autoplay=careful,continue"}, c, err));
    EXPECT_EQ(c.autoplay, "careful,continue");
}

TEST(AppOptionsTest, BadInputIsRefusedWithAMessage) {
    // `mentions` is a fragment the message must contain, not its full text. Several numbers aim at
    // conversion traps: 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits, 2147483648 is
    // one above the largest int, and 1e-5000 is too small for a double. NaN fails every ordered
    // comparison, so a test for "below the minimum or above the maximum" alone would let it pass.
    struct Case {
        std::vector<const char*> args;
        const char* mentions;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--seed"}, "needs a value"},
        {{"--seed", "-1"}, "--seed"},
        {{"--crowd", "1"}, "from 2 to 456"},
        {{"--crowd", "12abc"}, "from 2 to 456"},
        {{"--windowed", "wide"}, "WxH"},
        {{"--autoplay=fast"}, "careful, reckless, idle or advise"},
        {{"--autoplay=idle,again"}, "continue"},
        {{"--ads", "sometimes"}, "fill, nofill, error or slow"},
        {{"--summary=yes"}, "takes no value"},
        {{"--fixed-dt", "0"}, "--fixed-dt"},
        {{"--fixed-dt", "nan"}, "from 0.001 to 1"},
        {{"--fixed-dt", "-nan"}, "from 0.001 to 1"},
        {{"--fixed-dt", "inf"}, "from 0.001 to 1"},
        {{"--fixed-dt", "1e-300"}, "from 0.001 to 1"},
        {{"--fixed-dt", "1e-5000"}, "from 0.001 to 1"},
        {{"--fixed-dt", "2"}, "from 0.001 to 1"},
        {{"--games", "4294967297"}, "from 1 to 2147483647"},
        {{"--games", "2147483648"}, "from 1 to 2147483647"},
        {{"--games", "0"}, "from 1 to 2147483647"},
        {{"--games", "99999999999999999999"}, "from 1 to 2147483647"},
        {{"--frames", "99999999999999999999"}, "positive number"},
        {{"--seconds", "nan"}, "positive number of seconds"},
        {{"--seconds", "inf"}, "positive number of seconds"},
        {{"--at", "nan"}, "expected seconds"},
        {{"--at", "-inf"}, "expected seconds"},
    };
    for (auto& c : cases) {
        // Options and message are new for each case, so an earlier error cannot satisfy a later
        // check.
        AppOptions o;
        std::string err;
        EXPECT_FALSE(Parse(c.args, o, err)) << c.args[0];
        EXPECT_NE(err.find(c.mentions), std::string::npos) << c.args[0] << ": " << err;
    }
}

TEST(AppOptionsTest, ValuesAtTheEndsOfTheirRangesAreTaken) {
    AppOptions o;
    std::string err;
    // Covers the upper end of --games with the lower end of --fixed-dt; the second parse swaps
    // them and must overwrite the values already in o.
    ASSERT_TRUE(Parse({"--fixed-dt", "0.001", "--games", "2147483647", "--seconds", "1e-3"}, o, err)) << err;
    EXPECT_DOUBLE_EQ(o.fixedDt, 0.001);
    EXPECT_EQ(o.games.value(), 2147483647);
    ASSERT_TRUE(Parse({"--fixed-dt", "1", "--games", "1"}, o, err)) << err;
    EXPECT_DOUBLE_EQ(o.fixedDt, 1.0);
    EXPECT_EQ(o.games.value(), 1);
}

TEST(AppOptionsTest, HelpListsEveryOption) {
    std::string help = AppOptions::HelpText();
    // A missing option does not stop the loop, so one run names them all.
    for (const char* o : {"--help", "--version", "--headless", "--offscreen", "--windowed", "--fullscreen", "--seed",
                          "--data-dir", "--lang", "--crowd", "--autoplay", "--games", "--frames", "--seconds",
                          "--fixed-dt", "--screenshot", "--at", "--audio-out", "--ads", "--summary", "--bench"})
        EXPECT_NE(help.find(o), std::string::npos) << o;
}

} // namespace
} // namespace Orvane
