/*
 * Chains one move after another: StartMove launches a tween, and its completion calls MoveDone,
 * which starts the next while the object is active. _isMoving keeps a second move from starting
 * beside the first. Disabling kills the tween and clears both flags, so the next OnEnable can
 * start again.
 */
#include "ui/motion/RandomMoveObject.h"

#include "platform/time/Random.h"
#include "ui/motion/MotionUtility.h"

namespace Orvane {

void RandomMoveObject::Awake() {
    Vector3 p = GetTransform()->LocalPosition();
    // The rectangle is fixed once, so the wandering does not drift. A start at (100, 50) with
    // distances (40, 20) gives x from 80 to 120 and y from 40 to 60.
    _bound =
        Rect(p.x - _moveDistance.x * 0.5f, p.y - _moveDistance.y * 0.5f, _moveDistance.x, _moveDistance.y);
}

void RandomMoveObject::OnEnable() {
    _isActive = true;
    StartMove();
}

void RandomMoveObject::OnDisable() {
    _isActive = false;
    _isMoving = false;
    if (_moveTween.IsActive()) _moveTween.Kill();
}

Vector3 RandomMoveObject::RandomPoint() const {
    return {Random::Range(_bound.XMin(), _bound.XMax()), Random::Range(_bound.YMin(), _bound.YMax()), 0};
}

void RandomMoveObject::SplineStep(float t) {
    // Blending the two blends gives a quadratic Bezier curve. At t = 0.5 the weights are 0.25, 0.5
    // and 0.25, so the middle point bends the path without being passed through. The unclamped
    // form lets an ease that overshoots carry the object past the end.
    Vector3 a = Vector3::LerpUnclamped(_splinePos[0], _splinePos[1], t);
    Vector3 b = Vector3::LerpUnclamped(_splinePos[1], _splinePos[2], t);
    GetTransform()->LocalPosition(Vector3::LerpUnclamped(a, b, t));
}

void RandomMoveObject::StartMove() {
    if (!_isActive || _isMoving) return;
    _isMoving = true;
    float d = Random::Range(_minMoveTime, _maxMoveTime);
    Ease ease = MotionUtility::PickEase(_AniTweenType);
    if (!_isSpline) {
        _movePos = RandomPoint();
        _moveTween =
            Tween::LocalMove(GetTransform(), _movePos, d).SetEase(ease).OnComplete([this] { MoveDone(); });
        return;
    }
    _splinePos[0] = GetTransform()->LocalPosition();
    _splinePos[1] = RandomPoint();
    _splinePos[2] = RandomPoint();
    // The curve covers two legs and gets twice the time: d = 2.5 makes it last 5.
    _moveTween = Tween::Value(0.0f, 1.0f, 2 * d, [this](float t) { SplineStep(t); })
                     .SetEase(ease)
                     .SetTarget(GetTransform())
                     .OnComplete([this] { MoveDone(); });
}

void RandomMoveObject::MoveDone() {
    // Must be cleared first, because StartMove returns at once while it is set.
    _isMoving = false;
    if (_isActive) StartMove();
}

} // namespace Orvane
