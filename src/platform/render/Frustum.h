/*
 * Builds six inward-facing planes from a combined matrix, then tells whether a sphere touches or
 * lies wholly within the space between them.
 */
#pragma once
// The six planes of a view volume (GL clip space), normalized, for sphere tests.
#include <cmath>

#include "platform/engine/Math.h"

namespace Orvane {

struct Frustum {
    Vector4 planes[6];
    Frustum() = default;
    explicit Frustum(const Matrix4x4& m) {
        auto row = [&](int r) { return Vector4(m.At(r, 0), m.At(r, 1), m.At(r, 2), m.At(r, 3)); };
        Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
        auto add = [](Vector4 a, Vector4 b, float s) { return Vector4(a.x + b.x * s, a.y + b.y * s, a.z + b.z * s, a.w + b.w * s); };
        // Clip space keeps -w <= x <= w, so each plane is row 3 plus or minus another row.
        planes[0] = add(r3, r0, 1), planes[1] = add(r3, r0, -1);
        planes[2] = add(r3, r1, 1), planes[3] = add(r3, r1, -1);
        planes[4] = add(r3, r2, 1), planes[5] = add(r3, r2, -1);
        for (Vector4& p : planes) {
            float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
            // Makes p.w a distance, comparable with a radius.
            if (len > 0) p = Vector4(p.x / len, p.y / len, p.z / len, p.w / len);
        }
    }
    // Each plane is tested alone, so a sphere just outside a corner can still pass.
    bool Sees(Vector3 c, float radius) const {
        for (const Vector4& p : planes)
            if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -radius) return false;
        return true;
    }
    // Wholly inside.
    bool Contains(Vector3 c, float radius) const {
        for (const Vector4& p : planes)
            if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < radius) return false;
        return true;
    }
};

} // namespace Orvane
