/*
 * Paints three ad scenes from geometric shapes and hands them out as raw pixels or as a shared
 * texture. Both ways go through Paint, which wraps the index, lets one scene function draw from
 * back to front and then cuts the corners with a mask. Scene holds weak references, so a texture
 * lives as long as somebody owns it and is painted again after that; ScenePixels paints afresh on
 * each call.
 */
#include "services/HouseAdArt.h"

#include <array>
#include <cmath>

#include "ui/ShapePainter.h"

namespace Orvane::HouseAdArt {

namespace {
// Float copies of the size, so that halving gives the exact centre, (240, 212).
constexpr float W = kWidth, H = kHeight;
Color Hex(uint32_t rgb, float a = 1) {
    Color c = Color::Hex(rgb);
    c.a = a;
    return c;
}

// A night lake: a moon over dark hills, a boat with a lantern, glowfish under the water.
void LanternLake(ShapePainter& p) {
    // The sky covers the whole canvas and so has to come first; the order of the calls is the
    // depth order.
    p.Gradient(Sdf::RoundBox({W / 2, H / 2}, {W / 2, H / 2}, 0), Hex(0x0B1E3F), Hex(0x3A2C6B));
    // Remainders scatter the stars without random numbers, so the picture is the same each time.
    // For i = 5, x is 23 + 168.5 = 191.5, y is 18 + 185 % 110 = 93 and the radius is 1.6 + 2 * 0.7
    // = 3.
    for (int i = 0; i < 14; ++i)
        p.Paint(Sdf::Circle({23.0f + i * 33.7f, 18.0f + (i * 37) % 110}, 1.6f + (i % 3) * 0.7f), Hex(0xFFF4C2, 0.9f));
    p.Glow(Sdf::Circle({360, 80}, 40), Hex(0xFFE9A8, 0.35f), 40);
    // Taking away a smaller circle, shifted right and up, leaves a crescent.
    p.Paint(Sdf::Circle({360, 80}, 40).Minus(Sdf::Circle({378, 70}, 34)), Hex(0xFFE9A8));
    p.Paint(Sdf::Ellipse({90, 250}, {170, 80}), Hex(0x1D2F55));
    p.Paint(Sdf::Ellipse({380, 260}, {200, 70}), Hex(0x233763));
    p.Gradient(Sdf::RoundBox({W / 2, 340}, {W / 2, 90}, 0), Hex(0x15406B), Hex(0x0B2442));
    // Ripples 50 long and 110 apart, alternating between y = 280 and y = 294.
    for (int i = 0; i < 4; ++i) p.Paint(Sdf::Segment({40.0f + i * 110, 280.0f + i % 2 * 14}, {90.0f + i * 110, 280.0f + i % 2 * 14}, 2), Hex(0x8EC5FF, 0.35f));
    // The boat, its lantern and the light on the water.
    p.Glow(Sdf::Circle({236, 196}, 12), Hex(0xFFD166, 0.5f), 60);
    p.Paint(Sdf::Triangle({160, 240}, {310, 240}, {285, 268}).Minus(Sdf::Circle({150, 250}, 1)), Hex(0x8A4A17));
    // Shares the slanted edge from (160, 240) to (285, 268) with the triangle above; together they
    // form a hull 150 wide at the top and 100 at the bottom.
    p.Paint(Sdf::Triangle({160, 240}, {185, 268}, {285, 268}), Hex(0x8A4A17));
    p.Paint(Sdf::Segment({236, 240}, {236, 206}, 2.5f), Hex(0x4A2A10));
    p.Paint(Sdf::RoundBox({236, 196}, {9, 12}, 4), Hex(0xFFD166));
    // Glowfish.
    const std::array<Vector2, 4> fish{{{110, 330}, {300, 360}, {390, 315}, {200, 392}}};
    for (size_t i = 0; i < fish.size(); ++i) {
        Vector2 f = fish[i];
        // Even fish face right and odd ones left. The first, at x = 110, has its eye at 119 and
        // its tail from 96 back to 80.
        float dir = i % 2 ? -1.0f : 1.0f;
        p.Glow(Sdf::Ellipse(f, {18, 9}), Hex(0x7CF5D8, 0.45f), 22);
        p.Paint(Sdf::Ellipse(f, {18, 9}), Hex(0xB8FFF0));
        p.Paint(Sdf::Triangle({f.x - dir * 14, f.y}, {f.x - dir * 30, f.y - 10}, {f.x - dir * 30, f.y + 10}), Hex(0xB8FFF0));
        p.Paint(Sdf::Circle({f.x + dir * 9, f.y - 2}, 2.2f), Hex(0x0B2442));
    }
}

// A tiny island by day: the sea, a palm and a cottage, a letter flying in on its own wings.
void PebblePost(ShapePainter& p) {
    p.Gradient(Sdf::RoundBox({W / 2, H / 2}, {W / 2, H / 2}, 0), Hex(0x7FD3F7), Hex(0xD8F3FF));
    p.Glow(Sdf::Circle({80, 70}, 34), Hex(0xFFF3B0, 0.5f), 36);
    p.Paint(Sdf::Circle({80, 70}, 34), Hex(0xFFE066));
    p.Paint(Sdf::Ellipse({330, 80}, {60, 18}), Hex(0xFFFFFF, 0.9f));
    p.Paint(Sdf::Ellipse({370, 68}, {40, 20}), Hex(0xFFFFFF, 0.9f));
    p.Gradient(Sdf::RoundBox({W / 2, 330}, {W / 2, 100}, 0), Hex(0x2BB3C0), Hex(0x137C99));
    for (int i = 0; i < 6; ++i)
        p.Paint(Sdf::Segment({20.0f + i * 80, 300.0f + (i % 3) * 34}, {56.0f + i * 80, 300.0f + (i % 3) * 34}, 2.5f), Hex(0xFFFFFF, 0.5f));
    p.Paint(Sdf::Ellipse({250, 300}, {170, 44}), Hex(0xF2D49B));
    p.Paint(Sdf::Ellipse({250, 290}, {150, 30}), Hex(0x7CC76B));
    // The cottage.
    p.Paint(Sdf::RoundBox({300, 250}, {40, 30}, 3), Hex(0xFFF6E8));
    p.Paint(Sdf::Triangle({252, 224}, {348, 224}, {300, 184}), Hex(0xD64541));
    p.Paint(Sdf::RoundBox({300, 262}, {10, 18}, 2), Hex(0x8A4A17));
    // The palm.
    p.Paint(Sdf::Segment({160, 286}, {176, 180}, 6), Hex(0x9C6B3C));
    // Five fronds fan out from the top of the trunk, left to right; negative angles point up
    // because y grows downward, and the added 14 makes the tips droop. An angle of -1.2 ends near
    // (197, 166).
    for (float a : {-2.6f, -1.9f, -1.2f, -0.5f, 0.2f})
        p.Paint(Sdf::Segment({176, 180}, {176 + std::cos(a) * 58, 180 + std::sin(a) * 30 + 14}, 9), Hex(0x2E9E55));
    // The flying letter.
    Vector2 c{370, 170};
    // The letter's parts are all placed relative to c, so changing c moves it as a whole. The
    // wings come first so that the envelope covers their roots.
    p.Paint(Sdf::Triangle({c.x - 8, c.y - 8}, {c.x - 52, c.y - 40}, {c.x - 30, c.y + 4}), Hex(0xFFFFFF, 0.95f));
    p.Paint(Sdf::Triangle({c.x + 8, c.y - 8}, {c.x + 52, c.y - 40}, {c.x + 30, c.y + 4}), Hex(0xFFFFFF, 0.95f));
    p.Paint(Sdf::RoundBox(c, {36, 24}, 4), Hex(0xFFFBF0));
    p.Paint(Sdf::Segment({c.x - 34, c.y - 22}, {c.x, c.y + 4}, 2), Hex(0xC9BFB4));
    p.Paint(Sdf::Segment({c.x + 34, c.y - 22}, {c.x, c.y + 4}, 2), Hex(0xC9BFB4));
    p.Paint(Sdf::Circle({c.x, c.y + 4}, 6), Hex(0xD64541));
}

// Snowy hills at sunset, pines, and a cocoa-brown kart drifting with a spray of snow.
void CocoaKart(ShapePainter& p) {
    p.Gradient(Sdf::RoundBox({W / 2, H / 2}, {W / 2, H / 2}, 0), Hex(0xFF9A6B), Hex(0xFFE2C2));
    p.Paint(Sdf::Circle({240, 170}, 56), Hex(0xFFF1D6, 0.8f));
    p.Paint(Sdf::Ellipse({100, 270}, {200, 90}), Hex(0xE8EEF8));
    p.Paint(Sdf::Ellipse({400, 290}, {220, 100}), Hex(0xF4F7FC));
    for (int i = 0; i < 5; ++i) {
        // The remainders keep the pines out of a straight row: i = 3 gives x = 40 + 300 + 20 = 360
        // and y = 230. y is the foot of the crown, where the trunk begins.
        float x = 40.0f + i * 100 + (i % 2) * 20, y = 230.0f + (i % 3) * 16;
        p.Paint(Sdf::Triangle({x, y - 70}, {x - 26, y}, {x + 26, y}), Hex(0x2F6B4F));
        // The snow cap follows the crown's slope: 32 of 70 units down, the half width is 26 * 32 /
        // 70, about 12.
        p.Paint(Sdf::Triangle({x, y - 70}, {x - 12, y - 38}, {x + 12, y - 38}), Hex(0xFFFFFF));
        p.Paint(Sdf::RoundBox({x, y + 6}, {5, 8}, 1), Hex(0x6B3E1F));
    }
    p.Gradient(Sdf::RoundBox({W / 2, 370}, {W / 2, 60}, 0), Hex(0xFFFFFF), Hex(0xDDE6F3));
    p.Paint(Sdf::Segment({20, 372}, {460, 352}, 3), Hex(0xB8C6DB));
    // The kart, its driver and the snow it throws up.
    for (int i = 0; i < 9; ++i)
        p.Paint(Sdf::Circle({130.0f - i * 11, 352.0f - (i % 3) * 12 - i * 2}, 9.0f - i * 0.7f), Hex(0xFFFFFF, 0.9f));
    p.Paint(Sdf::RoundBox({230, 330}, {78, 26}, 14), Hex(0x7B4A2A));
    p.Paint(Sdf::RoundBox({240, 312}, {50, 12}, 6), Hex(0xF6E7D0));
    p.Paint(Sdf::Circle({246, 282}, 20), Hex(0xFFDBAC));
    p.Paint(Sdf::Ellipse({246, 268}, {22, 12}), Hex(0xE85D75));
    p.Paint(Sdf::Circle({246, 254}, 7), Hex(0xFFFFFF));
    for (float x : {178.0f, 286.0f}) {
        p.Paint(Sdf::Circle({x, 356}, 17), Hex(0x2B1D14));
        p.Paint(Sdf::Circle({x, 356}, 7), Hex(0xC9BFB4));
    }
}

std::vector<uint8_t> Paint(int index) {
    ShapePainter p(kWidth, kHeight);
    // The remainder of a negative number is negative in C++, hence the second step: -1 gives -1,
    // then 2, then 2. An index of 4 gives 1.
    switch (((index % kCount) + kCount) % kCount) {
    case 0: LanternLake(p); break;
    case 1: PebblePost(p); break;
    default: CocoaKart(p); break;
    }
    // Rounded corners: what lies outside is cleared.
    ShapePainter mask(kWidth, kHeight);
    mask.Paint(Sdf::RoundBox({W / 2, H / 2}, {W / 2, H / 2}, 28), Color::White());
    SpriteAtlas::Image img = p.Picture("scene");
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Four bytes a pixel, row by row, alpha last: x = 2, y = 1 is byte (480 + 2) * 4 + 3 =
            // 1931.
            uint8_t& a = img.rgba[(static_cast<size_t>(y) * kWidth + x) * 4 + 3];
            a = static_cast<uint8_t>(a * mask.At(x, y).a);
        }
    // Without the move a member of a local object would be copied on return.
    return std::move(img.rgba);
}
} // namespace

std::vector<uint8_t> ScenePixels(int index) { return Paint(index); }

std::shared_ptr<Texture> Scene(int index) {
    static std::array<std::weak_ptr<Texture>, kCount> cached;
    // Wrapped as in Paint, so -1 and 2 share one slot and one picture.
    auto& slot = cached[static_cast<size_t>(((index % kCount) + kCount) % kCount)];
    if (auto t = slot.lock()) return t;
    auto t = Texture::Create(kWidth, kHeight, Paint(index));
    slot = t;
    return t;
}

} // namespace Orvane::HouseAdArt
