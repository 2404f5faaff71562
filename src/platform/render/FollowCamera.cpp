#include "platform/render/FollowCamera.h"

#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/time/Time.h"

namespace Orvane {

void FollowCamera::Target(Transform* target) {
    _target = target;
    _anchored = false;
    if (target) Snap();
}

Vector3 FollowCamera::Desired() const {
    Transform* t = _target.Get();
    Vector3 want = t->Position() + _offset;
    Vector3 here = _anchored ? _anchor : want;
    return {_axes.x != 0 ? want.x : here.x, _axes.y != 0 ? want.y : here.y, _axes.z != 0 ? want.z : here.z};
}

void FollowCamera::Snap() {
    Transform* t = _target.Get();
    if (!t) return;
    // Held axes keep the framing of the moment the camera took the target.
    if (!_anchored) {
        _anchor = t->Position() + _offset;
        _anchored = true;
    }
    GetTransform()->Position(Desired());
    if (_lookAt) GetTransform()->LookAt(t->Position() + _lookOffset);
}

void FollowCamera::LateUpdate() {
    Transform* t = _target.Get();
    if (!t) return;
    if (!_anchored) Snap();
    Vector3 desired = Desired();
    float dt = Time::DeltaTime();
    Vector3 pos = GetTransform()->Position();
    // Frame-rate independent easing: the same path at 30 or 60 frames a second.
    float k = _smoothTime <= 0 ? 1.0f : 1.0f - std::exp(-dt / _smoothTime);
    GetTransform()->Position(Vector3::LerpUnclamped(pos, desired, k));
    if (_lookAt) GetTransform()->LookAt(t->Position() + _lookOffset);
}

} // namespace Orvane
