#pragma once
// The screen of the device the game runs on (window, offscreen frame, browser canvas or the headless
// default), as the render backend reports it.
#include "core/IScreen.h"

namespace Orvane {

class DeviceScreen : public IScreen {
public:
    int Width() const override;
    int Height() const override;
    float Dpi() const override;
    Rect SafeArea() const override;
    Event<int, int>& Resized() override;
};

} // namespace Orvane
