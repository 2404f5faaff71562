#pragma once
// The game's ember mark: three glowing diamonds over a coal. One description for the logo scene and
// for the icon tool, so the desktop icon is always the mark the game shows at start.
#include <cstdint>

namespace Orvane::EmberMark {

constexpr uint32_t kNight = 0x1B1020;  // the logo's backdrop
constexpr uint32_t kEmber = 0xF08A24;
constexpr uint32_t kGlow = 0xFFD166;
constexpr uint32_t kCoal = 0xC0392B;

// A rectangle centred at (x, y) in a square box of kBox units, y pointing up, turned by `angle`
// degrees; painted in order.
struct Shape {
    float width, height, x, y, angle;
    uint32_t rgb;
};

constexpr float kBox = 420;
constexpr Shape kShapes[] = {
    {320, 56, 0, -150, 0, kCoal},
    {230, 230, 0, 0, 45, kCoal},
    {170, 170, -6, 14, 45, kEmber},
    {96, 96, 4, 40, 45, kGlow},
};

} // namespace Orvane::EmberMark
