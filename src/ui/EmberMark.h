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

// The logo as the logo scene lays it out on the reference screen (1080 units wide), y up from the
// screen's centre: the mark's box, then the word mark and the tag line under it. The browser page
// draws the same logo while the game downloads.
constexpr float kMarkY = 200;
struct Line {
    const char* text;
    float size, y, height;  // font size, the centre of its box, the box's height
    uint32_t rgb;
    float alpha;
};
constexpr Line kWord{"EMBERTIDE", 120, -200, 140, kGlow, 1};
constexpr Line kTag{"a game by the Embertide team", 40, -305, 70, 0xFFFFFF, 0.7f};

} // namespace Orvane::EmberMark
