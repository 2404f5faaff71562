#include "gameplay/FollowCamera.h"

#include <cmath>

#include "platform/time/Time.h"

namespace Orvane {

void FollowCamera::LateUpdate() {
    Transform* target = _follow.Get();
    if (!target) return;
    Transform* t = GetTransform();
    // Only the target's position is followed: its turns (a goal cheer, a fall) must not swing the view.
    Vector3 want = target->Position() + Offset;
    if (_snap) {
        t->Position(want);
        _snap = false;
    } else {
        float k = 1 - std::exp(-Damping * Time::DeltaTime());
        t->Position(Vector3::LerpUnclamped(t->Position(), want, k));
    }
    Vector3 look = t->Position() - Offset + LookAhead;
    t->LookAt(look);
}

} // namespace Orvane
