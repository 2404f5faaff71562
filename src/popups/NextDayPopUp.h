#pragma once
// After a cleared day: the character cheers, survivors count down, the prize money counts up; the
// next-day button wakes up when the counting ends and leads through an interstitial to the next day.
#include "core/CommonBehaviour.h"
#include "core/PopUpInterfaces.h"
#include "popups/PopupLayout.h"

namespace Orvane {

class Image;
class Button;
class Animator;
class TextCountAnimation;

class NextDayPopUp : public ResultPopup<NextDayPopUp> {
public:
    static constexpr const char* kName = "NextDayPopUp";
    // (SURVIVOR_COUNT - shown survivors) x one hundred million, in 64 bits.
    static int64_t PrizeMoney(int shownSurvivors);

    void OpenPopUp();
    void OnClickNextDay();
    void GetCharacter(int index);


    bool IsOpen() const { return _open; }
    bool NextDayEnabled() const;
    const std::string& MoneyShown() const;
    TextCountAnimation* SurvivorCount() const { return _survivorCountAniText.Get(); }
    TextCountAnimation* MoneyCount() const { return _moneyCountAniText.Get(); }
    GameObject* Character() const { return _character.Get(); }
    GameObject* NextDayButton() const;

    void Build();

private:
    Task CountAni();
    void ClosePopup();

    Ref<GameObject> _uiGroup, _characterParent, _character;
    Ref<Image> _bgImage;
    Ref<TextCountAnimation> _survivorCountAniText, _moneyCountAniText;
    Ref<Animator> _avatarAni;
    Ref<Button> _nextDayBtn;
    PopupLayout::CharacterStage _stage;
    int _skinIndex = 0;
    bool _open = false;
};

} // namespace Orvane
