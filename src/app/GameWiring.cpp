#include "app/GameWiring.h"

#include "app/Game.h"
#include "diagnostics/FPSDisplay.h"
#include "gameplay/GameRecorder.h"
#include "gameplay/InGameField.h"
#include "popups/PopupBot.h"
#include "popups/ResultPopups.h"
#include "popups/SkinBoxPopUp.h"
#include "popups/TutorialPopUp.h"
#include "scenes/StartupScenes.h"
#include "popups/options/OptionPopups.h"
#include "popups/dialogs/RateAppPopup.h"
#include "ui/PopupKit.h"

namespace Orvane {

void InstallGame(Game& game) {
    AppHooks& hooks = game.Hooks();
    hooks.buildCrowdScenario = [](Scene&) { InGameField::BuildCrowdScenario(InGameSceneData::Load()); };
    hooks.crowdInView = [] { return InGameField::CrowdScenarioFewestInView(); };
    hooks.finishedGames = [] { return GameRecorder::FinishedGames(); };
    hooks.summaryLine = [] { return GameRecorder::SummaryLine(); };
    hooks.prepareInGameField = [] {
        // The in-game popups' pictures are painted on a worker meanwhile.
        PopupKit::PaintAhead();
        RateAppPopup::PaintAhead();
        SkinGetPopUp::PaintAhead();
        TutorialPopUp::PaintAhead();
        InGameField::Prepare();
    };
    hooks.buildInGameField = [&game](Scene& scene) {
        InGameField::Build(scene);
        // The popups come after the field, over it.
        ResultPopups::Build(nullptr);
        RateAppPopup::Create(nullptr)->GetGameObject()->SetActive(false);
        if (FPSDisplay::Wanted()) FPSDisplay::Create();
        OptionPopups::Build(nullptr);
        const std::string& autoplay = game.Context().Options().autoplay;
        // An advising bot leaves every tap to whoever drives the game from outside.
        if (!autoplay.empty() && autoplay.rfind("advise", 0) != 0 && !PopupBot::Instance())
            PopupBot::Attach(autoplay.find(",continue") != std::string::npos);
    };
}

} // namespace Orvane
