// The player's running speed comes from the scene data; the built-in value is only its default.
#include <cstdio>
#include <filesystem>

#include "GameplayFixture.h"
#include "platform/resources/PackagedResources.h"
#include "support/RunServices.h"

namespace Orvane {
namespace {

using Testing::GameplayTest;

class SceneDataFolder : public Testing::EngineTest {
protected:
    GameContext context;  // the default options: no --crowd
    Testing::RunServices services{context};
    void TearDown() override {
        PackagedResources::SetRootOverride("");
        EngineTest::TearDown();
    }
    InGameSceneData LoadFrom(const std::string& json) {
        std::string root = DataDir() + "/res";
        std::filesystem::create_directories(root + "/SceneData");
        FILE* f = std::fopen((root + "/SceneData/InGame.json").c_str(), "wb");
        std::fwrite(json.data(), 1, json.size(), f);
        std::fclose(f);
        PackagedResources::SetRootOverride(root);
        return InGameSceneData::Load();
    }
};

TEST_F(SceneDataFolder, PlayerSpeedIsReadAndDefaultsToTheBuiltInValue) {
    EXPECT_FLOAT_EQ(LoadFrom(R"({"_playerSpeed": 7.25})").playerSpeed, 7.25f);
    EXPECT_FLOAT_EQ(LoadFrom(R"({"_roundTime": 30})").playerSpeed, CharacterModel::kPlayerSpeed);
}

TEST_F(GameplayTest, ShippedSceneDataKeepsTheTunedSpeed) {
    EXPECT_FLOAT_EQ(data.playerSpeed, 5.5f);
}

TEST_F(GameplayTest, PlayerRunsAtTheSceneDataSpeed) {
    data.playerSpeed = 8.0f;
    BuildField(4);
    StartFirstDay();
    SurvivorObject* p = gc->Player();
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->MoveSpeed(), 8.0f);
    float z0 = p->GetTransform()->Position().z;
    ui->OnClickDown();
    StepSeconds(0.5);
    ui->OnClickUp();
    // 30 frames of 1/60 s at 8 units per second (the first frame of the hold moves it too).
    EXPECT_NEAR(p->GetTransform()->Position().z - z0, 4.0f, 8.0f / 60 + 1e-3f);
    // A skin change keeps the speed.
    gc->SetSkinChange(2);
    ASSERT_NE(gc->PlayerCharacter(), nullptr);
    EXPECT_FLOAT_EQ(gc->PlayerCharacter()->MoveSpeed(), 8.0f);
}

} // namespace
} // namespace Orvane
