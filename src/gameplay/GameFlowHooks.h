#pragma once
// Where the game flow leaves the field for a popup or another screen. The popups, the tutorial, the
// skin box and store and the settings popup fill these in when they are built; until one is, its hook
// is empty and the flow goes on as if the popup had nothing to show (the skin box calls back at once).
#include <functional>
#include <string>

namespace Orvane {

struct GameFlowHooks {
    // The skin box shows the skins waiting for the player, then runs `done` (at once when none wait).
    std::function<void(std::function<void()> done)> OpenSkinBox;
    std::function<void()> OpenNextDayPopUp;
    std::function<void(int dayCount)> OpenGameOverPopUp;
    std::function<void()> OpenGameClearPopUp;
    std::function<void()> OpenTutorialPopUp;
    std::function<void()> OpenSettingPopUp;
    std::function<void()> OpenSkinStore;
    // The skin box closes an open skin store while it shows and opens it again afterwards.
    std::function<bool()> IsSkinStoreOpen;
    std::function<void()> CloseSkinStore;
    std::function<void(const std::string& eventName)> LogEvent;

    static GameFlowHooks& Current();
};

} // namespace Orvane
