/*
 * Rasterises shapes given as signed distance functions into straight-alpha pixels. The Sdf
 * factories pair a distance closure with a bounding box; Cover walks the pixels of that box and
 * hands each one's distance to Paint, Gradient or Glow, which turn it into coverage and blend
 * through Over. Every call draws on top of the earlier ones, so call order is layer order, and
 * Picture converts the result to bytes. Coordinates are pixels with y growing downwards.
 */
#include "ui/ShapePainter.h"

#include <algorithm>
#include <cmath>

namespace Orvane {

namespace {
float Len(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
Rect Around(Vector2 c, Vector2 half) { return Rect(c.x - half.x, c.y - half.y, 2 * half.x, 2 * half.y); }
// Eases from 0 at e0 to 1 at e1 with flat ends; e0 and e1 must differ, as their difference is the
// divisor.
float Smooth(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
} // namespace

Sdf Sdf::Circle(Vector2 c, float r) {
    return {[c, r](Vector2 p) { return Len(p - c) - r; }, Around(c, {r, r})};
}

Sdf Sdf::Ellipse(Vector2 c, Vector2 radii) {
    // Distance in the circle the ellipse is stretched from, scaled back by the smaller radius: close
    // enough near the edge, which is all the smoothing reads.
    const float k = std::min(radii.x, radii.y);
    return {[c, radii, k](Vector2 p) {
                Vector2 q{(p.x - c.x) / radii.x, (p.y - c.y) / radii.y};
                return (Len(q) - 1) * k;
            },
            Around(c, radii)};
}

Sdf Sdf::RoundBox(Vector2 c, Vector2 half, float r) {
    // A radius beyond the shorter half side would turn the box inside out, so it is capped there.
    r = std::min({r, half.x, half.y});
    return {[c, half, r](Vector2 p) {
                // Symmetry folds the point into one corner, with q measured from that corner's arc
                // centre. For half size 10 and radius 4, a point 12 to the right of the centre has
                // q = (6, -6) and distance 6 - 4 = 2.
                Vector2 q{std::fabs(p.x - c.x) - half.x + r, std::fabs(p.y - c.y) - half.y + r};
                Vector2 out{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
                return Len(out) + std::min(std::max(q.x, q.y), 0.0f) - r;
            },
            Around(c, half)};
}

Sdf Sdf::Segment(Vector2 a, Vector2 b, float half) {
    Rect box(std::min(a.x, b.x) - half, std::min(a.y, b.y) - half, std::fabs(a.x - b.x) + 2 * half,
             std::fabs(a.y - b.y) + 2 * half);
    return {[a, b, half](Vector2 p) {
                Vector2 pa = p - a, ba = b - a;
                // The nearest point is held between the two ends, which rounds them off. The 1e-6
                // floor avoids dividing by zero when a equals b, and the stroke becomes a dot.
                float h = std::clamp(Dot(pa, ba) / std::max(Dot(ba, ba), 1e-6f), 0.0f, 1.0f);
                return Len(pa - ba * h) - half;
            },
            box};
}

Sdf Sdf::Triangle(Vector2 a, Vector2 b, Vector2 c) {
    float x0 = std::min({a.x, b.x, c.x}), y0 = std::min({a.y, b.y, c.y});
    Rect box(x0, y0, std::max({a.x, b.x, c.x}) - x0, std::max({a.y, b.y, c.y}) - y0);
    return {[a, b, c](Vector2 p) {
                const Vector2 v[3] = {a, b, c};
                float d = 1e9f;
                int inside = 0;
                // The sign of the winding lets the corners come in either order.
                const float turn = Cross(b - a, c - a) > 0 ? 1.0f : -1.0f;
                for (int i = 0; i < 3; ++i) {
                    Vector2 e = v[(i + 1) % 3] - v[i], w = p - v[i];
                    float h = std::clamp(Dot(w, e) / std::max(Dot(e, e), 1e-6f), 0.0f, 1.0f);
                    d = std::min(d, Len(w - e * h));
                    if (Cross(e, w) * turn >= 0) ++inside;
                }
                return inside == 3 ? -d : d;
            },
            box};
}

Sdf Sdf::Polygon(std::vector<Vector2> v) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vector2 q : v) x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
    Rect box = v.empty() ? Rect() : Rect(x0, y0, x1 - x0, y1 - y0);
    return {[v = std::move(v)](Vector2 p) {
                // Distance to the nearest edge; inside by the crossings of a ray to the right.
                float d = 1e9f;
                bool inside = false;
                for (size_t i = 0, n = v.size(); i < n; ++i) {
                    Vector2 a = v[i], b = v[(i + 1) % n], e = b - a, w = p - a;
                    float h = std::clamp(Dot(w, e) / std::max(Dot(e, e), 1e-6f), 0.0f, 1.0f);
                    d = std::min(d, Len(w - e * h));
                    // Testing with > on both ends counts a corner level with the ray once, not
                    // twice, and skips horizontal edges, so b.y - a.y is never zero in the
                    // division.
                    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * e.x) inside = !inside;
                }
                return inside ? -d : d;
            },
            box};
}

Sdf Sdf::Star(Vector2 c, int points, float outer, float inner) {
    std::vector<Vector2> v;
    for (int i = 0; i < 2 * points; ++i) {
        // Starting at minus a quarter turn puts tip 0 straight up, since y grows downwards; for 5
        // points, tips and notches then alternate every 36 degrees. The cast avoids integer
        // division.
        float a = 3.14159265f * (static_cast<float>(i) / points - 0.5f);
        float r = i % 2 ? inner : outer;
        v.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return Polygon(std::move(v));
}

Sdf Sdf::Minus(const Sdf& cut) const {
    auto a = distance, b = cut.distance;
    // Both functions are copied, so temporaries may be passed. In a ring of radii 32 and 13, a
    // point 10 from the centre gives max(-22, 3) = 3, outside. Cutting cannot enlarge a shape, so
    // the bounds stay.
    return {[a, b](Vector2 p) { return std::max(a(p), -b(p)); }, bounds};
}

ShapePainter::ShapePainter(int width, int height, Color background)
    : _w(width), _h(height), _px(static_cast<size_t>(width) * height, background) {}

void ShapePainter::Cover(const Sdf& s, float reach, const std::function<void(int, int, float, float)>& f) {
    int x0 = std::max(0, static_cast<int>(std::floor(s.bounds.x - reach)));
    int y0 = std::max(0, static_cast<int>(std::floor(s.bounds.y - reach)));
    int x1 = std::min(_w, static_cast<int>(std::ceil(s.bounds.XMax() + reach)) + 1);
    int y1 = std::min(_h, static_cast<int>(std::ceil(s.bounds.YMax() + reach)) + 1);
    // The last value passed on is the height within the box, 0 at its top and 1 at its bottom. It
    // runs past both in the margin added by `reach`, which is why Gradient clamps it.
    const float top = s.bounds.y, height = std::max(s.bounds.height, 1.0f);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) f(x, y, s.distance({x + 0.5f, y + 0.5f}), (y + 0.5f - top) / height);
}

namespace {
void Over(Color& dst, Color src, float coverage) {
    float a = src.a * coverage;
    // Leaving here also keeps `out` above zero for the division in mix. Over a clear pixel mix
    // gives back the source colour itself, so soft edges pick up no dark fringe.
    if (a <= 0) return;
    float out = a + dst.a * (1 - a);
    auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1 - a)) / out; };
    dst = Color(mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), out);
}
} // namespace

void ShapePainter::Paint(const Sdf& s, Color c, float soft) {
    Cover(s, soft, [&](int x, int y, float d, float) {
        // Coverage is 1 from soft / 2 inside the edge, one half on it and 0 from soft / 2 outside;
        // `soft` must be above zero.
        Over(_px[static_cast<size_t>(y) * _w + x], c, std::clamp(0.5f - d / soft, 0.0f, 1.0f));
    });
}

void ShapePainter::Gradient(const Sdf& s, Color top, Color bottom, float soft) {
    Cover(s, soft, [&](int x, int y, float d, float t) {
        Over(_px[static_cast<size_t>(y) * _w + x], Color::Lerp(top, bottom, std::clamp(t, 0.0f, 1.0f)),
             std::clamp(0.5f - d / soft, 0.0f, 1.0f));
    });
}

void ShapePainter::Glow(const Sdf& s, Color c, float spread) {
    Cover(s, spread, [&](int x, int y, float d, float) {
        // Halfway out coverage is one half: the popup shadow, alpha 0.34 over 36 pixels, is down
        // to 0.17 at 18.
        Over(_px[static_cast<size_t>(y) * _w + x], c, 1 - Smooth(0, spread, d));
    });
}

SpriteAtlas::Image ShapePainter::Picture(const std::string& name) const {
    SpriteAtlas::Image img{name, _w, _h, std::vector<uint8_t>(_px.size() * 4)};
    // Rounds to the nearest step instead of cutting off: 0.34 * 255 = 86.7 becomes 87.
    auto q = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    for (size_t i = 0; i < _px.size(); ++i) {
        const Color& c = _px[i];
        img.rgba[i * 4] = q(c.r), img.rgba[i * 4 + 1] = q(c.g), img.rgba[i * 4 + 2] = q(c.b), img.rgba[i * 4 + 3] = q(c.a);
    }
    return img;
}

} // namespace Orvane
