#pragma once
// The game flow through the popups: each call opens the popup the scene built (ResultPopups::Build,
// OptionPopups::Build). A popup that is not built is a wiring fault, written to the log.
#include "gameplay/GameFlow.h"

namespace Orvane {

class PopupFlow : public IGameFlow {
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
};

} // namespace Orvane
