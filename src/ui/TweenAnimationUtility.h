#pragma once
// The popups' shared open and close motion: the panel grows from nothing while the backdrop fades in;
// on closing the panel goes at once and the backdrop fades out.
#include <functional>

#include "platform/tween/Tween.h"

namespace Orvane {

class GameObject;
class Graphic;

class TweenAnimationUtility {
public:
    static constexpr float OPEN_POP_DURATION_TIME = 0.15f;
    static constexpr float CLOSE_POP_DURATION_TIME = 0.15f;
    static constexpr float POP_MAX_ALPHA_VALUE = 0.6f;
    static constexpr float CLOSE_BTN_DELAY_TIME = 1.0f;
    static constexpr float CLOSE_BTN_ALPHA_DURATION_TIME = 0.2f;

    // alpha 0 means POP_MAX_ALPHA_VALUE. Returns the running tween (empty when nothing was started).
    static Tweener OpenPopUpTween(GameObject* uiGroup, Graphic* bg, float alpha = 0,
                                  std::function<void()> doneCallback = nullptr,
                                  float durationTime = OPEN_POP_DURATION_TIME, Ease easeType = Ease::InQuad,
                                  bool ignoreTimeScale = false);
    static Tweener ClosePopUpTween(GameObject* uiGroup, Graphic* bg, float alpha = 0,
                                   std::function<void()> doneCallback = nullptr,
                                   float durationTime = CLOSE_POP_DURATION_TIME, Ease easeType = Ease::OutQuad,
                                   bool ignoreTimeScale = false, bool IsDealy = false, float delayTime = 0);
};

} // namespace Orvane
