#pragma once
// A number label that counts to a new value with a small scale bump; counts can also be queued and
// played one after another.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "core/CommonBehaviour.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"

namespace Orvane {

class Text;

class TextCountAnimation : public CommonBehaviour {
public:
    // Scene data.
    bool viewZero = false;
    Text* AnimationText() const { return _animationText.Get(); }
    void AnimationText(Text* label) { _animationText = label; }
    const AnimationCurve& ScaleCurve() const { return _sclaeCurve; }
    void ScaleCurve(AnimationCurve curve) { _sclaeCurve = std::move(curve); }
    bool UseComma() const { return _useComma; }
    void UseComma(bool v) { _useComma = v; }
    float AnimationTime() const { return _animationTime; }
    void AnimationTime(float seconds) { _animationTime = seconds; }
    float ScaleRate() const { return _scaleRate; }
    void ScaleRate(float r) { _scaleRate = r; }
    bool ValueChangeAnimation() const { return _valueChangeAnimation; }
    void ValueChangeAnimation(bool v) { _valueChangeAnimation = v; }
    bool UsePlusMark() const { return _usePlusMark; }
    void UsePlusMark(bool v) { _usePlusMark = v; }

    void Initialize();
    void SetCountText(int count);
    void SetCountText(int64_t count);
    void SetCount(int count, bool isAnimation = true, std::function<void()> onComplete = nullptr);
    void SetCount(int64_t count, bool isAnimation = true, std::function<void()> onComplete = nullptr);
    // The bump alone, when the value changed since the last count ended.
    void SetAnimation(bool isAnimation = true, std::function<void()> onComplete = nullptr);
    // Queues an increment; queued increments play one after another.
    void AddCount(int count);
    void UpdateEnd(std::function<void()> onComplete);
    void UpdateLongEnd(std::function<void()> onComplete);

    int CurrentValue() const { return _currentValue; }
    int PrevValue() const { return _prevValue; }
    int64_t CurrentLongValue() const { return _currentLongValue; }
    int64_t PrevLongValue() const { return _prevlongValue; }
    bool IsAnimation() const { return _isAnimation; }
    size_t QueuedCount() const { return _countQueue.size(); }

    // Number text with group separators ("n0"), e.g. "1,500" or "-12,000".
    static std::string FormatNumber(int64_t value, bool groupSeparators);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::string CountText(int64_t count) const;
    void Bump(float v);
    // Ends a count still running (with its completion) before another one starts.
    void FinishRunning();
    void PlayCount(int64_t from, int64_t step, bool isLong, std::function<void()> onEnd);

    Ref<Text> _animationText;
    AnimationCurve _sclaeCurve{{{0, 0, 0, 0}, {0.5f, 0.2f, 0, 0}, {1, 0, 0, 0}}};
    bool _useComma = false;
    float _animationTime = 0.5f;
    float _scaleRate = 1.2f;
    bool _valueChangeAnimation = true;
    bool _usePlusMark = false;
    int _currentValue = 0;
    int64_t _currentLongValue = 0;
    int _prevValue = 0;
    int64_t _prevlongValue = 0;
    Vector3 _orgScale{1, 1, 1};
    bool _isAnimation = false;
    std::deque<int> _countQueue;
    Tweener _countTween;
};

} // namespace Orvane
