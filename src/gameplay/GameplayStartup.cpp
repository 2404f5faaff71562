/*
 * Fills the application's hooks with calls into the in-game field and the game recorder, so the
 * app layer reaches gameplay through these callbacks. The crowd scenario loads its own scene data
 * and ignores the scene it is handed.
 */
#include "gameplay/GameplayStartup.h"

#include "app/App.h"
#include "gameplay/GameRecorder.h"
#include "gameplay/InGameField.h"

namespace Orvane::GameplayStartup {

void Install() {
    AppHooks& h = GetAppHooks();
    h.buildInGameField = [](Scene& scene) { InGameField::Build(scene); };
    h.buildCrowdScenario = [](Scene&) { InGameField::BuildCrowdScenario(InGameSceneData::Load()); };
    h.crowdInView = [] { return InGameField::CrowdScenarioFewestInView(); };
    h.finishedGames = [] { return GameRecorder::FinishedGames(); };
    h.summaryLine = [] { return GameRecorder::SummaryLine(); };
}

} // namespace Orvane::GameplayStartup
