/*
 * Checks how best scores by id are read from and written to JSON text, and how the game services'
 * sign-in state changes. The parser tests pass text straight in and need no engine; the sign-in
 * test runs in the engine fixture, because a sign-in is still running when its call returns and
 * finishes over later frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/sdk/games/GameServices.h"
#include "platform/sdk/games/LeaderboardFile.h"
#include "platform/storage/StoragePaths.h"
#include "support/EngineFixture.h"

namespace Orvane {
namespace {

namespace LF = GameServices::LeaderboardFile;

std::optional<std::map<std::string, int64_t>> ParseText(const std::string& s) {
    return LF::Parse(reinterpret_cast<const uint8_t*>(s.data()), s.size());
}

TEST(LeaderboardFile, OnlyWholeScoresWithinSixtyFourBitsAreKept) {
    auto best = ParseText(R"({"score": 1200, "neg": -5, "big": 9223372036854775807,
                              "toobig": 18446744073709551615, "half": 1.5, "text": "99", "none": null})");
    ASSERT_TRUE(best.has_value());
    // A score past the signed range would otherwise come back as -1 and lose to any real score.
    std::map<std::string, int64_t> expected{{"score", 1200}, {"neg", -5}, {"big", INT64_MAX}};
    EXPECT_EQ(*best, expected);
}

TEST(LeaderboardFile, SomethingElseThanAnObjectIsNoScoreFile) {
    for (const char* text : {"", "[1,2]", "42", "{\"a\": 1", "\xff\xfe"}) EXPECT_FALSE(ParseText(text)) << text;
}

TEST(LeaderboardFile, AnIdThatIsNotUtf8IsStillWritten) {
    // The byte 0xff never occurs in UTF-8, which JSON text must be. The bad id is only counted
    // after the round trip, not looked up, since its spelling may change.
    std::map<std::string, int64_t> best{{std::string("bad\xff"), 7}, {"fine", 8}};
    std::string text;
    ASSERT_NO_THROW(text = LF::Serialize(best));
    auto back = ParseText(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->at("fine"), 8);
    EXPECT_EQ(back->size(), 2u);
}

class GameServicesTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Redirected before the reset, and put back only after the last one, so the services work
        // in the test's own directory throughout.
        StoragePaths::SetRootOverride(DataDir());
        GameServices::Reset();
    }
    void TearDown() override {
        GameServices::Reset();
        EngineTest::TearDown();
        StoragePaths::SetRootOverride("");
    }
};

TEST_F(GameServicesTest, SigningOutWhileTheSignInRunsStaysSignedOut) {
    GameServices::SignIn();
    EXPECT_EQ(GameServices::Status(), GameServices::SignInStatus::SigningIn);
    GameServices::SignOut();
    // Gives the abandoned sign-in time to finish. The second sign-in below completes in the same
    // three frames, which shows that the wait was long enough.
    StepFrames(3);
    EXPECT_EQ(GameServices::Status(), GameServices::SignInStatus::NotSignedIn);
    GameServices::SignIn();
    StepFrames(3);
    EXPECT_TRUE(GameServices::IsSignedIn());
}

} // namespace
} // namespace Orvane
