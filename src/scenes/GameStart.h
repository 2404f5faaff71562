#pragma once
// What the in-game start-up hands the game on its field; the game controller lives in a layer above.
namespace Orvane {

class IGameStart {
public:
    virtual ~IGameStart() = default;
    virtual void GameReady() = 0;
    virtual void SetTutorialMode(bool on) = 0;
    virtual void SetRoundTime(int seconds) = 0;
    virtual void SetSkinBoxOpenType(int type) = 0;
};

} // namespace Orvane
