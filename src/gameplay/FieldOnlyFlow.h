#pragma once
// The game flow of a field without popups (the benchmark's headless game): the next day starts at
// once, a loss goes home (or continues when the bot plays "careful,continue"), a clear goes home; no
// skins wait in a box (a mission's skin stays takeable in the records), and there is no tutorial,
// settings or store to open.
#include "gameplay/GameFlow.h"
#include "save/SkinRewards.h"

namespace Orvane {

class FieldOnlyFlow : public IGameFlow, public ISkinRewards {
public:
    void OpenSkinBox(std::function<void()> done) override;
    void OpenNextDayPopUp() override;
    void OpenGameOverPopUp(int dayCount) override;
    void OpenGameClearPopUp() override;
    void OpenTutorialPopUp() override {}
    void OpenSettingPopUp() override {}
    void OpenSkinStore() override {}
    bool IsSkinStoreOpen() override { return false; }
    void CloseSkinStore() override {}
    void QueueSkin(int32_t) override {}
};

} // namespace Orvane
