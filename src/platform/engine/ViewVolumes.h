#pragma once
// What the cameras see this frame, for work that only matters on screen (posing a crowd figure).
#include "platform/engine/Math.h"

namespace Orvane {

class IViewVolumes {
public:
    virtual ~IViewVolumes() = default;
    // Once a frame, before the tests.
    virtual void Prepare() = 0;
    // Whether a sphere on this layer may be inside any camera's view.
    virtual bool Sees(Vector3 center, float radius, int layer) const = 0;
};

} // namespace Orvane
