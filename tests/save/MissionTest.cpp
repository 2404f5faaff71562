/*
 * Checks how play counters and owned skins complete missions, and how a completed mission opens
 * its skins. The fixture builds a resource folder inside the test's data directory, writes its own
 * mission and skin tables over the copied ones and reloads the table manager from there. A test
 * then assigns a counter on the game record or takes a skin on the skin record, and reads the
 * outcome from the skin record, the skin file and the lists of the shared `missions` object. A
 * hook on that object reads the skin file back during each event, which lets a test prove that
 * saving came first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "data/CSVDataManager.h"
#include "platform/resources/PackagedResources.h"
#include "save/LocalGameData.h"
#include "save/LocalSkinData.h"

namespace Orvane::Testing {
namespace {

namespace fs = std::filesystem;

// Missions and skins of our own, the other tables as shipped. Skin numbers differ from mission
// numbers so that a mix-up shows.
const char* kMissions = "Index,MissionDesc,MissionType,MissionComplete\n"
                        "int,string,MissionType,int\n"
                        "1,MISSION_DESC,HaveSkin,1\n"
                        "2,MISSION_DESC,HaveSkin,1\n"
                        "3,MISSION_DESC,AD,1\n"
                        "4,MISSION_DESC,GameWin,3\n"
                        "5,MISSION_DESC,GamePass,2\n"
                        "6,MISSION_DESC,GamePass,1\n"
                        "7,MISSION_DESC,Continue,0\n"
                        "8,MISSION_DESC,GameShare,1\n"
                        "9,MISSION_DESC,Alive,60\n"
                        "10,MISSION_DESC,HaveSkin,3\n";
// The third column joins a skin to its mission. Mission 3 opens two skins, mission 8 opens none,
// and skin 7 stands before skin 6, so results in table order can be told from results in numeric
// order.
const char* kSkins = "Index,ThumbnailFileName,MissionIndex,SkinGender\n"
                     "int,string,int,SkinGender\n"
                     "1,Skin_01,1,Male\n"
                     "12,Skin_12,2,Female\n"
                     "3,Skin_03,3,Male\n"
                     "13,Skin_13,3,Female\n"
                     "4,Skin_04,4,Female\n"
                     "7,Skin_07,5,Male\n"
                     "6,Skin_06,6,Male\n"
                     "8,Skin_08,7,Female\n"
                     "9,Skin_09,9,Male\n"
                     "10,Skin_10,10,Male\n";

class MissionTest : public SaveTest {
protected:
    // The order matters: the base set-up comes first because the folder is placed under DataDir(),
    // and the root override has to be in place before LoadCSVData so that the tables are read from
    // this folder.
    void SetUp() override {
        SaveTest::SetUp();
        fs::path root = fs::path(DataDir()) / "resources";
        fs::create_directories(root / "CSVData");
        // copy_file without options throws if the target exists, so this relies on a data
        // directory that holds no tables from an earlier test.
        for (const auto& e : fs::directory_iterator(fs::path(EMBERTIDE_RESOURCE_DIR) / "CSVData"))
            fs::copy_file(e.path(), root / "CSVData" / e.path().filename());
        // Truncation replaces the copied table. The stream is a temporary, so it is flushed and
        // closed at the end of the statement, before the tables are loaded.
        std::ofstream(root / "CSVData" / "Mission.csv", std::ios::trunc) << kMissions;
        std::ofstream(root / "CSVData" / "CharacterSkin.csv", std::ios::trunc) << kSkins;
        PackagedResources::SetRootOverride(root.string());
        CSVDataManager::Instance()->ResetForTests();
        CSVDataManager::Instance()->LoadCSVData(false);
        ASSERT_TRUE(CSVDataManager::Instance()->LoadedDone());
        missions.onEvent = [this] {
            // The skin file is written before the event goes out.
            auto saved = OffLineDataUtility::LoadData<LocalSkinData>(OffLineDataManager::_loaclSkinDataPath);
            // Stores true only if the file loads, a skin is queued and the file lists that skin as
            // complete. Because it looks at the last queued skin, it also depends on queueing
            // coming before the event.
            savedBeforeEvent.push_back(saved && !missions.queued.empty() &&
                                       saved->IsMissionComplete(missions.queued.back()));
        };
    }
    // The table manager and the resource root are shared by the whole process, so both are put
    // back here; otherwise later tests would go on using this fixture's folder.
    void TearDown() override {
        CSVDataManager::Instance()->ResetForTests();
        PackagedResources::SetRootOverride("");
        SaveTest::TearDown();
    }
    LocalGameData& G() { return *M().PlayGameData(); }
    LocalSkinData& S() { return *M().SkinData(); }
    // Reads from disk, not from the record in memory. A file that cannot be loaded gives an empty
    // list, which fails any comparison with expected skins.
    std::vector<int32_t> SavedCompleteList() {
        auto saved = OffLineDataUtility::LoadData<LocalSkinData>(OffLineDataManager::_loaclSkinDataPath);
        return saved ? saved->MissionCompleteList : std::vector<int32_t>{};
    }

    // A reference, so clearing it in a test empties the list that the hook looks at as well.
    std::vector<int32_t>& queued = missions.queued;
    // The skins of the "mission_clear" events.
    std::vector<int32_t> Cleared() const {
        std::vector<int32_t> out;
        const std::string prefix = "mission_clear index ";
        // rfind with position 0 matches only at the start of the text: "mission_clear index 4"
        // yields 4, while "queue 4" is passed over.
        for (const std::string& e : missions.events)
            if (e.rfind(prefix, 0) == 0) out.push_back(std::stoi(e.substr(prefix.size())));
        return out;
    }
    std::vector<bool> savedBeforeEvent;
};

// Mission 4 wants three wins and opens skin 4. Two wins leave it open, three complete it, and a
// fourth meets the target again without a second queue entry or event.
TEST_F(MissionTest, TargetThreeCompletesAtThreeAndNotAgainAtFour) {
    G().GameWinCount(2);
    EXPECT_TRUE(queued.empty());
    G().GameWinCount(3);
    EXPECT_EQ(queued, (std::vector<int32_t>{4}));
    EXPECT_EQ(Cleared(), (std::vector<int32_t>{4})) << "the event carries the skin index, not the mission's";
    EXPECT_EQ(savedBeforeEvent, (std::vector<bool>{true}));
    EXPECT_EQ(S().MissionCompleteList, (std::vector<int32_t>{4}));
    EXPECT_EQ(SavedCompleteList(), (std::vector<int32_t>{4}));
    EXPECT_FALSE(S().IsGetSkin(4)) << "takeable, not owned";
    EXPECT_TRUE(S().IsRedDot());
    G().GameWinCount(4);
    EXPECT_EQ(queued.size(), 1u);
    EXPECT_EQ(Cleared().size(), 1u);
}

// A count of 2 meets mission 5 (target 2, skin 7) and mission 6 (target 1, skin 6) in one call.
TEST_F(MissionTest, OneAssignmentCompletesSeveralInTableOrder) {
    G().GamePassCount(2);
    EXPECT_EQ(queued, (std::vector<int32_t>{7, 6}));
    EXPECT_EQ(Cleared(), (std::vector<int32_t>{7, 6}));
    EXPECT_EQ(S().MissionCompleteList, (std::vector<int32_t>{7, 6}));
}

// The counter already stands at 0 in a fresh record, so it is the assignment that triggers the
// check, not a change of value; 0 then meets mission 7's target of 0.
TEST_F(MissionTest, TargetZeroCompletesOnTheFirstAssignment) {
    G().ContinueCount(0);
    EXPECT_EQ(queued, (std::vector<int32_t>{8}));
}

// 59 is one short of mission 9's target, and no mission in the table counts GameOutCount, however
// high it goes.
TEST_F(MissionTest, EachCounterChecksItsOwnType) {
    G().AliveSec(59);
    G().GameOutCount(100);
    G().GameShareCount(5); // its mission has no skin: nothing
    EXPECT_TRUE(queued.empty());
    G().AliveSec(60);
    EXPECT_EQ(queued, (std::vector<int32_t>{9}));
}

// 1000 is far past mission 3's target of 1, so only the mission type can hold the completion back.
TEST_F(MissionTest, AdvertisementMissionsAreNeverCounted) {
    M().CheckMission(MissionType::AD, 1000);
    EXPECT_TRUE(queued.empty());
    EXPECT_TRUE(S().MissionCompleteList.empty());
}

// The stored 50 passes and 9 wins would meet missions 4, 5 and 6 if they were assigned through the
// setters. Loading has to restore them silently, or old completions would be announced again at a
// start.
TEST_F(MissionTest, LoadingRecordsChecksNoMissions) {
    G().GamePassCount(0);
    WriteRaw(GamePath(), Sealed(R"({"_gamePassCount": 50, "_gameWinCount": 9})"));
    M().LoadGameData();
    EXPECT_EQ(G().GamePassCount(), 50);
    EXPECT_TRUE(queued.empty());
}

// Owning skin 1 brings the owned count to 1, which meets missions 1 and 2. Mission 10 needs three
// owned skins and stays open; skins 12, 3 and 13 can be taken but are not owned yet.
TEST_F(MissionTest, FirstStartGrantOwnsSkinOneAndOpensAdSkins) {
    M().GrantFirstSkins();
    EXPECT_EQ(S().CurrentSkinIndex(), 1);
    EXPECT_EQ(S().GetSkinList, (std::vector<int32_t>{1}));
    // Skin 1 first, then the HaveSkin-1 mission's skin (re-checked when skin 1 was taken), then
    // both skins of the AD mission in table order.
    EXPECT_EQ(S().MissionCompleteList, (std::vector<int32_t>{1, 12, 3, 13}));
    EXPECT_EQ(queued, (std::vector<int32_t>{12})) << "skin 1 was complete already; AD skins are not queued";
    EXPECT_TRUE(S().IsRedDot());
    EXPECT_EQ(SavedCompleteList(), (std::vector<int32_t>{1, 12, 3, 13}));
    // A second start grants nothing more.
    queued.clear();
    M().GrantFirstSkins();
    EXPECT_TRUE(queued.empty());
    EXPECT_EQ(S().MissionCompleteList.size(), 4u);
}

// The grant leaves one owned skin. Skin 3 makes two, taking it again still leaves two, and skin 13
// makes three, which completes mission 10 and queues skin 10.
TEST_F(MissionTest, TakingSkinsCountsOwnedSkins) {
    M().GrantFirstSkins();
    queued.clear();
    S().GetSkin(3);
    EXPECT_TRUE(queued.empty()) << "two owned, target three";
    S().GetSkin(3);
    EXPECT_EQ(S().GetSkinList, (std::vector<int32_t>{1, 3})) << "owned once";
    EXPECT_TRUE(queued.empty()) << "taking an owned skin re-checks nothing";
    S().GetSkin(13);
    EXPECT_EQ(queued, (std::vector<int32_t>{10}));
}

TEST_F(MissionTest, WithoutTablesNothingCompletes) {
    // Drops the tables that SetUp loaded. Skin 1 is still granted below, so that part of the grant
    // does not depend on a table row.
    CSVDataManager::Instance()->ResetForTests();
    G().GamePassCount(10);
    M().GrantFirstSkins();
    EXPECT_TRUE(queued.empty());
    EXPECT_EQ(S().MissionCompleteList, (std::vector<int32_t>{1}));
    EXPECT_EQ(S().GetSkinList, (std::vector<int32_t>{1}));
}

// Both kinds of entry share one list, which makes their order visible. With two completions in one
// call, skin 7 is queued and announced before skin 6 is queued.
TEST_F(MissionTest, EachSkinIsQueuedInTheSkinBoxBeforeItsEventGoesOut) {
    G().GameWinCount(3);
    G().GamePassCount(2);
    EXPECT_EQ(missions.events, (std::vector<std::string>{"queue 4", "mission_clear index 4", "queue 7",
                                                         "mission_clear index 7", "queue 6", "mission_clear index 6"}));
}

} // namespace
} // namespace Orvane::Testing
