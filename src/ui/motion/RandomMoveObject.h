#pragma once
// Wanders an object to random points of a rectangle around where it started, in straight moves or
// along curves, for as long as it is shown. Configure it on an inactive object, then show it.
#include <array>
#include <vector>

#include "core/CommonBehaviour.h"
#include "platform/tween/Tween.h"

namespace Orvane {

class RandomMoveObject : public CommonBehaviour {
public:
    float _minMoveTime = 2;
    float _maxMoveTime = 3;
    // Width and height of the wander rectangle.
    Vector2 _moveDistance;
    std::vector<Ease> _AniTweenType;
    bool _isSpline = false;

    bool IsMoving() const { return _isMoving; }
    Rect Bound() const { return _bound; }
    // The running move (for tests and tools).
    Tweener MoveTween() const { return _moveTween; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    void StartMove();
    void MoveDone();
    Vector3 RandomPoint() const;
    void SplineStep(float t);

    bool _isActive = false;
    bool _isMoving = false;
    Rect _bound;
    Tweener _moveTween;
    Vector3 _movePos;
    std::array<Vector3, 3> _splinePos{};
};

} // namespace Orvane
