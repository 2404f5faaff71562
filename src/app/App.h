#pragma once
#include <functional>
#include <string>

#include "app/AppOptions.h"
#include "platform/engine/Scene.h"

namespace Orvane {

// What the game layer gives the program: the in-game field (and its one-time work, done while the
// logo shows), the count of finished games, the --summary line, and the benchmark's crowd scenario
// with the fewest runners it held in view.
struct AppHooks {
    std::function<void(Scene&)> buildInGameField;
    std::function<void()> prepareInGameField;
    std::function<void(Scene&)> buildCrowdScenario;
    std::function<int()> crowdInView;
    std::function<int()> finishedGames;
    std::function<std::string()> summaryLine;
};

// Runs the game with the given options until it quits or a stop condition is met; returns the exit code.
// The run builds its own Game (context and services) and installs the whole game into it.
int RunApp(const AppOptions& options);

} // namespace Orvane
