#include "app/GameWiring.h"

#include "app/App.h"
#include "gameplay/GameFlowHooks.h"
#include "gameplay/GameplayStartup.h"
#include "platform/engine/AppOptions.h"
#include "popups/PopupBot.h"
#include "popups/ResultPopups.h"
#include "scenes/StartupScenes.h"
#include "services/NotificationPolicyPopup.h"
#include "services/OptionPopups.h"

namespace Orvane {

void InstallGame() {
    GameplayStartup::Install();
    AppHooks& hooks = GetAppHooks();
    auto field = hooks.buildInGameField;
    hooks.buildInGameField = [field](Scene& scene) {
        if (field) field(scene);
        // The popups come after the field, so the game flow opens them (and not the bot's stand-ins).
        ResultPopups::Build(nullptr);
        OptionPopups::Build(nullptr);
        GameFlowHooks::Current().OpenSettingPopUp = [] { OptionPopups::OpenSettings(); };
        if (InGameScene* s = InGameScene::Instance()) s->_notificationPolicyPopup = NotificationPolicyPopup::Instance();
        const std::string& autoplay = AppOptions::Current().autoplay;
        if (!autoplay.empty() && !PopupBot::Instance())
            PopupBot::Attach(autoplay.find(",continue") != std::string::npos);
    };
}

} // namespace Orvane
