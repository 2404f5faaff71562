#pragma once
// The screen the game draws on: size in pixels, dots per inch and the safe area.
//
// The render backend sets the size when the window or offscreen frame is made or resized; headless
// runs keep the default portrait 540x960. The safe area is the part of the screen not covered by a
// notch or rounded corners; `--safe-area l,t,r,b` (insets in pixels) simulates one.
#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/Math.h"

namespace Orvane {

class Screen {
public:
    static int Width();
    static int Height();
    static float Dpi();
    // Pixels, origin bottom-left (the same space as touches and the interface pass).
    static Rect SafeArea();

    // Backend side.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    // Insets from the left, top, right and bottom edges in pixels.
    static void SetSafeAreaInsets(float left, float top, float right, float bottom);
    // Parses "l,t,r,b"; false (and no change) on a malformed value.
    static bool SetSafeAreaFromString(const std::string& insets);
    // Back to 540x960, 96 dpi, no insets.
    static void Reset();

    // Raised with the new width and height after a resize.
    static Event<int, int>& Resized();

    // What owns the drawing surface (the render system) hears the window's size and full-screen
    // requests through this, so the input backend that sees the window events needs no renderer.
    class Surface {
    public:
        virtual ~Surface() = default;
        virtual void OnResize(int width, int height) = 0;
        virtual void ToggleFullscreen() = 0;
    };
    static void SetSurface(Surface* surface);
    static Surface* CurrentSurface();
};

} // namespace Orvane
