#pragma once
// The in-game screen: the ready group (start, settings, skin shop with its red dot) and the play group
// (day, survivors, countdown with its emergency flash, run button). Owns the two ways a day is lost:
// the countdown running out, and holding the run button while the tagger watches inside the field.
#include <string>
#include <vector>

#include "core/GameContext.h"
#include "core/CommonBehaviour.h"

namespace Orvane {

class Text;
class Image;
class TextCountAnimation;
class RectTransform;

class MainUI : public CommonBehaviour {
public:
    // Scene data, set by the HUD builder.
    struct SceneData {
        Text* survivorCountText = nullptr;
        Text* dayCountText = nullptr;
        GameObject* lastDayGroupText = nullptr;
        Image* timerGaugeImage = nullptr;
        GameObject* dayTextGroup = nullptr;
        TextCountAnimation* textCountAnimation = nullptr;
        GameObject* gameReadyGroup = nullptr;
        GameObject* gamePlayGroup = nullptr;
        Text* timerText = nullptr;
        Image* timerEmergencyImage = nullptr;
        GameObject* redDot = nullptr;
        // What the field's camera keeps clear: the rows along the top (the owl's head stays below
        // them) and the big button at the bottom (the player's runner stays above it).
        std::vector<RectTransform*> topRows;
        std::vector<RectTransform*> bottomButtons;
    };
    void Configure(const SceneData& d);

    static MainUI* Instance() { return InstanceSlot().Get(); }
    bool IsButtonDown() const { return _isButtonDown; }
    // Whole seconds of the countdown elapsed, counted up at the start of each second.
    int RemainTime() const;
    float Timer() const { return timer; }
    bool IsFlashing() const { return _flashing; }
    const std::string& TimerString() const { return _timerString; }
    bool IsButtonCheckRunning() const { return _buttonCheckCor.IsRunning(); }
    bool IsPlayerMoveRunning() const { return _playerMoveCor.IsRunning(); }
    bool IsTimerRunning() const { return _timerCor.IsRunning(); }
    GameObject* GameReadyGroup() const { return _gameReadyGroup.Get(); }
    GameObject* GamePlayGroup() const { return _gamePlayGroup.Get(); }
    GameObject* RedDot() const { return _redDot.Get(); }
    Text* DayCountText() const { return _dayCountText.Get(); }
    GameObject* LastDayGroupText() const { return _lastDayGroupText.Get(); }
    Text* TimerText() const { return _timerText.Get(); }
    Image* TimerEmergencyImage() const { return _timerEmergencyImage.Get(); }

    // The last seconds' vignette pulses once a second, never above this opacity.
    static constexpr float kEmergencyPeakAlpha = 0.45f;
    static constexpr float kEmergencyHalfPulse = 0.5f;
    // The countdown ticks once a second from here down (as the shown seconds fall below it).
    static constexpr int kTickFrom = 10;
    int Ticks() const { return _ticks; }
    int SurvivorPulses() const { return _survivorPulses; }

    // "mm:ss" of a time span of `seconds` rounded to the millisecond; fractions dropped, no sign.
    static std::string FormatTime(float seconds);

    // Pixels from the bottom of a screen `height` tall: the lowest edge of the shown top rows and
    // the highest edge of the shown bottom buttons (left as they are when none shows).
    void RowsToKeepClear(float height, float& headBelow, float& feetAbove) const;

    void InitTimer();
    void MainStartTimer();
    void SetDayCount();
    void SetSurvivorCount();
    void SetSurvivorCountAni();
    void OpenGameReadyPopUp();
    void OffGamePlayerGroup();
    void StopMainUITasks();

    void OnClickDown();
    void OnClickUp();
    void OnClickGameStart();
    void OnClickSetting();
    void OnClickSkinShop();

    void Awake() override;
    void OnDestroy() override;

private:
    Task ButtonCheck();
    Task TimerCount();
    void ShowTime(float v);
    void StopEmergency();

    Ref<Text> _survivorCountText;
    Ref<Text> _dayCountText;
    Ref<GameObject> _lastDayGroupText;
    Ref<Image> _timerGaugeImage;
    Ref<GameObject> _dayTextGroup;
    Ref<TextCountAnimation> _textCountAnimation;
    Ref<GameObject> _gameReadyGroup;
    Ref<GameObject> _gamePlayGroup;
    Ref<Text> _timerText;
    Ref<Image> _timerEmergencyImage;
    Ref<GameObject> _redDot;
    std::vector<Ref<RectTransform>> _topRows, _bottomButtons;
    TaskSlot _buttonCheckCor;
    TaskSlot _playerMoveCor;  // the player's movement, hosted here so that a release stops it
    TaskSlot _timerCor;
    bool _isButtonDown = false;
    float timer = 0;
    bool _flashing = false;
    std::string _timerString;
    int _shownSurvivors = 0;
    int _ticks = 0;
    int _survivorPulses = 0;
    // The live copy, kept by the run's game context.
    static Ref<MainUI>& InstanceSlot() { return GameContext::Current().Own<Ref<MainUI>>(); }
};

} // namespace Orvane
