/*
 * Converts a distance in centimetres to pixels and hands it to the first event system found, which
 * is then kept for later calls.
 */
#include "ui/controls/DragThreshold.h"

#include "core/GameContext.h"
#include "core/IScreen.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Screen.h"
#include "platform/ui/EventSystem.h"

namespace Orvane {

int DragThreshold::PixelsFor(float cm, float dpi) {
    // 0.5 cm at 160 dpi is 80 / 2.54 = 31.49, cut to 31 pixels.
    return static_cast<int>(cm * dpi / inchToCm);
}

void DragThreshold::Apply() {
    EventSystem* es = _eventSystem.Get();
    if (!es) es = GetGameObject()->GetComponent<EventSystem>();
    if (!es) es = EventSystem::Current();
    if (!es) return;
    _eventSystem = es;
    es->PixelDragThreshold(PixelsFor(dragThresholdCM, GameContext::Current().Screen().Dpi()));
}

} // namespace Orvane
