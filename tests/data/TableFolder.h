/*
 * Gives a test its own resources folder inside its data directory. SetUp creates the folder and
 * empties the table manager, then the test writes tables and calls UseFolder, after which packaged
 * reads go there. Until that call the folder has no effect, so it must come before any load that
 * should see the written files.
 */
#pragma once
// A temporary resources folder with hand-written tables, used in place of the shipped one.
#include <cstdio>
#include <filesystem>
#include <string>

#include "data/CSVDataManager.h"
#include "data/ResourceLoad.h"
#include "platform/resources/PackagedResources.h"
#include "support/EngineFixture.h"

namespace Orvane::Testing {

class TableFolderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _root = DataDir() + "/res";
        std::filesystem::create_directories(_root + "/CSVData");
        CSVDataManager::Instance()->ResetForTests();
    }
    // The root override, asset handles and loaded tables are shared by the whole process, so they
    // are undone here, before the base fixture goes.
    void TearDown() override {
        PackagedResources::SetRootOverride("");
        ResourceLoad::ReleaseAllAssets();
        CSVDataManager::Instance()->ResetForTests();
        EngineTest::TearDown();
    }
    // Binary mode keeps the line ends exactly as written.
    void Write(const std::string& table, const std::string& text) {
        FILE* f = std::fopen((_root + "/CSVData/" + table + ".csv").c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    // Every table minimal and valid.
    void WriteMinimalTables() {
        Write("Language", "Key,English\nstring,string\nHELLO,Hello\n");
        Write("KeyValueInfo", "Key,Value\nstring,string\nMIN_ADCOUNT,2\nNAME,text\n");
        Write("Tagger", "Index,RotateStage,RotateAngle,RotateSpeed,RotateStop,Level\nint,int,a,b,c,Level\n"
                        "1,1,180,1.5,2,EASY\n");
        Write("NotificationInfo", "Index,Title\nint,string\n1,PUSH_TITLE_01\n");
        // Mission 7 has two skins and mission 8 none, unlike the shipped tables.
        Write("CharacterSkin", "Index,ThumbnailFileName,MissionIndex,SkinGender\nint,string,int,SkinGender\n"
                               "1,Skin_01,1,Male\n2,Skin_02,7,Female\n3,Skin_03,7,Male\n");
        Write("Mission",
              "Index,MissionDesc,MissionType,MissionComplete\nint,string,MissionType,int\n"
              "1,MISSION_DESC_AD,AD,1\n7,MISSION_DESC_GAMEWIN,GameWin,3\n8,MISSION_DESC_GAMEWIN,GameWin,9\n");
    }
    void UseFolder() { PackagedResources::SetRootOverride(_root); }

    std::string _root;
};

} // namespace Orvane::Testing
