/*
 * Holds one set of screen values for the whole process, which the backend writes and the game
 * reads. Unlike the input state it does not belong to an engine, so it stays until it is set again
 * or Reset. Reset touches neither the listeners nor the surface, and raises no event.
 */
#include "platform/input/Screen.h"

#include <cstdio>

namespace Orvane {

namespace {
struct ScreenState {
    int width = 540, height = 960;
    float dpi = 96;
    float left = 0, top = 0, right = 0, bottom = 0;
    Event<int, int> resized;
};
ScreenState& S() {
    static ScreenState s;
    return s;
}
} // namespace

int Screen::Width() { return S().width; }
int Screen::Height() { return S().height; }
float Screen::Dpi() { return S().dpi; }

Rect Screen::SafeArea() {
    const auto& s = S();
    float w = std::max(0.0f, s.width - s.left - s.right);
    float h = std::max(0.0f, s.height - s.top - s.bottom);
    // The origin is at the bottom, so the bottom inset is the y: 540x960 with insets 0,40,0,20
    // gives a rect at (0,20) of 540x900.
    return Rect(s.left, s.bottom, w, h);
}

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    bool changed = width != S().width || height != S().height;
    S().width = width;
    S().height = height;
    // Raised after both values are stored, so a listener that reads Width or Height gets the new
    // size.
    if (changed) S().resized.Invoke(width, height);
}

void Screen::SetDpi(float dpi) {
    if (dpi > 0) S().dpi = dpi;
}

void Screen::SetSafeAreaInsets(float left, float top, float right, float bottom) {
    auto& s = S();
    s.left = std::max(0.0f, left);
    s.top = std::max(0.0f, top);
    s.right = std::max(0.0f, right);
    s.bottom = std::max(0.0f, bottom);
}

bool Screen::SetSafeAreaFromString(const std::string& insets) {
    float l, t, r, b;
    char tail;
    // The extra %c catches trailing text: "0,40,0,20" reads 4 items, "0,40,0,20x" reads 5 and is
    // refused.
    if (std::sscanf(insets.c_str(), "%f,%f,%f,%f%c", &l, &t, &r, &b, &tail) != 4) return false;
    if (l < 0 || t < 0 || r < 0 || b < 0) return false;
    SetSafeAreaInsets(l, t, r, b);
    return true;
}

void Screen::Reset() {
    auto& s = S();
    s.width = 540;
    s.height = 960;
    s.dpi = 96;
    s.left = s.top = s.right = s.bottom = 0;
}

Event<int, int>& Screen::Resized() { return S().resized; }

namespace {
// Not owned: whoever sets it must keep it alive while it is set.
Screen::Surface* g_surface = nullptr;
} // namespace
void Screen::SetSurface(Surface* surface) { g_surface = surface; }
Screen::Surface* Screen::CurrentSurface() { return g_surface; }

} // namespace Orvane
