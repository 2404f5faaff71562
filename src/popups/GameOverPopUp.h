#pragma once
// After the player is caught or runs out of time: a countdown during which the day can be replayed
// for a rewarded ad; after it, or on the home button, back to the ready screen (sometimes via an
// interstitial paced by the key/value table).
#include <string>
#include <vector>

#include "core/CommonBehaviour.h"
#include "core/PopUpInterfaces.h"
#include "popups/PopupLayout.h"
#include "platform/tween/Tween.h"

namespace Orvane {

class Image;
class Text;
class Graphic;

class GameOverPopUp : public ResultPopup<GameOverPopUp> {
public:
    static constexpr const char* kName = "GameOverPopUp";
    // Builds the popup under `parent` (the in-game scene's interface).

    void OpenPopUp(int daycount);
    void OnClickContinue();
    void OnClickGoHome();


    bool IsOpen() const { return _open; }
    bool HomeEnabled() const { return _enableHomeBtn; }
    bool ContinueShown() const;
    const std::string& TitleShown() const;
    int DayCount() const { return _dayCount; }
    const std::string& ShownDigit() const;
    GameObject* ContinueButton() const { return _continueBtnGroup.Get(); }
    GameObject* HomeButton() const { return _homeBtn.Get(); }
    // The caught character: the current skin in its shot pose, on the render-texture view.
    GameObject* Character() const { return _character.Get(); }
    GameObject* RenderTextureGroup() const { return _renderTextureGroup.Get(); }
    const PopupLayout::CharacterStage& Stage() const { return _stage; }
    // The normalized time of the death clip the caught character holds.
    static constexpr float kShotPoseTime = 0.45f;

    // The countdown's digits in order; the last is the final picture.
    std::vector<std::string> _numberSprite{"5", "4", "3", "2", "1", "0"};

    void Build();

private:
    Task SetCount();
    void GotoHomeProc();
    void ShowDigit(size_t i);
    void GetCharacter(int index);
    void ShowCaughtView(bool on);

    Ref<GameObject> _uiGroup, _continueBtnGroup, _renderTextureGroup;
    Ref<GameObject> _homeBtn, _character;
    PopupLayout::CharacterStage _stage;
    int _skinIndex = -1;
    Ref<Image> _bgImage, _gotchaImage, _countBgImage, _countAniImage, _homebtnIcon;
    Ref<Text> _countText, _homebtnText, _dayText, _titleText;
    bool _enableHomeBtn = false;
    bool _open = false;
    TaskSlot _countCor;
    Tweener _pulse, _homeFade, _fill;
    int _dayCount = 0;
    size_t _shown = 0;
};

} // namespace Orvane
