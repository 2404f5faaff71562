/*
 * Keeps objects changing colour, turning, scaling or spinning while they are enabled. Colour and
 * rotation draw one random target per build and swing to it and back without end, while scale
 * draws a new target after each finished tween. The spinner repeats a steady full turn. In all
 * four, OnDisable kills the tween and clears the flags that would otherwise block the next start.
 */
#include "ui/motion/RandomSwingObjects.h"

#include "platform/engine/GameObject.h"
#include "platform/time/Random.h"
#include "platform/ui/Image.h"
#include "ui/motion/MotionUtility.h"

namespace Orvane {

namespace {
// Accepts the limits in either order, since a channel of the minimum colour can be larger than
// that of the maximum: 0.8 and 0.2 draw from 0.2 to 0.8.
float RandomBetween(float a, float b) {
    return a <= b ? Random::Range(a, b) : Random::Range(b, a);
}

void KillTween(Tweener& t) {
    if (t.IsActive()) t.Kill();
    t = {};
}
} // namespace

// ---- colour

void RandomColorObject::Awake() {
    _tartgetImg = GetGameObject()->GetComponent<Image>();
}

void RandomColorObject::OnEnable() {
    _isActive = true;
    // The last tween was killed in OnDisable, so showing the object again draws a new colour, time
    // and ease.
    if (!_colorTween.IsActive()) Build();
    Play();
}

void RandomColorObject::OnDisable() {
    _isActive = false;
    _isColor = false;
    KillTween(_colorTween);
}

void RandomColorObject::Build() {
    Image* img = _tartgetImg.Get();
    // Without an image no tween exists, and Play checks the same reference before it touches the
    // handle.
    if (!img) return;
    float d = Random::Range(_minColorTime, _maxColorTime);
    Ease ease = MotionUtility::PickEase(_aniTweenType);
    _setColor = Color(RandomBetween(_minColor.r, _maxColor.r), RandomBetween(_minColor.g, _maxColor.g),
                      RandomBetween(_minColor.b, _maxColor.b), RandomBetween(_minColor.a, _maxColor.a));
    // Built paused so that Play is the one place that starts it and sets _isColor along with it.
    _colorTween = Tween::ColorTo(img, _setColor, d)
                      .SetEase(ease)
                      .SetLoops(-1, LoopType::Yoyo)
                      .OnStepComplete([this] { _isColor = false; })
                      .Pause();
}

void RandomColorObject::Play() {
    if (!_tartgetImg || _isColor || !_isActive) return;
    _isColor = true;
    _colorTween.Play();
}

// ---- rotation

void RandomRotationObject::OnEnable() {
    _isActive = true;
    if (!_rotationTween.IsActive()) Build();
    Play();
}

void RandomRotationObject::OnDisable() {
    _isActive = false;
    _isRotation = false;
    KillTween(_rotationTween);
}

void RandomRotationObject::Build() {
    float d = Random::Range(_minRotationTime, _maxRotationTime);
    Ease ease = MotionUtility::PickEase(_aniTweenType);
    // One random share serves all three axes, so the target lies on the straight line between the
    // limits: from (0, 0, -10) to (0, 0, 10) a share of 0.25 gives (0, 0, -5).
    Vector3 to = Vector3::Lerp(_minRotation, _maxRotation, Random::Value());
    _rotationTween = Tween::LocalRotate(GetTransform(), to, d)
                         .SetEase(ease)
                         .SetLoops(-1, LoopType::Yoyo)
                         .OnStepComplete([this] { _isRotation = false; })
                         .Pause();
}

void RandomRotationObject::Play() {
    if (_isRotation || !_isActive) return;
    _isRotation = true;
    _rotationTween.Play();
}

// ---- scale

void RandomScaleObject::OnEnable() {
    _isActive = true;
    StartScale();
}

void RandomScaleObject::OnDisable() {
    _isActive = false;
    _isScale = false;
    KillTween(_scaleTween);
}

void RandomScaleObject::StartScale() {
    if (!_isActive || _isScale) return;
    _isScale = true;
    float d = Random::Range(_minScaleTime, _maxScaleTime);
    Ease ease = MotionUtility::PickEase(_aniTweenType);
    // A single share again, so limits that are equal on all axes keep the object's proportions:
    // between 0.8 and 1.2 a share of 0.5 gives 1 on each axis.
    Vector3 to = Vector3::Lerp(_minScale, _maxScale, Random::Value());
    _scaleTween = Tween::Scale(GetTransform(), to, d).SetEase(ease).OnComplete([this] { ScaleDone(); });
}

void RandomScaleObject::ScaleDone() {
    // Cleared before the next start, which would otherwise be refused by the check in StartScale.
    _isScale = false;
    if (_isActive) StartScale();
}

// ---- spinner

void SimpleRotationObject2D::OnEnable() {
    _isActive = true;
    if (!_rotationTween.IsActive()) Build();
    Play();
}

void SimpleRotationObject2D::OnDisable() {
    _isActive = false;
    _isRotation = false;
    // Killed, not paused, so the next showing builds a new spin from 0 degrees.
    KillTween(_rotationTween);
}

void SimpleRotationObject2D::Build() {
    Transform* t = GetTransform();
    // Matches the tween's starting angle of 0, so the spin begins without a jump. The restart
    // after each turn does not show either, because 360 degrees looks the same as 0.
    t->LocalRotation(Quaternion::Identity());
    // A value tween rather than a rotation: rotations take the shortest way, a spin must go all round.
    _rotationTween = Tween::FloatTween(
                         t, [](Object*) { return 0.0f; },
                         [](Object* o, float z) {
                             // Writes all three angles, so any tilt in x or y set elsewhere is
                             // lost while the spin runs.
                             static_cast<Transform*>(o)->LocalEulerAngles({0, 0, z});
                         },
                         360.0f, _rotationTime)
                         .SetEase(Ease::Linear)
                         .SetLoops(-1, LoopType::Restart)
                         .Pause();
}

void SimpleRotationObject2D::Play() {
    if (!_isActive || _isRotation) return;
    _isRotation = true;
    _rotationTween.Play();
}

} // namespace Orvane
