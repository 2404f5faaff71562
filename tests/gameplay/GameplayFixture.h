#pragma once
// Boots the in-game field headless: game data from the shipped tables, fresh player records, the HUD,
// the controller; popups replaced by recorders of what would open.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "data/CSVDataManager.h"
#include "gameplay/GameController.h"
#include "gameplay/GameFlowHooks.h"
#include "gameplay/GameRecorder.h"
#include "gameplay/HudBuilder.h"
#include "gameplay/InGameField.h"
#include "gameplay/MainUI.h"
#include "gameplay/PlayerBot.h"
#include "gameplay/SurvivorObject.h"
#include "gameplay/TaggerController.h"
#include "gameplay/TaggerUtility.h"
#include "platform/engine/Scene.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "data/CSVUtility.h"
#include "platform/time/Time.h"
#include "save/OffLineDataManager.h"
#include "support/EngineFixture.h"

namespace Orvane::Testing {

class GameplayTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        uiSystem = std::make_unique<UISystem>();
        Tween::Init({});
        SoundManager::Instance()->Initialize();
        OffLineDataManager::ResetInstance();
        CSVDataManager::Instance()->LoadSyncCSVData();
        TaggerUtility::SetTableSource({});
        GameFlowHooks::Current() = {};
        GameRecorder::Clear();
        auto& h = GameFlowHooks::Current();
        h.OpenNextDayPopUp = [this] { opened.push_back("nextday"); };
        h.OpenGameOverPopUp = [this](int day) { opened.push_back("gameover:" + std::to_string(day)); };
        h.OpenGameClearPopUp = [this] { opened.push_back("gameclear"); };
        data = InGameSceneData::Load();
        data.defaultCreateCount = 30;
    }
    void TearDown() override {
        GameFlowHooks::Current() = {};
        TaggerUtility::SetTableSource({});
        EngineTest::TearDown();
        uiSystem.reset();
    }
    // Builds the field with `players` runners and runs its first frame.
    void BuildField(int players = 30) {
        data.playerCount = players;
        InGameSceneData d = data;
        SceneManager::Register("GameplayTest", [d](Scene&) { InGameField::Build(d); });
        SceneManager::LoadScene("GameplayTest");
        StepFrames(1);
        gc = GameController::Instance();
        ui = MainUI::Instance();
        ASSERT_NE(gc, nullptr);
        ASSERT_NE(ui, nullptr);
    }
    // Steps until `pred` holds or `seconds` pass; true if it held.
    bool RunUntil(const std::function<bool()>& pred, double seconds) {
        int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            if (pred()) return true;
            StepFrames(1);
        }
        return pred();
    }
    // From a new game through the opening and the start button to the running countdown.
    void StartFirstDay() {
        gc->GameReady();
        ASSERT_TRUE(RunUntil([this] { return HudBuilder::StartButton()->GetGameObject()->ActiveInHierarchy() && !gc->IsOpening(); }, 20));
        ui->OnClickGameStart();
        ASSERT_TRUE(RunUntil([this] { return gc->IsPushPuttonPossible(); }, 5));
    }
    LocalGameData* Record() { return OffLineDataManager::Instance()->PlayGameData(); }
    int ComputerRunners() const {
        int n = 0;
        for (auto& h : gc->Survivors())
            if (h && h->Value() && h->Value()->GetGameObject()->ActiveSelf()) ++n;
        return n;
    }

    std::unique_ptr<UISystem> uiSystem;
    InGameSceneData data;
    GameController* gc = nullptr;
    MainUI* ui = nullptr;
    std::vector<std::string> opened;
};

} // namespace Orvane::Testing
