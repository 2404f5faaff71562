#pragma once
// Camera rig that stays behind and above the followed character, looking down the field.
#include "core/CommonBehaviour.h"

namespace Orvane {

class FollowCamera : public CommonBehaviour {
public:
    Transform* Follow() const { return _follow.Get(); }
    void Follow(Transform* target) { _follow = target; _snap = true; }
    // Position relative to the target, and the point ahead of the target to look at.
    Vector3 Offset{0, 8, -10};
    Vector3 LookAhead{0, 2.5f, 6};
    float Damping = 6;  // how fast the rig catches up, per second

    void LateUpdate() override;

private:
    Ref<Transform> _follow;
    bool _snap = true;
};

} // namespace Orvane
