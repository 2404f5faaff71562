#pragma once
// The game flow through the popups: each call opens the popup the scene built (ResultPopups::Build,
// OptionPopups::Build). A popup that is not built is a wiring fault, written to the log. Skins won by
// missions go into the scene's skin box while there is one.
#include "gameplay/GameFlow.h"
#include "save/SkinRewards.h"

namespace Orvane {

class PopupFlow : public IGameFlow, public ISkinRewards {
public:
    void OpenSkinBox(std::function<void()> done) override;
    void OpenNextDayPopUp() override;
    void OpenGameOverPopUp(int dayCount) override;
    void OpenGameClearPopUp() override;
    void OpenTutorialPopUp() override;
    void OpenSettingPopUp() override;
    void OpenSkinStore() override;
    bool IsSkinStoreOpen() override;
    void CloseSkinStore() override;
    void QueueSkin(int32_t skinIndex) override;
};

} // namespace Orvane
