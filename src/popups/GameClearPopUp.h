#pragma once
// The victory screen: the character cheers beside a pile of prize money; share a screenshot, or go
// home through the rating prompt (when due) or an interstitial.
#include <functional>

#include "core/CommonBehaviour.h"
#include "core/PopUpInterfaces.h"
#include "popups/PopupLayout.h"
#include "platform/tween/Tween.h"

namespace Orvane {

class Image;
class Animator;
class ParticleSystem;

class GameClearPopUp : public ResultPopup<GameClearPopUp> {
public:
    static constexpr const char* kName = "GameClearPopUp";

    void OpenPopUp();
    void GetCharacter(int index);
    void OnClickShare();
    void OnClickHome();


    const std::string& MoneyShown() const;
    bool IsOpen() const { return _open; }
    GameObject* Character() const { return _character.Get(); }
    bool MoneyBurstPlayed() const { return _burstPlayed; }
    GameObject* HomeButton() const { return _homeBtn.Get(); }

    void Build();

private:
    Task MoneyWait();
    void Close();

    Ref<GameObject> _uiGroup, _characterParent, _character;
    Ref<GameObject> _homeBtn;
    Ref<Image> _bgImage, _moneyImage;
    Ref<Text> _moneyText;
    Ref<ParticleSystem> _moneyParticle;
    Ref<Animator> _playerAnimator;
    Tweener _moneyPulse, _moneyDrop;
    PopupLayout::CharacterStage _stage;
    int _skinIndex = 0;
    bool _open = false;
    bool _burstPlayed = false;
};

} // namespace Orvane
