/*
 * Answers each IScreen query straight from the static Screen and keeps no copy, so a later call
 * sees Screen's current values.
 */
#include "ui/DeviceScreen.h"

#include "platform/input/Screen.h"

namespace Orvane {

int DeviceScreen::Width() const { return Screen::Width(); }
int DeviceScreen::Height() const { return Screen::Height(); }
float DeviceScreen::Dpi() const { return Screen::Dpi(); }
Rect DeviceScreen::SafeArea() const { return Screen::SafeArea(); }
Event<int, int>& DeviceScreen::Resized() { return Screen::Resized(); }

} // namespace Orvane
