#pragma once
// Pictures painted in code from signed distances: a shape is a function from a pixel's centre to its
// distance outside the shape (negative inside) and the box it lies in; its edge is smoothed over
// `soft` pixels. Used for the interface kit's sprites and the house ads' scenes, drawn once.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Texture.h"

namespace Orvane {

struct Sdf {
    std::function<float(Vector2)> distance;
    Rect bounds;  // pixels; nothing of the shape lies outside (its soft edge included by the painter)

    static Sdf Circle(Vector2 centre, float radius);
    static Sdf Ellipse(Vector2 centre, Vector2 radii);
    static Sdf RoundBox(Vector2 centre, Vector2 half, float radius);
    // A stroke from a to b, `half` wide on each side, with round ends.
    static Sdf Segment(Vector2 a, Vector2 b, float half);
    static Sdf Triangle(Vector2 a, Vector2 b, Vector2 c);
    // A closed outline through the points (any simple polygon, convex or not).
    static Sdf Polygon(std::vector<Vector2> points);
    // A star of `points` tips on a circle of `outer`, its notches at `inner`, one tip straight up.
    static Sdf Star(Vector2 centre, int points, float outer, float inner);
    // Inside this one and not inside `cut`.
    Sdf Minus(const Sdf& cut) const;
};

class ShapePainter {
public:
    ShapePainter(int width, int height, Color background = Color::Clear());
    int Width() const { return _w; }
    int Height() const { return _h; }
    // Lays `c` over what is there, by coverage (source over).
    void Paint(const Sdf& s, Color c, float soft = 1.0f);
    // Inside the shape, a colour running from `top` at the box's top to `bottom` at its bottom.
    void Gradient(const Sdf& s, Color top, Color bottom, float soft = 1.0f);
    // A shade fading out from the shape's edge over `spread` pixels, `c` at the edge and inside.
    void Glow(const Sdf& s, Color c, float spread);
    Color At(int x, int y) const { return _px[static_cast<size_t>(y) * _w + x]; }
    SpriteAtlas::Image Picture(const std::string& name) const;

private:
    void Cover(const Sdf& s, float reach, const std::function<void(int, int, float, float)>& f);
    int _w, _h;
    std::vector<Color> _px;  // straight alpha, top row first
};

} // namespace Orvane
