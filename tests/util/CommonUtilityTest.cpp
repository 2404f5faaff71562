/*
 * Checks the small shared helpers: delayed calls, collections, angle and vector functions, and
 * texture resizing. The delayed calls run on the engine's clock, so their tests use the engine
 * fixture and compare frame numbers at 60 frames per second. The other tests are plain functions
 * of their input and need no fixture.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/GameManager.h"
#include "util/Collections.h"
#include "util/CommonUtility.h"
#include "util/Extensions.h"
#include "support/EngineFixture.h"

namespace Orvane {
namespace {

class Util : public Testing::EngineTest {};

// Zero and negative waits give no value at all, while 0.05 gives a real wait of 0 s once rounded.
// Callers must tell "no wait object" from "a wait of zero".
TEST(WaitSecondGet, RoundsDownToTenthsAndCachesUpToTenSeconds) {
    struct Case {
        float in;
        std::optional<float> out;
    } cases[] = {{0, std::nullopt}, {-1, std::nullopt}, {0.05f, 0.0f}, {0.1f, 0.1f}, {0.15f, 0.1f},
                 {0.19f, 0.1f},     {10.0f, 10.0f},     {12.5f, 12.5f}};
    for (auto& c : cases) {
        auto w = WaitSecond::Get(c.in);
        ASSERT_EQ(w.has_value(), c.out.has_value()) << c.in;
        if (w) {
            EXPECT_NEAR(w->seconds, *c.out, 1e-5) << c.in;
        }
    }
    // Tenths from 0.0 to 10.0 make 101 entries, and asking for 12.5 has not added another.
    EXPECT_EQ(WaitSecond::lists().size(), 101u);
}

TEST_F(Util, InvokeDelayWaitsTheRoundedDelayOnTheCore) {
    std::vector<int64_t> at;
    // 0.19 s rounds down to 0.1 s, which is 6 frames; unrounded it would take more than 11.
    CommonUtility::InvokeDelay([&] { at.push_back(Time::FrameCount()); }, 0.19f);
    CommonUtility::InvokeDelay([&] { at.push_back(Time::FrameCount()); }, 12.5f);
    StepSeconds(13);
    // Stops the test here if a call is missing, as the lines below index into the list.
    ASSERT_EQ(at.size(), 2u);
    EXPECT_EQ(at[0], 6);    // 0.1 s
    EXPECT_EQ(at[1], 750);  // 12.5 s
}

TEST_F(Util, EndOfFrameInvokeRunsInTheSameFrame) {
    StepFrames(3);
    int64_t ranAt = -1;
    struct Caller : Component {
        int64_t* out;
        void Update() override {
            // Three frames have already run, so the first update comes in frame 4. The condition
            // keeps the update in frame 5 from asking again and overwriting the result.
            if (Time::FrameCount() == 4)
                CommonUtility::Invoke([o = out] { *o = Time::FrameCount(); }, InvokeDelayType::EndOfFrame);
        }
    };
    GameObject::Create("c")->AddComponent<Caller>()->out = &ranAt;
    // The second frame is there to expose a late call, which would record 5.
    StepFrames(2);
    EXPECT_EQ(ranAt, 4);
}

TEST_F(Util, InvokeDelayRepeatStopsAfterCountOrWhenTheActionSaysSo) {
    std::vector<int64_t> calls;
    // Returning true asks for the next call, so here only the count of 3 ends the series. The 5 s
    // stepped leave room for unwanted calls at frames 240 and 300.
    CommonUtility::InvokeDelayRepeat([&] { calls.push_back(Time::FrameCount()); return true; }, 1.0f, 3);
    StepSeconds(5);
    EXPECT_EQ(calls, (std::vector<int64_t>{60, 120, 180}));
    int n = 0;
    // ++n < 2 is true on the first call and false on the second, so the action ends the series
    // before its count is used up.
    CommonUtility::InvokeDelayRepeat([&] { return ++n < 2; }, 1.0f, 3);
    StepSeconds(5);
    EXPECT_EQ(n, 2) << "false at 2 s: no third call";
}

TEST_F(Util, DeferredCallsRunOnTheCoreAndSurviveTheCaller) {
    GameObject* caller = GameObject::Create("caller");
    int ran = 0;
    // InvokeDelay is given no object to run on, so destroying `caller` does not cancel the pending
    // call.
    CommonUtility::InvokeDelay([&] { ++ran; }, 0.5f);
    Destroy(caller);
    StepSeconds(1);
    EXPECT_EQ(ran, 1);
    // A null action starts nothing, but still returns a handle that can be asked.
    EXPECT_FALSE(CommonUtility::InvokeDelay(nullptr, 1).IsRunning());
}

TEST(Collections, LinkedSetKeepsFirstPositionAndOrderAfterRemove) {
    LinkedSet<int> s;
    EXPECT_TRUE(s.Add(3));
    EXPECT_TRUE(s.Add(1));
    EXPECT_TRUE(s.Add(2));
    // A duplicate is refused and does not move the item to the end, so 3 is still first in the
    // order checked below.
    EXPECT_FALSE(s.Add(3));
    EXPECT_TRUE(s.Remove(1));
    EXPECT_FALSE(s.Remove(1));
    EXPECT_EQ(std::vector<int>(s.begin(), s.end()), (std::vector<int>{3, 2}));
    EXPECT_EQ(s.Count(), 2);
}

TEST(Collections, StructArrayChecksReadsAgainstLengthButNotWrites) {
    StructArray<int> a(3, 10, 11, 12);
    EXPECT_EQ(a[2], 12);
    try {
        (void)a[5];
        FAIL() << "expected an error";
    } catch (const std::out_of_range& e) {
        // The message gives the index and then the length.
        EXPECT_STREQ(e.what(), "5 > 3");
    }
    // A write may go past the length of 3 as long as it stays in the underlying storage, which
    // takes index 5 but not 10.
    EXPECT_NO_THROW(a.Set(5, 7));
    EXPECT_THROW(a.Set(10, 7), std::out_of_range);
    MultiKeyDictionary<int, std::string, int> d;
    EXPECT_FALSE(d.ContainsKey(1, "a"));
    d[1]["a"] = 5;
    EXPECT_TRUE(d.ContainsKey(1, "a"));
}

TEST(Extensions, ClosestRotationAndSmallComponentCleanup) {
    // Returns the target angle shifted by whole turns to lie nearest the current one: from 350 to
    // 10 becomes 370, a turn of +20 instead of -340.
    EXPECT_FLOAT_EQ(NumberExtensions::closestRot(350, 10), 370);
    EXPECT_FLOAT_EQ(NumberExtensions::closestRot(10, 350), -10);
    EXPECT_FLOAT_EQ(NumberExtensions::closestRot(0, 180), -180) << "a tie goes to the turn below";
    // Components close to zero are cleared by size, whatever their sign: 0.0005 becomes 0 and
    // -0.002 is kept.
    Vector3 v = VectorExtensions::ZEROe3({0.0005f, -0.002f, 1});
    EXPECT_EQ(v, (Vector3{0, -0.002f, 1}));
    EXPECT_FLOAT_EQ(VectorExtensions::Average({1, 2, 3}), 6 * 0.33333334f);
}

TEST(Extensions, ResizeTextureFilters) {
    PixelImage src;
    src.width = 2;
    src.height = 1;
    src.pixels = {{0, 0, 0, 255}, {255, 255, 255, 255}};
    auto nearest = TextureExtension::ResizeTexture(src, 4, 1, TextureExtension::FilterMode::Nearest);
    // u = 0, 0.5, 1, 1.5 -> rounds half to even: 0, 0, 1, 2 (clamped to 1)
    EXPECT_EQ(nearest.pixels[1].r, 0);
    EXPECT_EQ(nearest.pixels[2].r, 255);
    auto bil = TextureExtension::ResizeTexture(src, 4, 1, TextureExtension::FilterMode::Biliner);
    // Pixel 1 maps to 0.5, halfway between 0 and 255, so about 127.5; the tolerance allows
    // rounding either way.
    EXPECT_NEAR(bil.pixels[1].r, 128, 1);
    // The box starts at the mapped point: destination pixel 1 of 2 covers source columns 1 and 2.
    PixelImage wide;
    wide.width = 4;
    wide.height = 1;
    wide.pixels = {{0, 0, 0, 255}, {100, 0, 0, 255}, {200, 0, 0, 255}, {255, 0, 0, 255}};
    auto avg = TextureExtension::ResizeTexture(wide, 2, 1, TextureExtension::FilterMode::Average);
    EXPECT_EQ(avg.pixels[0].r, 0);
    // The mean of columns 1 and 2: (100 + 200) / 2.
    EXPECT_EQ(avg.pixels[1].r, 150);
}

} // namespace
} // namespace Orvane
