// How the skin table falls into pages of sixteen, with hand-written skin tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/CSVDataManager.h"
#include "platform/resources/PackagedResources.h"
#include "platform/storage/StoragePaths.h"
#include "platform/tween/Tween.h"
#include "popups/SkinScrollController.h"
#include "popups/SkinScrollItemGroup.h"
#include "popups/SkinStoreUI.h"
#include "save/OffLineDataManager.h"
#include "support/GameStartupFixture.h"

namespace Orvane {
namespace {

// Each test writes its own skin table, loads it as the game would and reads the page count,
// arrows, slots or mission texts from a real store popup.
class SkinStorePages : public Testing::PlainInGameTest {
protected:
    void SetUp() override {
        PlainInGameTest::SetUp();
        StoragePaths::SetRootOverride(DataDir());
    }
    void TearDown() override {
        EngineTest::TearDown();
        PackagedResources::SetRootOverride("");
        // The table manager is a singleton that outlives the test; without the reset, later tests
        // could meet the hand-written skins.
        CSVDataManager::Instance()->ResetForTests();
        StoragePaths::SetRootOverride("");
    }
    // The shipped tables with a skin table of `rows` skins.
    SkinStoreUI* OpenWithSkins(int rows) {
        namespace fs = std::filesystem;
        std::string root = DataDir() + "/res";
        fs::create_directories(root + "/CSVData");
        // The override below moves the whole resource root, so the other shipped tables are copied
        // along. Only the skin table is then replaced.
        for (auto& e : fs::directory_iterator(std::string(EMBERTIDE_RESOURCE_DIR) + "/CSVData"))
            fs::copy_file(e.path(), root + "/CSVData/" + e.path().filename().string(), fs::copy_options::overwrite_existing);
        std::ofstream skins(root + "/CSVData/CharacterSkin.csv", std::ios::trunc);
        // The first row names the columns and the second gives their types. Row 7 becomes
        // "7,Skin_07,7,Male" and row 17 becomes "17,Skin_17,999,Male".
        skins << "Index,ThumbnailFileName,MissionIndex,SkinGender\nint,string,int,SkinGender\n";
        // Skin 17, when there is one, names a mission the Mission table lacks.
        for (int i = 1; i <= rows; ++i)
            skins << i << ",Skin_" << (i < 10 ? "0" : "") << i << "," << (i == 17 ? 999 : i) << ",Male\n";
        // Closing flushes the rows to disk before the loader reads the file.
        skins.close();
        PackagedResources::SetRootOverride(root);
        // Tables loaded in SetUp or by an earlier test are dropped first, so the next load reads
        // from the new root.
        CSVDataManager::Instance()->ResetForTests();
        CSVDataManager::Instance()->DefaultLoadCSVData();
        CSVDataManager::Instance()->LoadCSVData(false, nullptr);
        OffLineDataManager::Instance()->LoadGameData();
        OffLineDataManager::Instance()->LoadSkinData();
        OffLineDataManager::Instance()->GrantFirstSkins();
        SkinStoreUI* store = SkinStoreUI::Create(nullptr);
        StepFrames(1);
        store->OpenSkinStore();
        StepSeconds(0.5);
        return store;
    }
    // Slots shown on the page cell of `page`.
    int ShownSlots(SkinStoreUI* store, int page) {
        // Cells that are switched off or hold another page are passed over. The result -1 means no
        // visible cell holds the page, which differs from 0, a visible page without slots.
        for (TableViewCell<std::vector<int>>* c : store->ScrollController()->LiveCells()) {
            if (c->DataIndex() != page || !c->GetGameObject()->ActiveSelf()) continue;
            int n = 0;
            for (const Ref<SkinScrollItem>& it : static_cast<SkinScrollItemGroup*>(c)->Items())
                if (it && it->GetGameObject()->ActiveSelf()) ++n;
            return n;
        }
        return -1;
    }
};

TEST_F(SkinStorePages, SixteenSkinsMakeOnePageWithoutArrows) {
    SkinStoreUI* store = OpenWithSkins(16);
    SkinScrollController* list = store->ScrollController();
    EXPECT_EQ(list->PageCount(), 1);
    EXPECT_EQ(ShownSlots(store, 0), 16);
    EXPECT_FALSE(list->PageMoveButton(0)->ActiveSelf());
    EXPECT_FALSE(list->PageMoveButton(1)->ActiveSelf());
    // A page that fits its view never glides anywhere.
    list->OnClickNextScroll();
    // Leaves time for a glide to finish, so a page turn started by mistake would be seen.
    StepSeconds(1);
    EXPECT_EQ(list->CurrentPage(), 0);
}

TEST_F(SkinStorePages, SeventeenSkinsPutOneSlotOnTheSecondPageAndHideTheOtherFifteen) {
    SkinStoreUI* store = OpenWithSkins(17);
    SkinScrollController* list = store->ScrollController();
    // Seventeen skins at sixteen a page give one full page and a second with a single skin.
    EXPECT_EQ(list->PageCount(), 2);
    EXPECT_TRUE(list->PageMoveButton(1)->ActiveSelf());
    list->OnClickNextScroll();
    StepSeconds(1.5);
    EXPECT_EQ(list->CurrentPage(), 1);
    // The page cell keeps its other slot objects but switches them off, and ShownSlots counts only
    // active ones.
    EXPECT_EQ(ShownSlots(store, 1), 1);
    EXPECT_TRUE(list->PageMoveButton(0)->ActiveSelf());
    EXPECT_FALSE(list->PageMoveButton(1)->ActiveSelf());
}

TEST_F(SkinStorePages, AnUnknownSkinOrMissionLeavesTheMissionBlockAsItWas) {
    SkinStoreUI* store = OpenWithSkins(17);
    // Skin 4 has a valid mission and fills the block first. The check for non-empty text keeps the
    // comparisons below from matching two blanks.
    store->GetCharacter(4);
    std::string text = store->MissionText(), count = store->MissionCountText();
    float fill = store->GaugeFill();
    ASSERT_FALSE(text.empty());
    for (int skin : {99, 17}) {  // no such skin; a skin whose mission is not in the table
        // Skin 99 fails at the skin lookup and skin 17 at the mission lookup, as its mission is
        // 999; either way the values of skin 4 must stay.
        store->SetCharacterInfo(skin);
        EXPECT_EQ(store->MissionText(), text) << "skin " << skin;
        EXPECT_EQ(store->MissionCountText(), count) << "skin " << skin;
        EXPECT_EQ(store->GaugeFill(), fill) << "skin " << skin;
    }
}

} // namespace
} // namespace Orvane
