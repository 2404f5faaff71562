/*
 * Builds the quads for sprites and raw textures. Image's property setters skip equal values and
 * otherwise mark the mesh dirty, so several changes cost one rebuild. Image::PopulateMesh() then
 * picks the path: one quad, up to nine for a sliced sprite, or a cut strip or triangle fan for a
 * fill. Positions and uvs are derived together, so a partial fill crops the sprite instead of
 * squeezing it.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace Orvane {

void Image::Sprite(SpriteRef s) {
    // Compares handles, not contents: a sprite edited in place needs SetVerticesDirty().
    if (s == _sprite) return;
    _sprite = std::move(s);
    SetVerticesDirty();
}
void Image::Type(ImageType t) {
    if (t == _type) return;
    _type = t;
    SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod m) {
    if (m == _fillMethod) return;
    _fillMethod = m;
    SetVerticesDirty();
}
void Image::FillAmount(float v) {
    // Clamped before the comparison, so 1.5 on a full image changes nothing.
    v = Mathf::Clamp01(v);
    if (v == _fillAmount) return;
    _fillAmount = v;
    SetVerticesDirty();
}
void Image::FillOrigin(int o) {
    if (o == _fillOrigin) return;
    _fillOrigin = o;
    SetVerticesDirty();
}
void Image::FillClockwise(bool cw) {
    if (cw == _fillClockwise) return;
    _fillClockwise = cw;
    SetVerticesDirty();
}
void Image::FillCenter(bool v) {
    if (v == _fillCenter) return;
    _fillCenter = v;
    SetVerticesDirty();
}
void Image::PreserveAspect(bool v) {
    if (v == _preserveAspect) return;
    _preserveAspect = v;
    SetVerticesDirty();
}

void Image::SetNativeSize() {
    if (!_sprite || !GetRectTransform()) return;
    RectTransform* rt = GetRectTransform();
    // Joined anchors span none of the parent, so the size delta set next is the whole size. The
    // mesh follows because Mesh() notices the new rectangle.
    rt->AnchorMax(rt->AnchorMin());
    rt->SizeDelta(_sprite->Size());
}

namespace {
// Largest centred rectangle with the sprite's proportions. A 200x100 sprite in a 100x100 rectangle
// has sa = 2 against ra = 1, so it keeps the width, gets height 50 and moves up by 25. Empty sizes
// return `r` as it is, which also avoids dividing by zero.
Rect AspectFit(const Rect& r, Vector2 spriteSize) {
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    float sa = spriteSize.x / spriteSize.y, ra = r.width / r.height;
    Rect out = r;
    if (sa > ra) {
        out.height = r.width / sa;
        out.y = r.y + (r.height - out.height) * 0.5f;
    } else {
        out.width = r.height * sa;
        out.x = r.x + (r.width - out.width) * 0.5f;
    }
    return out;
}

// The sprite's uv rectangle pulled in by half a texel, so stretched sprites do not pick up the
// transparent padding around them in the atlas when filtered.
Rect InsetUV(const Sprite& s) {
    Rect uv = s.uv;
    if (!s.texture || s.texture->Width() <= 0 || s.texture->Height() <= 0) return uv;
    float hx = 0.5f / s.texture->Width(), hy = 0.5f / s.texture->Height();
    // A span of one texel or less is left alone; the inset would leave it empty or negative.
    if (uv.width > 2 * hx) {
        uv.x += hx;
        uv.width -= 2 * hx;
    }
    if (uv.height > 2 * hy) {
        uv.y += hy;
        uv.height -= 2 * hy;
    }
    return uv;
}

// Carries a point of `r` to the same relative place in `uv`; a zero extent maps to the low edge.
Vector2 UVAt(const Rect& r, const Rect& uv, Vector2 p) {
    float tx = r.width != 0 ? (p.x - r.x) / r.width : 0;
    float ty = r.height != 0 ? (p.y - r.y) / r.height : 0;
    return {uv.x + uv.width * tx, uv.y + uv.height * ty};
}

// Where a ray from `c` (inside or on the border of `r`) leaves the rectangle.
Vector2 RayToRect(Vector2 c, float deg, const Rect& r) {
    float a = deg * Mathf::Deg2Rad;
    float dx = std::cos(a), dy = std::sin(a);
    // At 90 degrees the float cosine can be a tiny negative. From the corner (0, 0) that would
    // count as heading left, give t = 0 and collapse the edge point onto the centre, so near-zero
    // components become exactly zero.
    if (std::fabs(dx) < 1e-6f) dx = 0;
    if (std::fabs(dy) < 1e-6f) dy = 0;
    float t = 1e30f;
    if (dx > 0) t = std::min(t, (r.XMax() - c.x) / dx);
    if (dx < 0) t = std::min(t, (r.x - c.x) / dx);
    if (dy > 0) t = std::min(t, (r.YMax() - c.y) / dy);
    if (dy < 0) t = std::min(t, (r.y - c.y) / dy);
    if (t > 1e29f) t = 0;
    return {c.x + dx * t, c.y + dy * t};
}
} // namespace

void Image::PopulateMesh(const Orvane::Rect& rect, std::vector<UIQuad>& quads) {
    Color32 col = VertexColor();
    Rect uv = _sprite ? InsetUV(*_sprite) : Rect{0, 0, 1, 1};
    TextureId tex = MainTexture();
    Rect r = rect;
    // Sliced images ignore the aspect flag and fill the whole rectangle.
    if (_preserveAspect && _sprite && _type != ImageType::Sliced) r = AspectFit(rect, _sprite->Size());
    switch (_type) {
    case ImageType::Sliced:
        if (_sprite && (_sprite->border.x > 0 || _sprite->border.y > 0 || _sprite->border.z > 0 ||
                        _sprite->border.w > 0)) {
            Sliced(r, quads);
            return;
        }
        break;
    case ImageType::Filled:
        Filled(r, quads);
        return;
    default:
        break;
    }
    quads.push_back(MakeQuad(r, uv, col, tex));
}

void Image::Sliced(const Orvane::Rect& r, std::vector<UIQuad>& quads) const {
    const auto& s = *_sprite;
    float bl = s.border.x, bb = s.border.y, br = s.border.z, bt = s.border.w;
    // Borders wider than the rectangle shrink together so the corners never overlap.
    if (bl + br > r.width && bl + br > 0) {
        // Borders of 30 and 30 in a width of 40 give f = 2/3, so each becomes 20 and the middle
        // gets no room.
        float f = r.width / (bl + br);
        bl *= f;
        br *= f;
    }
    if (bb + bt > r.height && bb + bt > 0) {
        float f = r.height / (bb + bt);
        bb *= f;
        bt *= f;
    }
    float xs[4] = {r.x, r.x + bl, r.XMax() - br, r.XMax()};
    float ys[4] = {r.y, r.y + bb, r.YMax() - bt, r.YMax()};
    Rect uv = s.uv;
    // Texture pixels per uv unit, from the sprite's own rectangle.
    float tw = s.rect.width > 0 && uv.width > 0 ? s.rect.width / uv.width : 1;
    float th = s.rect.height > 0 && uv.height > 0 ? s.rect.height / uv.height : 1;
    Rect outer = InsetUV(s);
    // Inner cuts use the unshrunk borders, so a squeezed corner still shows its full artwork. With
    // 64 pixels over 0.25 uv, tw is 256 and a 16-pixel border lies 0.0625 in. Only the outer edges
    // carry the half-texel inset.
    float us[4] = {outer.x, uv.x + s.border.x / tw, uv.XMax() - s.border.z / tw, outer.XMax()};
    float vs[4] = {outer.y, uv.y + s.border.y / th, uv.YMax() - s.border.w / th, outer.YMax()};
    Color32 col = VertexColor();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !_fillCenter) continue;
            float w = xs[x + 1] - xs[x], h = ys[y + 1] - ys[y];
            if (w <= 0 || h <= 0) continue;
            quads.push_back(MakeQuad({xs[x], ys[y], w, h}, {us[x], vs[y], us[x + 1] - us[x], vs[y + 1] - vs[y]}, col,
                                     s.TextureHandle()));
        }
}

void Image::Filled(const Orvane::Rect& r, std::vector<UIQuad>& quads) const {
    if (_fillAmount <= 0) return;
    Color32 col = VertexColor();
    Rect uv = _sprite ? InsetUV(*_sprite) : Rect{0, 0, 1, 1};
    TextureId tex = MainTexture();
    float f = _fillAmount;
    if (_fillMethod == FillMethod::Horizontal || _fillMethod == FillMethod::Vertical) {
        Rect p = r;
        Rect puv = uv;
        if (_fillMethod == FillMethod::Horizontal) {
            // At f = 0.25 a 200-unit width draws 50 units with a quarter of the uv width; a right
            // origin moves both to the far end.
            p.width = r.width * f;
            puv.width = uv.width * f;
            if (_fillOrigin == FillOrigin::Right) {
                p.x = r.XMax() - p.width;
                puv.x = uv.XMax() - puv.width;
            }
        } else {
            p.height = r.height * f;
            puv.height = uv.height * f;
            if (_fillOrigin == FillOrigin::Top) {
                p.y = r.YMax() - p.height;
                puv.y = uv.YMax() - puv.height;
            }
        }
        quads.push_back(MakeQuad(p, puv, col, tex));
        return;
    }
    // Radial fills: a fan around a centre (rect centre, an edge midpoint or a corner) that sweeps
    // from the origin side clockwise (angle decreasing) or counter-clockwise. Angles are taken in
    // the unit square and mapped onto the rectangle, so half a fill reaches the diagonal whatever
    // the rectangle's proportions.
    const Rect unit{0, 0, 1, 1};
    Vector2 c;
    float start, sweep;
    int o = _fillOrigin & 3;
    if (_fillMethod == FillMethod::Radial360) {
        static const float starts[4] = {-90, 0, 90, 180};
        c = {0.5f, 0.5f};
        start = starts[o];
        sweep = 360;
    } else if (_fillMethod == FillMethod::Radial180) {
        static const float cwStarts[4] = {180, 90, 0, -90};
        static const Vector2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        c = centres[o];
        // Counter-clockwise starts at the other end of the same half, so both directions cover the
        // same area at a full fill.
        start = _fillClockwise ? cwStarts[o] : cwStarts[o] - 180;
        sweep = 180;
    } else {
        static const float cwStarts[4] = {90, 0, -90, 180};
        static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        c = corners[o];
        start = _fillClockwise ? cwStarts[o] : cwStarts[o] - 90;
        sweep = 90;
    }
    float dir = _fillClockwise ? -1.0f : 1.0f;
    // Example: Radial360 from the bottom, clockwise, f = 0.25 gives start -90 and end -180. The
    // corner (0, 0) lies at -135, so two slices cover the lower-left quarter.
    float end = start + dir * sweep * f;
    // Break the boundary at the square's corners so each fan slice ends on a straight edge.
    static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    float lo = std::min(start, end), hi = std::max(start, end);
    float between[12];
    int nb = 0;
    for (const Vector2& k : corners) {
        // A corner fill's own centre has no direction.
        if (k == c) continue;
        float ca = std::atan2(k.y - c.y, k.x - c.x) * Mathf::Rad2Deg;
        // atan2 stays within -180 to 180 while a sweep can reach from -450 up to 540, so whole
        // turns are added to find each corner inside it. The margin drops corners that coincide
        // with either end, which would give empty slices.
        for (float turn : {-720.0f, -360.0f, 0.0f, 360.0f, 720.0f}) {
            float a = ca + turn;
            if (a > lo + 1e-3f && a < hi - 1e-3f && nb < 12) between[nb++] = a;
        }
    }
    // A handful of angles: a plain insertion sort, in sweep order.
    for (int i = 1; i < nb; ++i)
        for (int j = i; j > 0 && (dir < 0 ? between[j - 1] < between[j] : between[j - 1] > between[j]); --j)
            std::swap(between[j - 1], between[j]);
    float angles[14];
    int n = 0;
    angles[n++] = start;
    for (int i = 0; i < nb; ++i) angles[n++] = between[i];
    angles[n++] = end;
    auto toRect = [&](Vector2 u) { return Vector2{r.x + u.x * r.width, r.y + u.y * r.height}; };
    Vector2 pc = toRect(c);
    for (int i = 0; i + 1 < n; ++i) {
        Vector2 a = toRect(RayToRect(c, angles[i], unit));
        Vector2 b = toRect(RayToRect(c, angles[i + 1], unit));
        UIQuad q;
        q.texture = tex;
        // A triangle stored as a quad: the last point is repeated.
        Vector2 pts[4] = {pc, a, b, b};
        for (int k = 0; k < 4; ++k) q.v[k] = {pts[k], UVAt(r, uv, pts[k]), col};
        quads.push_back(q);
    }
}

// Uses the uv rectangle as given, with no half-texel inset.
void RawImage::PopulateMesh(const Orvane::Rect& r, std::vector<UIQuad>& quads) {
    quads.push_back(MakeQuad(r, _uv, VertexColor(), _texture));
}

} // namespace Orvane
