// Checks of the shipped table content: what a designer could break by hand.
#include <gtest/gtest.h>

#include <set>

#include "data/CSVDataManager.h"
#include "data/CharacterSkinUtility.h"
#include "data/KeyValueInfoUtility.h"
#include "data/MissionUtility.h"
#include "data/NotificationInfoUtility.h"
#include "platform/engine/Log.h"
#include "support/EngineFixture.h"

namespace Orvane {
namespace {

// Loads the real packaged tables for each test, so a failure here points at a table row more often
// than at code.
class ShippedTables : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The manager is a singleton and may hold tables from an earlier test, so it is emptied
        // before loading and again in TearDown. The load is finished when SetUp returns; the tests
        // step no frames for it.
        CSVDataManager::Instance()->ResetForTests();
        CSVDataManager::Instance()->DefaultLoadCSVData();
        CSVDataManager::Instance()->LoadCSVData(false);
    }
    void TearDown() override {
        CSVDataManager::Instance()->ResetForTests();
        EngineTest::TearDown();
    }
    static const CSVDataManager& M() { return *CSVDataManager::Instance(); }
};

TEST_F(ShippedTables, AllLoad) {
    EXPECT_TRUE(M().LoadedDone());
    EXPECT_GT(M().LANGUAGE()->Count(), 0u);
}

TEST_F(ShippedTables, TaggerPatternsFitTheirLevel) {
    struct Range {
        float lo, hi;
    };
    // Seconds, both ends included. The ranges overlap, so 3 seconds may belong to a normal or a
    // hard pattern.
    const std::map<Level, Range> ranges{
        {Level::EASY, {3.5f, 6.0f}}, {Level::NORMAL, {2.5f, 4.5f}}, {Level::HARD, {1.5f, 3.5f}}};
    std::map<Level, int> perLevel;
    for (const auto& [index, p] : *M().TAGGERINFO()) {
        SCOPED_TRACE("pattern " + std::to_string(index));
        // An ASSERT, because a negative stage count would turn into a huge size below and zero
        // would let back() run on an empty list.
        ASSERT_GT(p.RotateStage(), 0);
        const size_t n = static_cast<size_t>(p.RotateStage());
        ASSERT_EQ(p.RotateAngle().size(), n);
        ASSERT_EQ(p.RotateSpeed().size(), n);
        ASSERT_EQ(p.RotateStop().size(), n);
        EXPECT_FLOAT_EQ(p.RotateAngle().back(), 180.0f); // ends facing the field
        float total = 0;
        // Despite the name, the values are summed as seconds together with the stops, so a larger
        // one means a slower turn.
        for (float s : p.RotateSpeed()) {
            EXPECT_GT(s, 0.0f);
            total += s;
        }
        for (size_t i = 0; i + 1 < n; ++i)
            total += p.RotateStop()[i];
        EXPECT_GT(p.RotateStop().back(), 0.0f); // the tagger watches for a while
        // Guards the at() calls below, which throw for a level without a range.
        ASSERT_EQ(ranges.count(p.Level()), 1u);
        // The small margin takes up rounding in the float sum, so a pattern exactly on the limit
        // passes.
        EXPECT_GE(total, ranges.at(p.Level()).lo - 1e-4f);
        EXPECT_LE(total, ranges.at(p.Level()).hi + 1e-4f);
        ++perLevel[p.Level()];
    }
    // A level without patterns reads as 0 from the map and fails here as well.
    for (Level l : {Level::EASY, Level::NORMAL, Level::HARD})
        EXPECT_GE(perLevel[l], 6);
}

TEST_F(ShippedTables, FakeOutsFromNormalUp) {
    std::map<Level, int> withFakeOut;
    // Any pattern with more than one stage counts here, whichever way its steps turn. The next
    // test counts real turns back from the angles.
    for (const auto& [index, p] : *M().TAGGERINFO())
        if (p.RotateStage() > 1) ++withFakeOut[p.Level()];
    EXPECT_GE(withFakeOut[Level::NORMAL], 3);
    EXPECT_GE(withFakeOut[Level::HARD], 3);
}

// What a player sees grow harder from day to day: quicker to the watch, more steps with more turns
// back (fake-outs), and a snappier last turn.
TEST_F(ShippedTables, TaggerDifficultyRisesFromEasyToHard) {
    // Holds sums while the rows are read and averages after the division by n below.
    struct Mean {
        double total = 0, steps = 0, lastTurn = 0, fakeOuts = 0;
        int n = 0;
    };
    std::map<Level, Mean> m;
    for (const auto& [index, p] : *M().TAGGERINFO()) {
        (void)index;
        Mean& a = m[p.Level()];
        const auto& angle = p.RotateAngle();
        for (float t : p.RotateSpeed()) a.total += t;
        for (size_t i = 0; i + 1 < p.RotateStop().size(); ++i) a.total += p.RotateStop()[i];
        a.steps += p.RotateStage();
        a.lastTurn += p.RotateSpeed().back();
        // Each comparison adds 0 or 1. Angles 60, 30, 180 give one turn back, since 30 is below 60
        // and 180 is not below 30.
        for (size_t i = 1; i < angle.size(); ++i) a.fakeOuts += angle[i] < angle[i - 1];
        ++a.n;
    }
    // Only levels that occurred have an entry yet, so n is at least 1 and the division is defined.
    for (auto& [level, a] : m) a.total /= a.n, a.steps /= a.n, a.lastTurn /= a.n, a.fakeOuts /= a.n;
    const Mean &easy = m[Level::EASY], &normal = m[Level::NORMAL], &hard = m[Level::HARD];
    // Neighbouring levels must differ by over half a second on average, so a slight edit to one
    // pattern does not blur them.
    EXPECT_GT(easy.total, normal.total + 0.5);
    EXPECT_GT(normal.total, hard.total + 0.5);
    EXPECT_LT(easy.steps, normal.steps);
    EXPECT_LT(normal.steps, hard.steps);
    EXPECT_GT(easy.lastTurn, 2 * normal.lastTurn);
    EXPECT_GT(normal.lastTurn, 1.5 * hard.lastTurn);
    // Turns back (per pattern): never on easy days, in about every other pattern on normal ones,
    // in most on hard ones.
    EXPECT_EQ(easy.fakeOuts, 0);
    // This is turns back per pattern, so a pattern with two of them counts twice: four turns over
    // ten patterns give 0.4.
    EXPECT_GE(normal.fakeOuts, 0.4);
    EXPECT_GE(hard.fakeOuts, 0.7);
}

// A new skin is earned now and then, not after nearly every day: a careful player's first games
// (a win in about six days, some twenty seconds alive per day) each earn at most two, and the first two
// games earn some.
TEST_F(ShippedTables, MissionsSpaceTheirSkinsOverTheFirstGames) {
    const int daysPerGame = 6, secondsPerDay = 20;
    std::vector<int> earned;
    // Missions already earned. It carries over from game to game, so a mission is counted only in
    // the game that first reaches its goal.
    std::set<int> done;
    for (int game = 1; game <= 8; ++game) {
        // Totals since the first game, not per game: after game 2 they are 12 days passed, 2 wins
        // and 240 seconds alive. Missions of other types are left out of this estimate.
        const std::map<MissionType, int> count{{MissionType::GamePass, game * daysPerGame},
                                               {MissionType::GameWin, game},
                                               {MissionType::Alive, game * daysPerGame * secondsPerDay}};
        int now = 0;
        for (const auto& [type, n] : count)
            for (const auto* mission : MissionUtility::GetTypeOfMissionInfoList(type))
                if (mission->MissionComplete() <= n && done.insert(mission->Index()).second) ++now;
        earned.push_back(now);
    }
    for (size_t g = 0; g < earned.size(); ++g) EXPECT_LE(earned[g], 2) << "game " << g + 1;
    EXPECT_GE(earned[0] + earned[1], 2);
    int total = 0;
    for (int e : earned) total += e;
    EXPECT_GE(total, 6) << "something to play for over the first games";
}

TEST_F(ShippedTables, SkinsAndMissionsPointAtEachOther) {
    const auto& skins = *M().CHARACTERSKININFO();
    const auto& missions = *M().MISSIONINFO();
    // Changes with the number of shipped skins. Being an ASSERT, it also keeps front() off an
    // empty list.
    ASSERT_EQ(skins.size(), 40u);
    EXPECT_EQ(skins.front().Index(), 1);
    std::set<int> skinIndexes, missionIndexes, missionOfSkin;
    std::set<SkinGender> genders;
    for (const auto& s : skins) {
        EXPECT_TRUE(skinIndexes.insert(s.Index()).second) << "skin " << s.Index() << " twice";
        EXPECT_NE(MissionUtility::GetMissionInfo(s.MissionIndex()), nullptr) << "skin " << s.Index();
        // With the check below that each mission has a skin, this ties skins and missions one to
        // one.
        EXPECT_TRUE(missionOfSkin.insert(s.MissionIndex()).second)
            << "mission " << s.MissionIndex() << " unlocks two skins";
        EXPECT_FALSE(s.ThumbnailFileName().empty());
        genders.insert(s.SkinGender());
    }
    EXPECT_EQ(genders.size(), 2u);
    std::set<MissionType> types;
    for (const auto& m : missions) {
        EXPECT_TRUE(missionIndexes.insert(m.Index()).second) << "mission " << m.Index() << " twice";
        // -1 is the answer for a mission that no skin refers to.
        EXPECT_NE(CharacterSkinUtility::GetSkinIndex(m.Index()), -1)
            << "mission " << m.Index() << " unlocks nothing";
        types.insert(m.MissionType());
    }
    // Each of these types needs at least one mission; a type added to the game is not checked
    // until it is listed here.
    for (MissionType t :
         {MissionType::AD, MissionType::Continue, MissionType::Alive, MissionType::GameOut,
          MissionType::GameWin, MissionType::GamePass, MissionType::GameShare, MissionType::HaveSkin})
        EXPECT_EQ(types.count(t), 1u) << static_cast<int>(t);
    // An early reward: a skin other than the first for owning one skin.
    bool earlyReward = false;
    for (const auto* m : MissionUtility::GetTypeOfMissionInfoList(MissionType::HaveSkin))
        if (m->MissionComplete() == 1 && CharacterSkinUtility::GetSkinIndex(m->Index()) != 1)
            earlyReward = true;
    EXPECT_TRUE(earlyReward);
    EXPECT_GE(MissionUtility::GetTypeOfMissionInfoList(MissionType::AD).size(), 2u);
}

TEST_F(ShippedTables, EveryTextKeyExistsInTheLanguageTable) {
    const LanguageTable& lang = *M().LANGUAGE();
    // Uses EXPECT throughout, so one run reports all missing keys and not just the first. That is
    // why the row is tested again before it is read.
    auto check = [&](const std::string& key, const std::string& where) {
        const LanguageCSVData* row = lang.Find(key);
        EXPECT_NE(row, nullptr) << key << " (" << where << ")";
        if (row) {
            EXPECT_TRUE(row->English() && !row->English()->empty()) << key << " has no English text";
        }
    };
    for (const auto& m : *M().MISSIONINFO())
        check(m.MissinoDesc(), "mission " + std::to_string(m.Index()));
    for (const auto& n : *NotificationInfoUtility::NotificationInfoData()) {
        check(n.Title(), "notification " + std::to_string(n.Index()));
        EXPECT_GE(n.ContentsCount(), 1);
        // A notification has numbered body texts: with a count of 3 the keys end in _01, _02 and
        // _03. A count of 0 would check nothing, hence the check before the loop.
        for (int v = 1; v <= n.ContentsCount(); ++v)
            check(n.Contents() + Log::Format("_%02d", v), "notification body");
    }
}

TEST_F(ShippedTables, NotificationsAndSettings) {
    const auto& rows = *NotificationInfoUtility::NotificationInfoData();
    ASSERT_GE(rows.size(), 3u);
    int repeating = 0, once = 0;
    std::set<std::string> ids;
    for (const auto& n : rows) {
        // Two rows with the same category would make the second insert fail.
        EXPECT_TRUE(ids.insert(n.CategoryType()).second);
        EXPECT_GE(n.StartHour(), 0);
        EXPECT_LE(n.StartHour(), 23);
        EXPECT_GE(n.StartMin(), 0);
        EXPECT_LE(n.StartMin(), 59);
        (n.Repeatinterval() ? repeating : once)++;
    }
    // A row with a repeat interval counts as repeating, one without as a single reminder. Two and
    // one are the least of each, which matches the three rows asked for above.
    EXPECT_GE(repeating, 2);
    EXPECT_GE(once, 1);
    // Exact values, so a change of these settings in the table has to be made here too.
    EXPECT_EQ(KeyValueInfoUtility::GetValue<int>("MIN_ADCOUNT"), 2);
    EXPECT_EQ(KeyValueInfoUtility::GetValue<int>("MAX_ADCOUNT"), 4);
    EXPECT_EQ(KeyValueInfoUtility::GetValue<int>("ADD_ADCOUNT"), 1);
    // Finding the text at position 0 means that the address starts with it.
    EXPECT_EQ(KeyValueInfoUtility::GetValue<std::string>("MARKET_URL_ANDROID").rfind("https://", 0), 0u);
}

} // namespace
} // namespace Orvane
