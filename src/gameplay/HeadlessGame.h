#pragma once
// The in-game field on a headless engine of its own (virtual clock, no window, no sound device), for
// the balance report and the benchmarks: the same scene, controller, HUD and bot as the game.
#include <memory>
#include <string>

#include "gameplay/InGameField.h"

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
    std::unique_ptr<Engine> _engine;
    std::unique_ptr<UISystem> _ui;
    double _frameTime;
};

} // namespace Orvane
