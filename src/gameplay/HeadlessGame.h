#pragma once
// The in-game field on a headless engine of its own (virtual clock, no window, no sound device), for
// the balance report and the benchmarks: the same scene, controller, HUD and bot as the game.
#include <memory>
#include <string>

#include "core/GameContext.h"
#include "core/IEventLog.h"
#include "gameplay/FieldOnlyFlow.h"
#include "gameplay/InGameField.h"
#include "localization/LanguageService.h"
#include "audio/GameAudio.h"
#include "save/GameSaves.h"
#include "ui/DeviceScreen.h"

namespace Orvane {

class Engine;
class UISystem;

class HeadlessGame {
public:
    // `dataDir`: where the player records go (a scratch folder).
    HeadlessGame(const std::string& dataDir, uint32_t seed, double frameTime = 1.0 / 60);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Builds the field; `bot` as for --autoplay ("" for none).
    void Build(const InGameSceneData& data, const std::string& bot);
    void Tick();
    Engine& GetEngine() { return *_engine; }
    double FrameTime() const { return _frameTime; }

private:
    // The field alone asks only for these services (no dialogs, notices or questions); its flow has no
    // skin box. No analytics here: the events go to the engine's log.
    struct LoggedEvents : IEventLog {
        void LogEvent(const std::string& name) override;
        void LogEvent(const std::string& name, const std::string& parameter, int value) override;
    };
    GameContext _context;
    FieldOnlyFlow _flow;
    LanguageService _language;
    LoggedEvents _events;
    GameSaves _saves;  // fresh records for every game
    GameAudio _sound;
    DeviceScreen _screen;
    std::unique_ptr<Engine> _engine;
    std::unique_ptr<UISystem> _ui;
    double _frameTime;
};

} // namespace Orvane
