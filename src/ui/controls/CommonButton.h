#pragma once
// The game's button: click sound, a shrink-and-rebound press animation, an optional refusal while
// offline (with the offline message), an optional guard against double taps, a long click after
// holding, and a repeating press event while held.
#include <vector>

#include "audio/FXSound.h"
#include "platform/engine/Event.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "util/actions/EventDelegateList.h"

namespace Orvane {

enum class ClickAnimationType : int32_t { None = 0, Default = 1 };

class CommonButton : public Button {
public:
    float LongClickDuration() const { return _longClickDuration; }
    void LongClickDuration(float s) { _longClickDuration = s; }
    Event<>& onLongClick() { return _onLongClick; }
    float PressCheckDuration() const { return _pressCheckDuration; }
    void PressCheckDuration(float s) { _pressCheckDuration = s; }
    Event<>& onPress() { return _onPress; }

    // Scene actions run on a click and on a long click.
    EventDelegateList& OnClickEvent() { return _onClickEvent; }
    EventDelegateList& OnLongClickEvent() { return _onLongClickEvent; }

    FXSound ClickSound() const { return _clickSound; }
    void ClickSound(FXSound s) { _clickSound = s; }
    float ClickSoundVolume() const { return _clickSoundVolume; }
    void ClickSoundVolume(float v) { _clickSoundVolume = v; }
    ClickAnimationType AnimationType() const { return _animationType; }
    void AnimationType(ClickAnimationType t) { _animationType = t; }
    // Objects that play the press animation.
    std::vector<Ref<GameObject>>& AnimationObjList() { return _animationObjList; }
    Ease EaseType() const { return _easeType; }
    void EaseType(Ease e) { _easeType = e; }
    bool OnlineCheck() const { return _onlineCheck; }
    void OnlineCheck(bool v) { _onlineCheck = v; }
    bool UseClickDelay() const { return _useClickDelay; }
    void UseClickDelay(bool v) { _useClickDelay = v; }
    float ClickDelayTime() const { return _clickDelayTime; }
    void ClickDelayTime(float s) { _clickDelayTime = s; }

    Vector3 firstScale{0.9f, 0.9f, 1};
    Vector3 secondScale{0.98f, 0.98f, 1};

    // A whole click as the player makes it (sound, animation, offline check, actions); the bot and
    // the back key use it too.
    void Click();

    void OnPointerClick(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDisable() override;
    void OnDestroy() override;

    // The press animation's total length.
    static constexpr float kClickAnimationTime = 0.5f;

private:
    void PlayClickAnimation();
    void StopPressTasks();
    Task LongClickTask();
    Task PressTask();

    float _longClickDuration = 1;
    Event<> _onLongClick;
    float _pressCheckDuration = 1;
    Event<> _onPress;
    EventDelegateList _onClickEvent;
    EventDelegateList _onLongClickEvent;
    FXSound _clickSound = FXSound::Btn_Click;
    float _clickSoundVolume = 1;
    ClickAnimationType _animationType = ClickAnimationType::Default;
    std::vector<Ref<GameObject>> _animationObjList;
    std::vector<Tweener> _animations;
    Ease _easeType = Ease::InOutQuad;
    bool _onlineCheck = false;
    bool _useClickDelay = false;
    // Far in the past, so that the first tap right after start-up is not taken for a double tap.
    float _clickTime = -1e9f;
    float _clickDelayTime = 0.5f;
    int _eventPointerId = -1;
    TaskSlot _longClickTask;
    TaskSlot _pressTask;
};

} // namespace Orvane
