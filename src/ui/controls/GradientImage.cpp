/*
 * Recolours a graphic by replacing its quads with a strip that follows the colour keys. ModifyMesh
 * measures the position and texture bounds of the incoming quads, then builds one quad between
 * each two neighbouring keys and colours its corners through ColorGradient::Evaluate.
 * RefreshGradient itself changes no vertices: it marks the graphic dirty and the work is done when
 * the mesh is rebuilt.
 */
#include "ui/controls/GradientImage.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace Orvane {

ColorGradient::ColorGradient(std::vector<GradientColorKey> keys) {
    Keys(std::move(keys));
}

void ColorGradient::Keys(std::vector<GradientColorKey> keys) {
    // Evaluate relies on this order. Keys with equal times stay in the order given, which matters:
    // at that time the first of them is returned, and just after it the blend goes on from the
    // last.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const GradientColorKey& a, const GradientColorKey& b) { return a.time < b.time; });
    _keys = std::move(keys);
}

Color ColorGradient::Evaluate(float t) const {
    if (_keys.empty()) return Color::White();
    if (t <= _keys.front().time) return _keys.front().color;
    for (size_t i = 1; i < _keys.size(); ++i) {
        const GradientColorKey& a = _keys[i - 1];
        const GradientColorKey& b = _keys[i];
        if (t <= b.time) {
            float span = b.time - a.time;
            // With keys at 0.2 and 0.6, t = 0.3 gives 0.1 / 0.4, a quarter of the way from a to b.
            return Color::Lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1);
        }
    }
    return _keys.back().color;
}

void GradientImage::Awake() {
    _rectTransform = GetGameObject()->GetComponent<RectTransform>();
    _graphic = GetGameObject()->GetComponent<Graphic>();
}

void GradientImage::RefreshGradient() {
    if (!_graphic) _graphic = GetGameObject()->GetComponent<Graphic>();
    if (Graphic* g = _graphic.Get()) g->SetVerticesDirty();
}

void GradientImage::ModifyMesh(std::vector<UIQuad>& quads) {
    // A disabled component leaves the mesh as it came, which is why OnDisable asks for a rebuild
    // too: that brings the plain picture back.
    if (!IsActiveAndEnabled() || quads.empty()) return;
    const auto& keys = _effectGradient.Keys();
    // The bounds start from a real vertex, not from zero, so a mesh that lies wholly to one side
    // of the origin is measured correctly.
    float minX = quads[0].v[0].position.x, maxX = minX, minY = quads[0].v[0].position.y, maxY = minY;
    float minU = quads[0].v[0].uv.x, maxU = minU, minV = quads[0].v[0].uv.y, maxV = minV;
    for (const UIQuad& q : quads)
        for (const UIVertex& v : q.v) {
            minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
            minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
            minU = std::min(minU, v.uv.x), maxU = std::max(maxU, v.uv.x);
            minV = std::min(minV, v.uv.y), maxV = std::max(maxV, v.uv.y);
        }
    // Has to be read before the quads are cleared; the whole strip uses the first quad's texture.
    TextureId texture = quads[0].texture;
    Graphic* g = _graphic.Get();
    Color base = g ? g->Color() : Color::White();
    bool horizontal = _gradientType == GradientType::Horizontal;
    // The picture keeps its texture: each new corner samples where it lies in the old bounds.
    auto vertex = [&](float x, float y) {
        UIVertex v;
        v.position = {x, y};
        // A mesh without width or height gets share 0 instead of a division by zero.
        float tx = maxX > minX ? (x - minX) / (maxX - minX) : 0;
        float ty = maxY > minY ? (y - minY) / (maxY - minY) : 0;
        v.uv = {minU + (maxU - minU) * tx, minV + (maxV - minV) * ty};
        // The offset moves the colours, not the corners: with _offset 0.25 the corner at 0.75
        // takes the colour of 0.5. Values that leave the key range get the nearest end colour from
        // Evaluate.
        float t = (horizontal ? tx : ty) - _offset;
        Color k = _effectGradient.Evaluate(t);
        Color c = base;
        switch (_blendMode) {
        case GradientBlendMode::Override:
            c = k;
            break;
        case GradientBlendMode::Add:
            c = base + k;
            break;
        case GradientBlendMode::Multiply:
            c = base * k;
            break;
        }
        v.color = Color32::From(c);
        return v;
    };
    // With no keys at all Evaluate returns white, so Multiply leaves the graphic's own colour and
    // Override paints white.
    if (keys.size() < 2) {
        // No strip to build from one key: the picture keeps its shape and only takes the colour.
        for (UIQuad& q : quads)
            for (UIVertex& v : q.v) {
                UIVertex nv = vertex(v.position.x, v.position.y);
                v.color = nv.color;
            }
        return;
    }
    quads.clear();
    // Keys at 0, 0.5 and 1 over x from -100 to 100 give two quads, -100 to 0 and 0 to 100. The
    // strip runs from the first key to the last, so covering the whole picture takes keys at 0 and
    // 1.
    for (size_t k = 0; k + 1 < keys.size(); ++k) {
        float t0 = Mathf::Clamp01(keys[k].time), t1 = Mathf::Clamp01(keys[k + 1].time);
        UIQuad q;
        q.texture = texture;
        if (horizontal) {
            float x0 = minX + (maxX - minX) * t0, x1 = minX + (maxX - minX) * t1;
            // Both branches fill the corners in the same order: lower left, upper left, upper
            // right, lower right.
            q.v[0] = vertex(x0, minY);
            q.v[1] = vertex(x0, maxY);
            q.v[2] = vertex(x1, maxY);
            q.v[3] = vertex(x1, minY);
        } else {
            float y0 = minY + (maxY - minY) * t0, y1 = minY + (maxY - minY) * t1;
            q.v[0] = vertex(minX, y0);
            q.v[1] = vertex(minX, y1);
            q.v[2] = vertex(maxX, y1);
            q.v[3] = vertex(maxX, y0);
        }
        quads.push_back(q);
    }
}

} // namespace Orvane
