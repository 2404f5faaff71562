/*
 * Paints small white marks, each described by a function that gives a pixel's signed distance to
 * the mark's edge. Paint samples it over the whole grid and turns distance into alpha. The shapes
 * combine by arithmetic: min joins two, max with a negated one cuts it out, and subtracting a
 * number grows the outline by that many pixels.
 */
#include "popups/StoreIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/render/Texture.h"

namespace Orvane::StoreIcons {

namespace {
constexpr int kSize = 96;

// Distance from a point to a segment.
float Segment(float px, float py, float ax, float ay, float bx, float by) {
    float dx = bx - ax, dy = by - ay;
    // Clamping t to the two ends gives strokes round caps; the ends must differ, or this divides 0
    // by 0.
    float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    float ex = px - (ax + t * dx), ey = py - (ay + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}
float Box(float px, float py, float cx, float cy, float hw, float hh) {
    float dx = std::fabs(px - cx) - hw, dy = std::fabs(py - cy) - hh;
    float ox = std::max(dx, 0.0f), oy = std::max(dy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(dx, dy), 0.0f);
}
// A triangle's signed distance (negative inside), by its three edges.
float Triangle(float px, float py, float ax, float ay, float bx, float by, float cx, float cy) {
    auto edge = [](float x, float y, float x0, float y0, float x1, float y1) {
        float nx = y1 - y0, ny = x0 - x1, len = std::sqrt(nx * nx + ny * ny);
        return ((x - x0) * nx + (y - y0) * ny) / len;
    };
    float mx = (ax + bx + cx) / 3, my = (ay + by + cy) / 3;
    // The centroid lies inside, so its side of the first edge fixes the sign for either winding
    // order.
    float sign = edge(mx, my, ax, ay, bx, by) < 0 ? 1.0f : -1.0f;
    return std::max({sign * edge(px, py, ax, ay, bx, by), sign * edge(px, py, bx, by, cx, cy),
                     sign * edge(px, py, cx, cy, ax, ay)});
}

// `shape` answers a signed distance in pixels (negative inside), on a grid with y down.
SpriteRef Paint(const std::function<float(float, float)>& shape) {
    std::vector<uint8_t> px(static_cast<size_t>(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float d = shape(x + 0.5f, y + 0.5f);
            // The edge is one pixel soft: d = -0.5 is opaque, d = 0 gives alpha 128, d = 0.5 is
            // clear.
            float a = std::clamp(0.5f - d, 0.0f, 1.0f);
            uint8_t* p = &px[(static_cast<size_t>(y) * kSize + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(a * 255 + 0.5f);
        }
    return Sprite::FromTexture(Texture::Create(kSize, kSize, std::move(px)));
}
} // namespace

SpriteRef Lock() {
    return Paint([](float x, float y) {
        float body = Box(x, y, 48, 64, 28, 22) - 4;
        // The shackle: a thick arch above the body.
        float arch = std::fabs(std::sqrt((x - 48) * (x - 48) + (y - 38) * (y - 38)) - 17) - 6;
        // Below the arch's centre it runs on as two legs, at 48 - 17 = 31 and 48 + 17 = 65, ending
        // at y = 46 behind the body.
        if (y > 38) arch = std::min(std::fabs(x - 31), std::fabs(x - 65)) - 6;
        if (y > 46) arch = 1e9f;
        float keyhole = std::min(std::sqrt((x - 48) * (x - 48) + (y - 60) * (y - 60)) - 6, Box(x, y, 48, 70, 3, 9));
        return std::max(std::min(body, arch), -keyhole);
    });
}

SpriteRef Play() {
    return Paint([](float x, float y) { return Triangle(x, y, 30, 18, 30, 78, 80, 48) - 3; });
}

SpriteRef Check() {
    return Paint([](float x, float y) {
        return std::min(Segment(x, y, 18, 50, 40, 72), Segment(x, y, 40, 72, 80, 26)) - 9;
    });
}

SpriteRef Arrow(bool right) {
    // The left arrow mirrors the right one about x = 48: 96 - 66 = 30 and 96 - 34 = 62.
    float tip = right ? 66 : 30, tail = right ? 34 : 62;
    return Paint([tip, tail](float x, float y) {
        return std::min(Segment(x, y, tail, 16, tip, 48), Segment(x, y, tip, 48, tail, 80)) - 10;
    });
}

SpriteRef Dot() {
    return Paint([](float x, float y) { return std::sqrt((x - 48) * (x - 48) + (y - 48) * (y - 48)) - 40; });
}

} // namespace Orvane::StoreIcons
