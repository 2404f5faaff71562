#pragma once
// Outline highlight of a body or a head: on/off and one of the scene's three colour slots, passed on
// to the meshes below the object.
#include <vector>

#include "core/CommonBehaviour.h"

namespace Orvane {

class MeshRenderer;

class Outline : public CommonBehaviour {
public:
    bool IsOn() const { return _on; }
    void IsOn(bool on);
    int ColorSlot() const { return _slot; }
    void ColorSlot(int slot);
    // The meshes that draw the outline (found below the object when none were given).
    std::vector<Ref<MeshRenderer>> Targets;

private:
    void Apply();
    bool _on = false;
    int _slot = 0;
};

} // namespace Orvane
