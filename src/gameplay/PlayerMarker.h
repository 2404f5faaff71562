#pragma once
// What tells the player's runner from the crowd at a glance: a bright ring on the ground round its
// feet and a gem bobbing over its head, both drawn unlit so that they read in any light.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Orvane {

class GameObject;
class Transform;

class PlayerMarker : public Component {
public:
    // Puts the marker on a player's character (once; a second call finds the first marker).
    static PlayerMarker* Attach(GameObject* character);
    Transform* Ring() const { return _ring.Get(); }
    Transform* Gem() const { return _gem.Get(); }
    void Update() override;

private:
    Ref<Transform> _ring, _gem;
};

} // namespace Orvane
