/*
 * Runs the popups' open and close motions as value tweens whose callbacks set the panel's scale
 * and the backdrop's alpha. Each call first completes whatever still runs on the two objects, then
 * sets the starting state, and only then creates its tween. The callbacks hold references they
 * test before use, so a popup destroyed midway is skipped.
 */
#include "ui/TweenAnimationUtility.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Graphic.h"

namespace Orvane {

namespace {
float MaxAlpha(float alpha) { return alpha == 0 ? TweenAnimationUtility::POP_MAX_ALPHA_VALUE : alpha; }

// A popup opened while its last open or close still runs: finish that one first (its completion
// runs), so the two never fight over the panel's scale or hide the backdrop after it came back.
void FinishRunning(GameObject* uiGroup, Graphic* bg) {
    // An open tween is registered on the panel and a close tween on the backdrop's object, so both
    // targets have to be finished.
    Tween::Kill(uiGroup, true);
    if (bg) Tween::Kill(bg->GetGameObject(), true);
}
} // namespace

Tweener TweenAnimationUtility::OpenPopUpTween(GameObject* uiGroup, Graphic* bg, float alpha,
                                              std::function<void()> doneCallback, float durationTime,
                                              Ease easeType, bool ignoreTimeScale) {
    if (!uiGroup) return {};
    FinishRunning(uiGroup, bg);
    // Scaled to zero before it is activated, so the panel does not flash at its old size.
    uiGroup->GetTransform()->LocalScale(Vector3::Zero());
    uiGroup->SetActive(true);
    Color bgColor{};
    if (bg) {
        // Keeps the backdrop's own tint; the tween replaces just the alpha.
        bgColor = bg->Color();
        Color c = bgColor;
        c.a = 0;
        bg->Color(c);
        bg->GetGameObject()->SetActive(true);
    }
    const float maxAlpha = MaxAlpha(alpha);
    Ref<GameObject> group(uiGroup);
    Ref<Graphic> back(bg);
    // One value drives both parts: at v = 0.5 with a maximum alpha of 0.6, the panel is at half
    // size and the backdrop at alpha 0.3.
    Tweener t = Tween::Value(0.0f, 1.0f, durationTime, [group, back, bgColor, maxAlpha](float v) {
        if (GameObject* g = group.Get()) g->GetTransform()->LocalScale({v, v, v});
        if (Graphic* b = back.Get()) {
            Color c = bgColor;
            c.a = maxAlpha * v;
            b->Color(c);
        }
    });
    // The target is what lets a later open or close find this tween and finish it.
    t.SetTarget(uiGroup).SetEase(easeType).SetUnscaledTime(ignoreTimeScale);
    if (doneCallback) t.OnComplete(std::move(doneCallback));
    return t;
}

Tweener TweenAnimationUtility::ClosePopUpTween(GameObject* uiGroup, Graphic* bg, float alpha,
                                               std::function<void()> doneCallback, float durationTime,
                                               Ease easeType, bool ignoreTimeScale, bool IsDealy, float delayTime) {
    if (!uiGroup) return {};
    FinishRunning(uiGroup, bg);
    if (!IsDealy) uiGroup->SetActive(false);
    if (!bg) {
        // Nothing to fade: a delayed close hides the panel now as well, so a close always closes.
        if (IsDealy) uiGroup->SetActive(false);
        // No tween will run, so the completion is called here, before the empty tween is returned.
        if (doneCallback) doneCallback();
        return {};
    }
    const float maxAlpha = MaxAlpha(alpha);
    Color c = bg->Color();
    // The fade starts from the full alpha whatever the backdrop showed before, matching the first
    // tween value of 1.
    c.a = maxAlpha;
    bg->Color(c);
    bg->GetGameObject()->SetActive(true);
    Ref<GameObject> group(uiGroup);
    Ref<Graphic> back(bg);
    Tweener t = Tween::Value(1.0f, 0.0f, durationTime, [back, maxAlpha](float v) {
        if (Graphic* b = back.Get()) b->Alpha(maxAlpha * v);
    });
    t.SetTarget(bg->GetGameObject()).SetEase(easeType).SetUnscaledTime(ignoreTimeScale);
    if (IsDealy) {
        // A delayed close leaves the panel up for now and hides it when the tween starts.
        t.SetDelay(delayTime).OnStart([group] {
            if (GameObject* g = group.Get()) g->SetActive(false);
        });
    }
    // The backdrop is hidden before the caller's completion runs, so a completion that opens
    // another popup on the same backdrop does not have it switched off afterwards. The completion
    // runs even if the backdrop is gone.
    t.OnComplete([back, done = std::move(doneCallback)] {
        if (Graphic* b = back.Get()) b->GetGameObject()->SetActive(false);
        if (done) done();
    });
    return t;
}

} // namespace Orvane
