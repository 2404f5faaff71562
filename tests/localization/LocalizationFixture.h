/*
 * Builds a private resource root for localization tests and loads CSV tables from it through the
 * shared table manager. SetUp redirects PackagedResources and writes the supporting tables, then a
 * test calls LoadTables with its two Language texts. TearDown lifts the redirect and resets the
 * manager, so the next test starts without these tables.
 */
#pragma once
// A temporary resources folder with hand-written Language tables, and options on a fresh store.
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/GameContext.h"
#include "data/CSVDataManager.h"
#include "localization/LanguageService.h"
#include "platform/resources/PackagedResources.h"
#include "save/OptionDataManager.h"
#include "support/EngineFixture.h"
#include "support/RunServices.h"

namespace Orvane::Testing {

class LocalizationTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _context.Language(_language);
        _root = DataDir() + "/res";
        std::filesystem::create_directories(_root + "/CSVData");
        // The manager outlives a single test, so it is emptied before the root changes; otherwise
        // rows read earlier could answer for the new folder.
        CSVDataManager::Instance()->ResetForTests();
        PackagedResources::SetRootOverride(_root);
        // The other tables only have to load.
        Write("KeyValueInfo", "Key,Value\nstring,string\nMIN_ADCOUNT,2\n");
        Write("Tagger", "Index,RotateStage,RotateAngle,RotateSpeed,RotateStop,Level\nint,int,a,b,c,Level\n"
                        "1,1,180,1.5,2,EASY\n");
        Write("NotificationInfo", "Index,Title\nint,string\n1,PUSH_TITLE_01\n");
        Write("CharacterSkin", "Index,ThumbnailFileName,MissionIndex,SkinGender\nint,string,int,SkinGender\n"
                               "1,Skin_01,1,Male\n");
        Write("Mission", "Index,MissionDesc,MissionType,MissionComplete\nint,string,MissionType,int\n"
                         "1,MISSION_DESC_AD,AD,1\n");
    }
    void TearDown() override {
        PackagedResources::SetRootOverride("");
        CSVDataManager::Instance()->ResetForTests();
        EngineTest::TearDown();
    }
    // Replaces the whole file if the table exists. A failed open ends only this helper, because
    // ASSERT_NE returns from the function it stands in; the caller carries on.
    void Write(const std::string& table, const std::string& text) {
        FILE* f = std::fopen((_root + "/CSVData/" + table + ".csv").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    // `shipped` becomes the default table, `inUse` the table in use.
    void LoadTables(const std::string& shipped, const std::string& inUse) {
        // Both texts go to the same Language.csv, so the default load has to read the first before
        // the second overwrites it.
        Write("Language", shipped);
        CSVDataManager::Instance()->DefaultLoadCSVData();
        Write("Language", inUse);
        CSVDataManager::Instance()->LoadCSVData(false);
    }

    std::string _root;
    GameContext _context;
    // Members are built in declaration order, so _context must stay above the services that take
    // it.
    Testing::RunServices _services{_context};
    LanguageService _language;
};

} // namespace Orvane::Testing
