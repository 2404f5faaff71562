/*
 * Checks the player's options, their storage in the preference store, and the time-based rule for
 * opening the rating prompt. A test changes options through the manager, looks at the live store
 * for what was written in memory, and builds a second store from the same path to see what reached
 * the disk. Reopening the options gives a manager that has to load its values again, as at a new
 * start. The last test covers the binary date form that the rating time is stored in, without the
 * fixture.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "SaveTestSupport.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/time/WallClock.h"
#include "save/DateTimeBinary.h"
#include "save/OptionDataManager.h"
#include "core/GameContext.h"
#include "save/GameSaves.h"

namespace Orvane {
// The localization module defines the members; the options only carry the number.
enum class LanguageType : int32_t;
} // namespace Orvane

namespace Orvane::Testing {
namespace {

using namespace std::chrono_literals;

// O() looks the instance up on each call instead of keeping a reference, so calls made after
// ReopenOptions reach the current manager.
class OptionsTest : public SaveTest {
protected:
    OptionDataManager& O() { return *OptionDataManager::Instance(); }
    // Shows writes that are not on disk yet. Comparing it with Reloaded() is how the tests tell a
    // plain write from a flushed one.
    PreferenceStore& P() { return PreferenceStore::Default(); }
    // Reads the store back from disk as the next start would.
    PreferenceStore Reloaded() { return PreferenceStore(PreferenceStore::DefaultPath()); }
};

TEST_F(OptionsTest, FirstStartDefaults) {
    // Set before the options are reopened and loaded, so that the new manager finds it when no
    // language is stored.
    language.defaultLanguage = static_cast<LanguageType>(2);
    GameContext::Current().Saves().ReopenOptions();
    O().LoadOptionData();
    EXPECT_EQ(static_cast<int32_t>(O().LanguageType()), 2) << "the device language";
    EXPECT_FLOAT_EQ(O().EffectVloume(), 1.0f);
    EXPECT_FLOAT_EQ(O().BGMVloume(), 1.0f);
    EXPECT_FALSE(O().LocalPush());
    EXPECT_FALSE(O().CheckPolicy());
    EXPECT_FALSE(O().RateApp());
    EXPECT_EQ(O().RateCount(), 0);
}

// Truth is an exact match with 1, not the usual "anything but zero": a stored 2 or -1 reads as
// false.
TEST_F(OptionsTest, StoredBoolIsTrueOnlyForOne) {
    struct Case {
        int32_t stored;
        bool expected;
    } cases[] = {{1, true}, {2, false}, {0, false}, {-1, false}};
    for (const auto& c : cases) {
        P().SetInt("RateApp", c.stored);
        P().SetInt("LocalPush", c.stored);
        P().SetInt("UserLoginCancel", c.stored);
        // Starts each case from a new manager, so a flag left over from the case before cannot
        // stand in for the stored value.
        GameContext::Current().Saves().ReopenOptions();
        O().LoadOptionData();
        EXPECT_EQ(O().RateApp(), c.expected) << c.stored;
        EXPECT_EQ(O().LocalPush(), c.expected) << c.stored;
        EXPECT_EQ(O().UserLoginCancel(), c.expected) << c.stored;
    }
}

// Only three options are changed, yet all seven keys must reach the disk, so saving writes the
// untouched ones as well.
TEST_F(OptionsTest, SaveWritesAllSevenKeysAndFlushes) {
    O().LanguageType(static_cast<LanguageType>(13));
    O().EffectVloume(0.25f);
    O().LocalPush(true);
    EXPECT_FALSE(Reloaded().HasKey("EffectVloume")) << "setters do not flush";
    O().SaveOptionData();
    PreferenceStore disk = Reloaded();
    for (const char* key : {"LanguageType", "RateApp", "RateCount", "UserLoginCancel", "EffectVloume",
                            "BGMVloume", "LocalPush"})
        EXPECT_TRUE(disk.HasKey(key)) << key;
    EXPECT_EQ(disk.GetInt("LanguageType"), 13);
    EXPECT_FLOAT_EQ(disk.GetFloat("EffectVloume"), 0.25f);
    EXPECT_EQ(disk.GetInt("LocalPush"), 1);
    // From here on the values can come only from the store, which completes the round trip.
    GameContext::Current().Saves().ReopenOptions();
    O().LoadOptionData();
    EXPECT_EQ(static_cast<int32_t>(O().LanguageType()), 13);
    EXPECT_FLOAT_EQ(O().EffectVloume(), 0.25f);
    EXPECT_TRUE(O().LocalPush());
}

// Each call adds to the total: 2 leaves the RateApp key absent, and 2 + 1 = 3 writes it as 1.
TEST_F(OptionsTest, RateCountAddsAndMarksRatedInTheStoreOnly) {
    O().RateCount(2);
    EXPECT_EQ(P().GetInt("RateCount"), 2);
    EXPECT_FALSE(P().HasKey("RateApp"));
    O().RateCount(1);
    EXPECT_EQ(O().RateCount(), 3) << "adds, does not replace";
    EXPECT_EQ(P().GetInt("RateCount"), 3);
    EXPECT_EQ(P().GetInt("RateApp"), 1);
    // The flag itself latches only when read.
    P().SetInt("RateApp", 0);
    // Saving writes the manager's own field over the key. That field is still false, so the 0
    // stays until RateApp() is read; the read finds the count of 3, returns true and sets the
    // field, and the next save writes 1.
    O().SaveOptionData();
    EXPECT_EQ(Reloaded().GetInt("RateApp"), 0) << "field still false before RateApp is read";
    EXPECT_TRUE(O().RateApp());
    O().SaveOptionData();
    EXPECT_EQ(Reloaded().GetInt("RateApp"), 1);
}

// Any audible level counts as on. The toggle does not remember levels: 0.4 and 0.7 go to 0, and
// the second toggle brings both back at 1.
TEST_F(OptionsTest, SoundToggleSilencesOrRestoresBoth) {
    O().EffectVloume(0.4f);
    O().BGMVloume(0.7f);
    O().ToggleSound();
    EXPECT_FLOAT_EQ(O().EffectVloume(), 0.0f);
    EXPECT_FLOAT_EQ(O().BGMVloume(), 0.0f);
    O().ToggleSound();
    EXPECT_FLOAT_EQ(O().EffectVloume(), 1.0f);
    EXPECT_FLOAT_EQ(O().BGMVloume(), 1.0f);
    EXPECT_FLOAT_EQ(P().GetFloat("BGMVloume"), 1.0f) << "the keys are written";
}

// An answer of 0 is stored but still reads as unanswered. The answer of 1 is found on disk without
// a call to SaveOptionData.
TEST_F(OptionsTest, PolicyIsAnsweredAboveZeroAndFlushedAtOnce) {
    EXPECT_FALSE(O().CheckPolicy());
    O().CheckPolicy(0);
    EXPECT_FALSE(O().CheckPolicy());
    O().CheckPolicy(1);
    EXPECT_TRUE(O().CheckPolicy());
    EXPECT_EQ(Reloaded().GetInt("Policy"), 1);
}

// A count of 5 is already enough to read as rated, so the false RateApp() afterwards shows that
// count and flag were both reset. The disk is checked without a separate save.
TEST_F(OptionsTest, ClearRestoresDefaultsAndSaves) {
    O().RateCount(5);
    O().EffectVloume(0.0f);
    O().UserLoginCancel(true);
    O().Clear();
    EXPECT_EQ(O().RateCount(), 0);
    EXPECT_FALSE(O().RateApp());
    EXPECT_FLOAT_EQ(O().EffectVloume(), 1.0f);
    PreferenceStore disk = Reloaded();
    EXPECT_EQ(disk.GetInt("RateCount"), 0);
    EXPECT_EQ(disk.GetInt("UserLoginCancel"), 0);
}

TEST_F(OptionsTest, RateTimeIsNegativeLocalTicksAndReadsBackTheMoment) {
    auto now = WallClock::Now();
    O().WriteRateTime(now);
    std::string text = P().GetString("RateTime");
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text[0], '-') << "bit 63 marks a local time";
    auto value = DateTimeBinary::Parse(text);
    ASSERT_TRUE(value);
    // The top two bits hold the kind of time and the lower 62 the ticks, so the mask strips the
    // kind. A tick is 100 ns, hence the factor of 10 from microseconds.
    uint64_t ticks = static_cast<uint64_t>(*value) & 0x3FFFFFFFFFFFFFFFull;
    auto sinceEpoch = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    EXPECT_EQ(static_cast<int64_t>(ticks), DateTimeBinary::kUnixEpochTicks + sinceEpoch * 10) << "UTC ticks";
    auto back = DateTimeBinary::FromBinary(*value);
    ASSERT_TRUE(back);
    // Compared in whole microseconds because the text keeps no finer part; on a nanosecond clock
    // up to 999 ns may be lost.
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::microseconds>(*back - now).count(), 0);
    EXPECT_TRUE(Reloaded().HasKey("RateTime")) << "flushed";
}

TEST_F(OptionsTest, RatePromptWaitsUntilRateTime) {
    O().WriteRateTime(WallClock::Now() + 24h);
    EXPECT_FALSE(O().CheckRatePopOpen());
    // Frames of one minute of wall time: the calendar moves with the engine clock.
    StepFrames(60, 60.0);
    EXPECT_FALSE(O().CheckRatePopOpen());
    // 60 + 1379 frames make 1439 minutes, one short of 24 hours. The last step lands exactly on
    // the stored time, which already counts as due.
    StepFrames(23 * 60 - 1, 60.0);
    EXPECT_FALSE(O().CheckRatePopOpen()) << "one minute early";
    StepFrames(1, 60.0);
    EXPECT_TRUE(O().CheckRatePopOpen()) << "at the moment itself";
}

// The stored time is an hour past throughout, so each refusal comes from the rating and not from
// the clock.
TEST_F(OptionsTest, RatePromptNeverOpensOnceRated) {
    O().WriteRateTime(WallClock::Now() - 1h);
    EXPECT_TRUE(O().CheckRatePopOpen());
    O().RateApp(true);
    EXPECT_FALSE(O().CheckRatePopOpen());
    GameContext::Current().Saves().ReopenOptions();
    O().RateCount(3);
    EXPECT_FALSE(O().CheckRatePopOpen());
    EXPECT_TRUE(O().RateApp());
}

// This moment may lie beyond what the system clock can hold. If the conversion wrapped round, it
// would land in the past and open the prompt.
TEST_F(OptionsTest, RateTimeAtTheEndOfTheCalendarIsNeverDue) {
    P().SetString("RateTime", "-6067993060854775809"); // 9999-12-31, local
    EXPECT_FALSE(O().CheckRatePopOpen());
}

// Any value that cannot be read as a time opens the prompt instead of blocking it for good. The
// 20-digit number is too large for a signed 64-bit integer.
TEST_F(OptionsTest, AbsentOrGarbledRateTimeCountsAsDue) {
    EXPECT_TRUE(O().CheckRatePopOpen()) << "absent";
    P().SetString("RateTime", "soon");
    EXPECT_TRUE(O().CheckRatePopOpen()) << "not a number";
    P().SetString("RateTime", "99999999999999999999");
    EXPECT_TRUE(O().CheckRatePopOpen()) << "out of range";
    P().SetInt("RateTime", 5);
    EXPECT_TRUE(O().CheckRatePopOpen()) << "stored as another type";
}

TEST(DateTimeBinary, KindsAndRange) {
    using namespace DateTimeBinary;
    auto t = std::chrono::system_clock::from_time_t(1767603600); // 2026-01-05 09:00 UTC
    int64_t local = ToBinaryLocal(t);
    EXPECT_LT(local, 0);
    EXPECT_EQ(*FromBinary(local), t);
    // Bit 62 marks a UTC time, so the same ticks with another kind must give the same moment as
    // the local form above.
    int64_t utcKind = static_cast<int64_t>(
        (1ull << 62) | static_cast<uint64_t>(kUnixEpochTicks + 1767603600LL * kTicksPerSecond));
    EXPECT_EQ(*FromBinary(utcKind), t);
    // One tick past the calendar's end is refused with an empty result, not clamped.
    EXPECT_FALSE(FromBinary(kMaxTicks + 1));
    // The calendar's ends: exact where the clock reaches them (microseconds), saturated where it does
    // not (nanoseconds, years 1678-2262); either way centuries away, never wrapped round.
    const auto centuries = std::chrono::hours(24 * 365 * 200);
    int64_t year9999 = static_cast<int64_t>((1ull << 63) | static_cast<uint64_t>(kMaxTicks));
    EXPECT_GT(*FromBinary(year9999), t + centuries);
    EXPECT_GT(*FromBinary(kMaxTicks), t + centuries) << "unspecified kind";
    EXPECT_LT(*FromBinary(static_cast<int64_t>(1ull << 63)), t - centuries) << "year 1";
    // The whole text must be a number: an empty text, a trailing letter and a leading space are
    // each refused.
    EXPECT_FALSE(Parse(""));
    EXPECT_FALSE(Parse("12x"));
    EXPECT_FALSE(Parse(" 12"));
    EXPECT_EQ(*Parse("-8584488765185426000"), -8584488765185426000LL);
}

} // namespace
} // namespace Orvane::Testing
