/*
 * Runs the in-game field without a window by wiring a game context, an engine and a UI system
 * together and stepping them by hand. The constructor prepares the services and loads sound and
 * table data, Build loads the scene and readies the game, and then each Tick advances one fixed
 * frame.
 */
#include "gameplay/HeadlessGame.h"

#include "audio/SoundManager.h"
#include "data/CSVDataManager.h"
#include "gameplay/GameController.h"
#include "gameplay/PlayerBot.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/storage/StoragePaths.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UISystem.h"

namespace Orvane {

void HeadlessGame::LoggedEvents::LogEvent(const std::string& name) { Log::Info("Event " + name); }

void HeadlessGame::LoggedEvents::LogEvent(const std::string& name, const std::string& parameter, int value) {
    Log::Info(Log::Format("Event %s (%s = %d)", name.c_str(), parameter.c_str(), value));
}

HeadlessGame::HeadlessGame(const std::string& dataDir, uint32_t seed, double frameTime) : _frameTime(frameTime) {
    _context.Flow(_flow);
    _context.Language(_language);
    _context.Events(_events);
    _context.SkinRewards(_flow);
    _context.Saves(_saves);
    _context.Sound(_sound);
    _context.Screen(_screen);
    // Set before the engine and the managers below start, so that storage paths they ask for
    // already lie under dataDir.
    StoragePaths::SetRootOverride(dataDir);
    EngineConfig cfg;
    cfg.virtualClock = true;
    cfg.fixedDt = frameTime;
    cfg.seed = seed;
    _engine = std::make_unique<Engine>(cfg);
    _ui = std::make_unique<UISystem>();
    Tween::Init({});
    SoundManager::Instance()->Initialize();
    SoundManager::Instance()->LoadDefaultSound();
    CSVDataManager::Instance()->LoadSyncCSVData();
}

HeadlessGame::~HeadlessGame() {
    // Scenes go first, while the UI system and the engine their objects may use still exist; then
    // those two go in reverse order of creation.
    _engine->UnloadAllScenes();
    _ui.reset();
    _engine.reset();
}

void HeadlessGame::Build(const InGameSceneData& data, const std::string& bot) {
    // The scene builder captures its own copy, so it doesn't depend on the caller's data staying
    // alive.
    InGameSceneData d = data;
    SceneManager::Register("HeadlessInGame", [d](Scene&) { InGameField::Build(d); });
    SceneManager::LoadScene("HeadlessInGame");
    // One frame runs between the scene load and the bot and GameReady, which work on the built
    // field.
    Tick();
    if (!bot.empty()) PlayerBot::Attach(bot);
    InGameField::GameReady();
}

void HeadlessGame::Tick() { _engine->Tick(_frameTime); }

} // namespace Orvane
