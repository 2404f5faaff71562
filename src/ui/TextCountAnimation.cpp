/*
 * Shows a number in a Text and animates it from the old value to a new one while the label's scale
 * bumps. The int and the 64-bit calls keep separate current and previous values but share one
 * label and one tween, so a new count first finishes the running one. When a count ends, UpdateEnd
 * or UpdateLongEnd writes the exact value and makes it the start of the next. AddCount only
 * queues; Update plays the queued steps one after another.
 */
#include "ui/TextCountAnimation.h"

#include <cmath>

#include "localization/LanguageUtility.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Text.h"

namespace Orvane {

namespace {
// Group separator of the usual culture of each of the game's languages.
std::string LanguageGroupSeparator(LanguageType language) {
    switch (language) {
    case LanguageType::Indonesian:
    case LanguageType::Portuguese:
    case LanguageType::Spanish:
    case LanguageType::German:
    case LanguageType::Turkish:
    case LanguageType::Italian:
    case LanguageType::Vietnamese: return ".";
    case LanguageType::Russian: return "\u00A0";  // no-break space
    case LanguageType::French: return "\u202F";   // narrow no-break space
    default: return ",";
    }
}
} // namespace

std::string TextCountAnimation::FormatNumber(int64_t value, bool groupSeparators) {
    std::string digits = std::to_string(value);
    if (!groupSeparators) return digits;
    std::string sep = LanguageGroupSeparator(LanguageUtility::CurrentLanguage());
    // The sign is set aside so that only digits are counted for grouping; with a comma, -1234567
    // becomes -1,234,567.
    bool negative = !digits.empty() && digits[0] == '-';
    std::string body = negative ? digits.substr(1) : digits;
    std::string out;
    int n = static_cast<int>(body.size());
    for (int i = 0; i < n; ++i) {
        out += body[i];
        int left = n - 1 - i;
        // `left` is the number of digits still to come, so a separator goes in where whole groups
        // of three remain and none trails the last digit.
        if (left > 0 && left % 3 == 0) out += sep;
    }
    return negative ? "-" + out : out;
}

std::string TextCountAnimation::CountText(int64_t count) const {
    // Zero leaves the label empty unless viewZero is set, which also decides what Initialize
    // shows.
    if (count == 0 && !viewZero) return "";
    std::string s = FormatNumber(count, _useComma);
    if (_usePlusMark && count > 0) s = "+" + s;
    return s;
}

void TextCountAnimation::SetCountText(int count) { SetCountText(static_cast<int64_t>(count)); }

void TextCountAnimation::SetCountText(int64_t count) {
    if (Text* t = _animationText.Get()) t->SetText(CountText(count));
}

void TextCountAnimation::Awake() {
    if (!_animationText) _animationText = GetComponent<Text>();
    _countQueue.clear();
    Initialize();
}

void TextCountAnimation::Initialize() {
    Text* label = _animationText.Get();
    if (label) _orgScale = label->GetTransform()->LocalScale();
    _countTween.Kill();
    _currentValue = _prevValue = 0;
    _currentLongValue = _prevlongValue = 0;
    _isAnimation = false;
    _countQueue.clear();
    if (label) label->SetText("");
    UpdateEnd(nullptr);
}

void TextCountAnimation::UpdateEnd(std::function<void()> onComplete) {
    SetCountText(_currentValue);
    _prevValue = _currentValue;
    if (Text* t = _animationText.Get()) t->GetTransform()->LocalScale(_orgScale);
    _isAnimation = false;
    // Runs last, with the previous value stored and _isAnimation cleared, so the callback can
    // start another count from the value just reached.
    if (onComplete) onComplete();
}

void TextCountAnimation::UpdateLongEnd(std::function<void()> onComplete) {
    SetCountText(_currentLongValue);
    _prevlongValue = _currentLongValue;
    if (Text* t = _animationText.Get()) t->GetTransform()->LocalScale(_orgScale);
    _isAnimation = false;
    if (onComplete) onComplete();
}

void TextCountAnimation::Bump(float v) {
    Text* t = _animationText.Get();
    if (!t) return;
    // Added to the original scale, not the present one, so bumps do not pile up from frame to
    // frame.
    float bump = _sclaeCurve.Evaluate(v) * _scaleRate;
    t->GetTransform()->LocalScale(_orgScale + Vector3{bump, bump, 0});
}

void TextCountAnimation::FinishRunning() {
    if (_countTween.IsActive()) _countTween.Complete();
}

void TextCountAnimation::PlayCount(int64_t from, int64_t step, bool isLong, std::function<void()> onEnd) {
    // The start value is taken now: the shown value is from + trunc(step * v) whatever ends meanwhile.
    _countTween = Tween::Value(0.0f, 1.0f, _animationTime, [this, from, step, isLong](float v) {
        Bump(v);
        // trunc cuts towards the start value in both directions: from 100 with step -7, v = 0.5
        // gives 100 - 3 = 97. With _valueChangeAnimation off, the target shows from the first
        // frame and only the scale moves. Rounding in the double does not matter at the end, where
        // the exact value is written.
        int64_t shown = _valueChangeAnimation
                            ? from + static_cast<int64_t>(std::trunc(static_cast<double>(step) * v))
                            : (isLong ? _currentLongValue : _currentValue);
        SetCountText(shown);
    });
    _countTween.SetTarget(this).OnComplete(std::move(onEnd));
}

void TextCountAnimation::SetCount(int count, bool isAnimation, std::function<void()> onComplete) {
    if (!_animationText) return;
    // This has to come before _currentValue changes: the running count's end handler copies
    // _currentValue into _prevValue, and with the new number already in place there would be
    // nothing left to count.
    FinishRunning();
    _currentValue = count;
    // Widened first, because two ints can lie further apart than an int holds, such as 2000000000
    // and -2000000000.
    int64_t step = static_cast<int64_t>(count) - _prevValue;
    if (_animationTime <= 0 || !isAnimation || count == _prevValue) {
        // With nothing to animate the value is set at once, and onComplete is not called.
        UpdateEnd(nullptr);
        return;
    }
    PlayCount(_prevValue, step, false, [this, cb = std::move(onComplete)]() mutable { UpdateEnd(std::move(cb)); });
}

void TextCountAnimation::SetCount(int64_t count, bool isAnimation, std::function<void()> onComplete) {
    if (!_animationText) return;
    FinishRunning();
    _currentLongValue = count;
    int64_t step = count - _prevlongValue;
    if (_animationTime <= 0 || !isAnimation || count == _prevlongValue) {
        UpdateLongEnd(nullptr);
        return;
    }
    PlayCount(_prevlongValue, step, true,
              [this, cb = std::move(onComplete)]() mutable { UpdateLongEnd(std::move(cb)); });
}

void TextCountAnimation::SetAnimation(bool isAnimation, std::function<void()> onComplete) {
    if (!_animationText) return;
    FinishRunning();
    if (_animationTime <= 0 || !isAnimation || _currentValue == _prevValue) {
        UpdateEnd(nullptr);
        return;
    }
    // Only the scale moves here; the text is written by UpdateEnd when the tween is over.
    _countTween = Tween::Value(0.0f, 1.0f, _animationTime, [this](float v) { Bump(v); });
    _countTween.SetTarget(this).OnComplete([this, cb = std::move(onComplete)]() mutable { UpdateEnd(std::move(cb)); });
}

void TextCountAnimation::AddCount(int count) {
    if (_animationText) _countQueue.push_back(count);
}

void TextCountAnimation::Update() {
    if (_countQueue.empty() || _isAnimation || !_animationText) return;
    int a = _countQueue.front();
    _countQueue.pop_front();
    // Finishing comes first because the end handler clears _isAnimation and moves _prevValue,
    // which the next lines set and read. Queued steps 5 and 3 on a value of 10 count from 10 to
    // 15, then from 15 to 18.
    FinishRunning();
    _isAnimation = true;
    _currentValue = _prevValue + a;
    if (a == 0 || _animationTime <= 0) {
        UpdateEnd(nullptr);
        return;
    }
    PlayCount(_prevValue, a, false, [this] { UpdateEnd(nullptr); });
}

// The tween's callbacks hold `this`, so it must not outlive the component.
void TextCountAnimation::OnDestroy() { _countTween.Kill(); }

} // namespace Orvane
