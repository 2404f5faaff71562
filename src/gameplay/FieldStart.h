#pragma once
// The in-game start-up's calls, passed to the controller of the field the scene built (none: nothing
// to start).
#include "scenes/GameStart.h"

namespace Orvane {

class FieldStart : public IGameStart {
public:
    void GameReady() override;
    void SetTutorialMode(bool on) override;
    void SetRoundTime(int seconds) override;
    void SetSkinBoxOpenType(int type) override;
};

} // namespace Orvane
