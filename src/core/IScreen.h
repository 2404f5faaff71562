#pragma once
// What the game reads of the screen it draws on: size in pixels, dots per inch, the safe area (pixels,
// origin bottom-left, the space of touches and the interface pass) and when the size changes.
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"

namespace Orvane {

class IScreen {
public:
    virtual ~IScreen() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual float Dpi() const = 0;
    virtual Rect SafeArea() const = 0;
    // Raised with the new width and height after a resize.
    virtual Event<int, int>& Resized() = 0;

    Vector2 Size() const { return {static_cast<float>(Width()), static_cast<float>(Height())}; }
};

} // namespace Orvane
