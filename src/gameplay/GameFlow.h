#pragma once
// Where the game flow leaves the field for a popup or another screen. The popups implement it in the
// game; a field without popups (the benchmark's headless game) has its own.
#include <functional>

namespace Orvane {

class IGameFlow {
public:
    virtual ~IGameFlow() = default;
    // The skin box shows the skins waiting for the player, then runs `done` (at once when none wait).
    virtual void OpenSkinBox(std::function<void()> done) = 0;
    virtual void OpenNextDayPopUp() = 0;
    virtual void OpenGameOverPopUp(int dayCount) = 0;
    virtual void OpenGameClearPopUp() = 0;
    virtual void OpenTutorialPopUp() = 0;
    virtual void OpenSettingPopUp() = 0;
    virtual void OpenSkinStore() = 0;
    // The skin box closes an open skin store while it shows and opens it again afterwards.
    virtual bool IsSkinStoreOpen() = 0;
    virtual void CloseSkinStore() = 0;
};

} // namespace Orvane
