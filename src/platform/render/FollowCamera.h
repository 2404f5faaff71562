#pragma once
// Keeps its object (a camera) at an offset from a target transform, easing towards it so the view
// does not jerk with every step, and optionally looking at the target.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace Orvane {

class FollowCamera : public Component {
public:
    Transform* Target() const { return _target.Get(); }
    // Also jumps to the new target's framing at once.
    void Target(Transform* target);
    Vector3 Offset() const { return _offset; }  // from the target, in world space
    void Offset(Vector3 o) { _offset = o; }
    Vector3 LookOffset() const { return _lookOffset; }  // the point looked at, relative to the target
    void LookOffset(Vector3 o) { _lookOffset = o; }
    // Seconds to cover about two thirds of the remaining distance; 0 follows rigidly.
    float SmoothTime() const { return _smoothTime; }
    void SmoothTime(float s) { _smoothTime = s < 0 ? 0 : s; }
    bool LookAtTarget() const { return _lookAt; }
    void LookAtTarget(bool on) { _lookAt = on; }
    // Follow only along these world axes (1 = follow, 0 = hold); e.g. (0, 0, 1) tracks a runner forward.
    Vector3 FollowAxes() const { return _axes; }
    void FollowAxes(Vector3 a) { _axes = a; }

    // Puts the camera on its framing now, without easing.
    void Snap();
    void LateUpdate() override;

private:
    Vector3 Desired() const;
    Ref<Transform> _target;
    Vector3 _offset{0, 6, -8};
    Vector3 _lookOffset{0, 1, 4};
    Vector3 _axes{1, 1, 1};
    float _smoothTime = 0.25f;
    bool _lookAt = true;
    Vector3 _anchor;  // where held axes stay: the framing when the target was taken
    bool _anchored = false;
};

} // namespace Orvane
