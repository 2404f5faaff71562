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
#include "core/GameContext.h"
#include "popups/PopupFlow.h"
#include "audio/GameAudio.h"
#include "save/GameSaves.h"
#include "ui/DeviceScreen.h"
#include "gameplay/GameFlow.h"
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
#include "localization/LanguageService.h"
#include "save/OffLineDataManager.h"
#include "services/AnalyticsEventLog.h"
#include "support/EngineFixture.h"

namespace Orvane::Testing {

// The flow of a field without popups: it records what would open. The skin box has nothing to show.
class RecordingFlow : public IGameFlow {
public:
    std::vector<std::string> opened;
    // What the next-day popup's button does in a test (by default nothing: the test reads `opened`).
    std::function<void()> nextDay;

    void OpenSkinBox(std::function<void()> done) override {
        if (done) done();
    }
    void OpenNextDayPopUp() override {
        opened.push_back("nextday");
        if (nextDay) nextDay();
    }
    void OpenGameOverPopUp(int day) override { opened.push_back("gameover:" + std::to_string(day)); }
    void OpenGameClearPopUp() override { opened.push_back("gameclear"); }
    // The tutorial, the settings and the store are popups' own: they are tested with the popups.
    void OpenTutorialPopUp() override {}
    void OpenSettingPopUp() override {}
    void OpenSkinStore() override {}
    bool IsSkinStoreOpen() override { return false; }
    void CloseSkinStore() override {}
};

class GameplayTest : public EngineTest {
protected:
    void SetUp() override {
        context = std::make_unique<GameContext>();
        context->Flow(flow);
        context->Language(language);
        context->Events(events);
        context->SkinRewards(skinBox);
        context->Saves(saves);
        context->Sound(sound);
        context->Screen(screen);
        EngineTest::SetUp();
        uiSystem = std::make_unique<UISystem>();
        Tween::Init({});
        SoundManager::Instance()->Initialize();
        CSVDataManager::Instance()->LoadSyncCSVData();
        data = InGameSceneData::Load();
        data.defaultCreateCount = 30;
    }
    void TearDown() override {
        EngineTest::TearDown();
        uiSystem.reset();
        context.reset();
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

    RecordingFlow flow;
    LanguageService language;
    AnalyticsEventLog events;
    PopupFlow skinBox;  // no skin box is built on these fields: nothing is queued
    GameSaves saves;
    GameAudio sound;
    DeviceScreen screen;
    std::unique_ptr<GameContext> context;
    std::vector<std::string>& opened = flow.opened;
    std::unique_ptr<UISystem> uiSystem;
    InGameSceneData data;
    GameController* gc = nullptr;
    MainUI* ui = nullptr;
};

} // namespace Orvane::Testing
