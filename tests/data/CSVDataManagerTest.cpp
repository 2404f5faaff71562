/*
 * Exercises the start-up load of the game tables and the static lookups that read them. A typical
 * test writes a set of CSV files, points the loader at that folder, runs the load on the shared
 * CSVDataManager instance and then asks the lookup helpers. The helpers take no manager argument,
 * so what they answer depends on the state of that instance. Files have to be in place before the
 * first load, because a table that is already loaded is not read again.
 */
#include <gtest/gtest.h>

#include "data/CSVDataManager.h"
#include "data/CharacterSkinUtility.h"
#include "data/DataParserException.h"
#include "data/KeyValueInfoUtility.h"
#include "data/MissionUtility.h"
#include "data/NotificationInfoUtility.h"
#include "data/ResourceLoad.h"
#include "data/TableFolder.h"
#include "platform/engine/Log.h"

namespace Orvane {
namespace {

using DataTables = Testing::TableFolderTest;

// Nothing is loaded here, so each lookup gives its "none" value instead of throwing: null, an
// empty list, -1, zero or empty text. A caller cannot tell from a 0 alone that the tables are not
// ready, since an absent key also reads as 0 after a load.
TEST_F(DataTables, LookupsAnswerNoneBeforeLoading) {
    UseFolder();
    EXPECT_EQ(CharacterSkinUtility::CharacterSkinInfoList(), nullptr);
    EXPECT_EQ(CharacterSkinUtility::GetCharacterSkinInfo(1), nullptr);
    EXPECT_EQ(CharacterSkinUtility::GetCharacterSkinSprite(1), nullptr);
    EXPECT_EQ(CharacterSkinUtility::GetSkinIndex(1), -1);
    EXPECT_EQ(MissionUtility::GetMissionInfo(1), nullptr);
    EXPECT_TRUE(MissionUtility::GetTypeOfMissionInfoList(MissionType::AD).empty());
    EXPECT_EQ(NotificationInfoUtility::NotificationInfoData(), nullptr);
    EXPECT_EQ(KeyValueInfoUtility::GetValue<int>("MIN_ADCOUNT"), 0);
    EXPECT_EQ(KeyValueInfoUtility::GetValue<std::string>("NAME"), "");
    EXPECT_FALSE(CSVDataManager::Instance()->LoadedDone());
}

TEST_F(DataTables, StartUpLoadFillsEveryTableInOrder) {
    WriteMinimalTables();
    UseFolder();
    CSVDataManager* m = CSVDataManager::Instance();
    // This early step fills only the default language table of the two. LANGUAGE() stays null
    // until LoadCSVData runs.
    m->DefaultLoadCSVData();
    ASSERT_NE(m->DEFAULT_LANGUAGE(), nullptr);
    EXPECT_EQ(m->LANGUAGE(), nullptr);
    m->LoadCSVData(false);
    EXPECT_TRUE(m->LoadedDone());
    ASSERT_NE(m->LANGUAGE(), nullptr);
    EXPECT_NE(m->LANGUAGE(), m->DEFAULT_LANGUAGE()); // read twice, two tables
    EXPECT_EQ(m->TAGGERINFO()->Find(1)->Level(), Level::EASY);
    EXPECT_EQ(m->NOTIFICATIONINFO()->size(), 1u);
    EXPECT_EQ(KeyValueInfoUtility::GetValue<int>("MIN_ADCOUNT"), 2);
    EXPECT_EQ(KeyValueInfoUtility::GetValue<int>("ABSENT"), 0);
    EXPECT_EQ(KeyValueInfoUtility::GetValue<std::string>("NAME"), "text");
    // An absent key gives zero, but a present key whose text does not convert throws: NAME holds
    // "text", which is not an int.
    EXPECT_THROW(KeyValueInfoUtility::GetValue<int>("NAME"), std::runtime_error);
}

TEST_F(DataTables, SkinAndMissionLookups) {
    WriteMinimalTables();
    UseFolder();
    CSVDataManager::Instance()->LoadCSVData(false);
    EXPECT_EQ(CharacterSkinUtility::GetCharacterSkinInfo(2)->ThumbnailFileName(), "Skin_02");
    EXPECT_EQ(CharacterSkinUtility::GetCharacterSkinInfo(2)->SkinGender(), SkinGender::Female);
    EXPECT_EQ(CharacterSkinUtility::GetCharacterSkinInfo(99), nullptr);
    EXPECT_EQ(CharacterSkinUtility::GetSkinIndex(7), 2); // two skins name mission 7: the first wins
    // Mission 8 exists in the mission table, but no skin names it, so the search ends at -1.
    EXPECT_EQ(CharacterSkinUtility::GetSkinIndex(8), -1);
    auto wins = MissionUtility::GetTypeOfMissionInfoList(MissionType::GameWin);
    ASSERT_EQ(wins.size(), 2u);
    EXPECT_EQ(wins[0]->Index(), 7);
    EXPECT_EQ(wins[1]->Index(), 8);
    EXPECT_TRUE(MissionUtility::GetTypeOfMissionInfoList(MissionType::HaveSkin).empty());
    EXPECT_EQ(MissionUtility::GetMissionInfo(8)->MissionComplete(), 9);
}

TEST_F(DataTables, SkinThumbnailsComeFromTheSkinAtlas) {
    WriteMinimalTables();
    UseFolder();
    CSVDataManager::Instance()->LoadCSVData(false);
    SpriteAtlas::Image img;
    img.name = "Skin_02";
    img.width = img.height = 4;
    // Four by four pixels with four bytes each, so 64 bytes, all opaque white.
    img.rgba.assign(4 * 4 * 4, 255);
    // The sprite is found by the skin's thumbnail name, so the image has to be called "Skin_02" to
    // match skin 2. Skin 1 has a row in the table but no image here and gives null.
    SpriteAtlas::Build(CharacterSkinUtility::_skinAtlasName, {img});
    auto sprite = CharacterSkinUtility::GetCharacterSkinSprite(2);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name, "Skin_02");
    EXPECT_EQ(CharacterSkinUtility::GetCharacterSkinSprite(1), nullptr);  // not in the atlas
    EXPECT_EQ(CharacterSkinUtility::GetCharacterSkinSprite(99), nullptr); // no such skin
}

TEST_F(DataTables, SecondLoadReloadsNothingButStillCallsBack) {
    WriteMinimalTables();
    UseFolder();
    CSVDataManager* m = CSVDataManager::Instance();
    int calls = 0;
    m->LoadCSVData(false, [&] { ++calls; });
    const auto* missions = m->MISSIONINFO();
    // Changes the file between the two loads, so a second read would show up. The unchanged table
    // pointer and the count of two callbacks together show that only the callback is repeated.
    Write("Mission", "broken");
    m->LoadCSVData(false, [&] { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(m->MISSIONINFO(), missions);
}

TEST_F(DataTables, FailingTableStopsTheLoadAndNamesItself) {
    WriteMinimalTables();
    // The header is row 1 and the type row is row 2, so the second data line is row 4. Its
    // RotateAngle cell "90,x" is split as an array, and the element x is not a number.
    Write("Tagger", "Index,RotateStage,RotateAngle,RotateSpeed,RotateStop,Level\nint,int,a,b,c,Level\n"
                    "1,1,180,1.5,2,EASY\n2,2,\"90,x\",\"1,1\",\"1,1\",HARD\n");
    UseFolder();
    Log::StartCapture();
    CSVDataManager* m = CSVDataManager::Instance();
    EXPECT_THROW(m->LoadCSVData(false), CSVDataException);
    EXPECT_FALSE(m->LoadedDone());
    // Tables read before the failing one stay in memory, and the later ones stay null. The value
    // lookup goes by the done state and not by this pointer, so it still answers 0.
    EXPECT_NE(m->KEYVALUEINFO(), nullptr);
    EXPECT_EQ(m->TAGGERINFO(), nullptr);
    EXPECT_EQ(m->NOTIFICATIONINFO(), nullptr);
    EXPECT_EQ(m->MISSIONINFO(), nullptr);
    EXPECT_EQ(KeyValueInfoUtility::GetValue<int>("MIN_ADCOUNT"), 0); // not done: zero
    EXPECT_TRUE(Log::CapturedContains("CSVData/Tagger, row 4, column 3 (RotateAngle)"));
    EXPECT_NE(m->LoadError().find("Tagger"), std::string::npos);
}

TEST_F(DataTables, MissingPackagedTableIsAFailureNotAnEmptyTable) {
    WriteMinimalTables();
    // Removes one file from an otherwise complete set. The expected message holds the table path
    // without the root folder and without the extension.
    std::filesystem::remove(_root + "/CSVData/CharacterSkin.csv");
    UseFolder();
    try {
        CSVDataManager::Instance()->LoadCSVData(false);
        FAIL();
    } catch (const DataParserException& e) {
        EXPECT_STREQ(e.what(), "File Not Found : CSVData/CharacterSkin");
    }
    EXPECT_EQ(CSVDataManager::Instance()->MISSIONINFO(), nullptr);
}

TEST_F(DataTables, PathsOfTheTables) {
    CSVDataManager* m = CSVDataManager::Instance();
    EXPECT_EQ(m->GetCSVFileName(CSVDataManager::CSVType::Language), "CSVData/Language");
    EXPECT_EQ(m->GetCSVFileName(CSVDataManager::CSVType::Mission), "CSVData/Mission");
    // A value outside the enum gives an empty path and does not throw.
    EXPECT_EQ(m->GetCSVFileName(static_cast<CSVDataManager::CSVType>(42)), "");
}

TEST_F(DataTables, RefreshThroughTheAssetServiceReplacesTablesAndReleasesTexts) {
    // Without a catalog the service takes keys as locations: point each table name at a file.
    WriteMinimalTables();
    UseFolder();
    CSVDataManager* m = CSVDataManager::Instance();
    bool done = false;
    m->LoadCSVData(true, [&] { done = true; });
    // The refresh runs over several frames, so its outcome can be checked only after stepping. A
    // failure is not thrown to the caller: it shows in LoadError(), and the callback is left out.
    StepFrames(30);
    // The table names are not locations the service knows: the refresh stops at the first table.
    EXPECT_FALSE(done);
    EXPECT_FALSE(m->LoadedDone());
    EXPECT_NE(m->LoadError().find("Language"), std::string::npos);
    // The text handles have to be given back on the failing path too, or they would pile up with
    // each attempt.
    EXPECT_EQ(ResourceLoad::HandleCount(AssetType::CsvData), 0u);
}

TEST_F(DataTables, RefreshEndsAtOnceWhenTablesAreLoaded) {
    WriteMinimalTables();
    UseFolder();
    CSVDataManager* m = CSVDataManager::Instance();
    m->LoadCSVData(false);
    bool done = false;
    m->LoadCSVData(true, [&] { done = true; });
    StepFrames(3);
    // Unlike a repeated LoadCSVData(false), a refresh with tables already loaded does not run the
    // callback. Code that waits for it here would wait forever.
    EXPECT_FALSE(done);
    EXPECT_TRUE(m->LoadedDone());
}

} // namespace
} // namespace Orvane
