#pragma once
// Sets the event system's drag threshold from a physical distance, so that a drag starts after the
// same finger travel on every screen density.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Orvane {

class EventSystem;

class DragThreshold : public Component {
public:
    static constexpr float inchToCm = 2.54f;

    // The event system to set; the one on this object, or the current one, when unset.
    Ref<EventSystem> _eventSystem;
    float dragThresholdCM = 0.5f;

    void Awake() override { Apply(); }
    // Applies the threshold now (after changing the fields or the screen).
    void Apply();
    // The threshold in pixels for `cm` on a screen of `dpi`.
    static int PixelsFor(float cm, float dpi);
};

} // namespace Orvane
