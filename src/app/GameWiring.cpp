#include "app/GameWiring.h"

#include <filesystem>

#include "app/Game.h"
#include "diagnostics/FPSDisplay.h"
#include "gameplay/GameRecorder.h"
#include "gameplay/InGameField.h"
#include "localization/LanguageUtility.h"
#include "platform/sdk/share/ShareSheet.h"
#include "popups/GameClearPopUp.h"
#include "popups/PopupBot.h"
#include "popups/ResultPopups.h"
#include "scenes/StartupScenes.h"
#include "popups/options/OptionPopups.h"
#include "popups/dialogs/RateAppPopup.h"
#include "services/ShareManager.h"
#include "ui/LoadingBlock.h"

namespace Orvane {

namespace {
// The share folder as the toast's one line can hold it: its last two names ("embertide/shared");
// the log line has the whole path.
std::string ShareSheetFolder() {
    std::filesystem::path dir(ShareSheet::SharedDir());
    return (dir.parent_path().filename() / dir.filename()).string();
}
} // namespace

void InstallGame(Game& game) {
    AppHooks& hooks = game.Hooks();
    hooks.buildCrowdScenario = [](Scene&) { InGameField::BuildCrowdScenario(InGameSceneData::Load()); };
    hooks.crowdInView = [] { return InGameField::CrowdScenarioFewestInView(); };
    hooks.finishedGames = [] { return GameRecorder::FinishedGames(); };
    hooks.summaryLine = [] { return GameRecorder::SummaryLine(); };
    auto& clear = GameClearPopUp::GetHooks();
    clear.share = [](std::function<void(bool)> done) {
        ShareManager::Instance()->ShareScreenShotUsingShareSheet([done = std::move(done)](bool ok) {
            // Where the picture went, so the player can find it on this machine.
            if (ok)
                if (TossMessage* t = TossMessage::Instance())
                    t->SetTossMessage(LanguageUtility::GetDescriptionFormat("SHARE_SAVED", ShareSheetFolder()));
            if (done) done(ok);
        });
    };
    clear.openRatePopup = [] {
        if (RateAppPopup* p = RateAppPopup::Instance()) p->Open();
    };
    hooks.buildInGameField = [&game](Scene& scene) {
        InGameField::Build(scene);
        // The popups come after the field, so the game flow opens them (and not the bot's stand-ins).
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
