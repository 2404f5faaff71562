#pragma once
// The skin box: skins whose mission has just been completed wait in a queue; at the game flow's box
// points a gift box shakes and bursts open, the won character is shown, and the player may take it
// for a rewarded ad or leave it (it stays takeable in the skin store). One skin after another, then
// the flow goes on. Not on the popup stack: the back key does not close it.
#include <functional>
#include <memory>
#include <vector>

#include "core/GameContext.h"
#include "core/CommonBehaviour.h"
#include "core/PopUpInterfaces.h"
#include "platform/anim/Animator.h"
#include "platform/tween/Tween.h"
#include "popups/PopupLayout.h"

namespace Orvane {

class Image;
class Text;
class AnimatorController;

// Hears the box-opening clip's key frames: the shine, the burst of confetti, and the end.
class SkinBoxAniEvent : public CommonBehaviour, public IAnimationEventReceiver {
public:
    bool IsBoxOpenAniEnd() const { return _isBoxOpenAniEnd; }
    void IsBoxOpenAniEnd(bool v) { _isBoxOpenAniEnd = v; }

    void ShineOn();
    void OpenParticle();
    void CloseParticle();

    void Configure(GameObject* particle, GameObject* shine);
    // Showing the box starts its clip from the beginning.
    void OnEnable() override;
    void OnAnimationEvent(const AnimationEvent& e) override;

private:
    Ref<GameObject> _particle, _shoine;
    bool _isBoxOpenAniEnd = false;
};

// Confetti thrown out from the box's centre each time it is shown.
class SkinBoxConfetti : public CommonBehaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    Tweener _burst;
};

class SkinGetPopUp : public CommonBehaviour, public IPopUp {
public:
    static constexpr const char* kName = "SkinGetPopUp";
    static SkinGetPopUp* Instance() { return InstanceSlot().Get(); }
    static SkinGetPopUp* Create(Transform* parent);
    // Has the box's pictures painted off the frame loop, before the popup is built.
    static void PaintAhead();

    // Queues a skin (no duplicates); shows nothing by itself.
    void GetSkin(int index);
    // Works off the queue, then runs the completion (at once when nothing waits).
    void OpenSkinBox(std::function<void()> doneCallback);
    void OnClickGetCharacter();
    void OnClickClose();

    // The back key does what the close button does (nothing while the box is still opening).
    Component* PopUpComponent() override { return this; }
    void ClosePopUp(bool) override { OnClickClose(); }

    // The clip of the gift box (its events at ShineOn, OpenParticle and, at the end, CloseParticle).
    static std::shared_ptr<const AnimatorController> BoxOpenController();
    static constexpr float kBoxOpenLength = 1.7f;

    // What is on screen, for tests and the bot.
    bool IsOpen() const { return _open; }
    bool ButtonsShown() const;
    bool ExitEnabled() const { return _enableExitBtn; }
    bool BoxShown() const;
    int CurrentData() const { return _currentData; }
    const std::vector<int>& Queue() const { return _getSkinList; }
    GameObject* Character() const { return _character.Get(); }
    GameObject* GetButton() const { return _getButton.Get(); }
    GameObject* ExitButton() const { return _exitButton.Get(); }
    const std::string& ShownName() const;
    float ExitAlpha() const;

    void Awake() override;
    void OnDestroy() override;

private:
    void Build();
    // Shows the first queued skin, or closes when none is left.
    void ShowNext();
    void CloseAll();
    Task BoxOpenStay();
    void GetCharacter(int index);
    // The won skin's name, picture and light; the light turns only while shown.
    void ShowReveal(bool on);
    void DropOwned();
    void RunAllClosePop();

    Ref<GameObject> _uiGroup, _characterParent, _boxGroup, _buttonGroup, _character, _revealGroup, _glow;
    Ref<GameObject> _getButton, _exitButton;
    Ref<Image> _bgImage, _lineImage, _thumbnail;
    Ref<Text> _exitButtonText, _nameText;
    Ref<SkinBoxAniEvent> _boxEvent;
    std::shared_ptr<const AnimatorController> _girlAnimatorController;
    PopupLayout::CharacterStage _stage;
    bool _enableExitBtn = false;
    bool _open = false;
    bool _isOpenSkinStore = false;
    int _currentData = 0;
    std::function<void()> AllClosePop;
    TaskSlot _boxOpenCor, _nextCor;
    Tweener _exitFade, _spin;
    std::vector<int> _getSkinList;
    // The live copy, kept by the run's game context.
    static Ref<SkinGetPopUp>& InstanceSlot() { return GameContext::Current().Own<Ref<SkinGetPopUp>>(); }
};

} // namespace Orvane
