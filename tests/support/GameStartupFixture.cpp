/*
 * Starts a test either on the start-up path, with "Logo" loaded once the wiring is done, or in a
 * bare in-game scene registered on the spot. Both set-ups make the game before calling the engine
 * fixture's set-up and drop it after that fixture's tear-down, so the engine runs within the
 * game's life.
 */
#include "support/GameStartupFixture.h"

#include "app/App.h"
#include "app/Startup.h"
#include "core/GameManager.h"
#include "core/SceneBase.h"
#include "core/SceneControllManager.h"
#include "platform/device/Reachability.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/StoragePaths.h"
#include "platform/tween/Tween.h"
#include "scenes/StartupScenes.h"

namespace Orvane::Testing {

void GameStartupTest::NoticeAnsweredEarlier(bool notificationsOn) {
    PreferenceStore& p = PreferenceStore::Default();
    p.SetInt("Policy", 1);
    p.SetInt("LocalPush", notificationsOn ? 1 : 0);
    p.Flush();
}

void GameStartupTest::SetUp() {
    // The game has to exist before the engine fixture's set-up, which would otherwise make one of
    // its own.
    game = std::make_unique<Game>();
    EngineTest::SetUp();
    StoragePaths::SetRootOverride(DataDir());
    Reachability::SetOverride(Reachability::ViaLocalAreaNetwork);
    ui = std::make_unique<UISystem>();
    input.PollWindowEvents(false);
    E().AddSubsystem(&input);
}

void GameStartupTest::Boot(const AppOptions& options, std::function<void(Scene&)> buildField) {
    EngineOptions::Current() = options;
    game->Context().Options(options);
    ConfigureStartup(options);
    StartupScenes::Register(std::move(buildField));
    SceneManager::LoadScene("Logo");
}

void GameStartupTest::TearDown() {
    EngineOptions::Current() = EngineOptions{};
    ui.reset();
    // `input` is a member of this fixture and was registered by address, so it is taken out before
    // the engine fixture tears down.
    E().RemoveSubsystem(&input);
    EngineTest::TearDown();
    StoragePaths::SetRootOverride("");
    game.reset();
}

bool GameStartupTest::RunUntil(const std::function<bool()>& pred, double seconds) {
    // The condition is checked before each frame, so one that already holds costs no frame. The
    // count is cut to a whole number: 0.5 s gives 30 frames, 0.01 s gives none and leaves just the
    // check after the loop.
    for (int i = 0, n = static_cast<int>(seconds * 60); i < n; ++i) {
        if (pred()) return true;
        StepFrames(1);
    }
    // Catches a condition that the last frame made true.
    return pred();
}

namespace {
struct PlainScene : SceneBase {
    PlainScene() : SceneBase("InGame", SceneType::Ingame) {}
};
} // namespace

void PlainInGameTest::SetUp() {
    game = std::make_unique<Game>();
    EngineTest::SetUp();
    SceneControllManager::Declare({SceneType::Ingame, "InGame"});
    SceneManager::Register("InGame", [](Scene&) {
        GameManager::Instance();
        GameObject::Create("Scene")->AddComponent<PlainScene>();
    });
    SceneManager::LoadScene("InGame");
    StepFrames(1);
    Tween::Init({});
}

void PlainInGameTest::TearDown() {
    EngineTest::TearDown();
    game.reset();
}

} // namespace Orvane::Testing
