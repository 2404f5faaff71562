/*
 * Builds triangle meshes in memory and derives normals and bounds from their vertices. The basic
 * shapes fill a new mesh through AddVertex, which keeps the vertex arrays equally long, and
 * AddTri, which settles the winding; Ellipsoid and Merge start from meshes already built.
 * SmoothNormals and BoundingRadius keep their first result in the mesh, so code that moves
 * vertices by hand must call MarkChanged or it goes on getting old values. Stored triangles have a
 * cross product pointing inwards, so code deriving normals from them negates it.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace Orvane {

namespace {
// The world is left-handed: a triangle that is counter-clockwise seen from outside has a numeric
// cross product pointing inwards. Adds (a, b, c) wound that way for the given outward direction.
void AddTri(Mesh& m, uint32_t a, uint32_t b, uint32_t c, Vector3 outward) {
    Vector3 n = Vector3::Cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    // Callers may pass corners in either order, since only the sign against `outward` counts.
    // `outward` needs no unit length, but at a dot product of zero the order given is kept.
    if (Vector3::Dot(n, outward) > 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}
// Appends to all four arrays at once, so the returned index is valid in each of them.
uint32_t AddVertex(Mesh& m, Vector3 p, Vector3 n, Vector2 uv, Color32 c) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    m.colors.push_back(c);
    return static_cast<uint32_t>(m.positions.size() - 1);
}
} // namespace

const std::vector<Vector3>& Mesh::SmoothNormals() const {
    // The size alone tells whether the cache holds, so normals given through the setter are
    // returned as they are while their count matches the positions.
    if (_smooth.size() == positions.size()) return _smooth;
    // Group by quantised position so seams of split vertices share one direction.
    std::map<std::tuple<int, int, int>, Vector3> sums;
    // Positions snap to a grid of 0.0001 units: x = 0.5 gives 5000, and so does 0.50001. The
    // scaled value has to fit an int, which limits coordinates to about 214,000 units.
    auto key = [](Vector3 p) {
        return std::make_tuple(Mathf::RoundToInt(p.x * 1e4f), Mathf::RoundToInt(p.y * 1e4f), Mathf::RoundToInt(p.z * 1e4f));
    };
    std::vector<Vector3> faceSum(positions.size());
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // Normalised before summing, so a sliver pulls on a corner as strongly as a large
        // triangle.
        Vector3 n = -Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]).Normalized();
        // Weighted by unique faces per position: each face counts once for each of its corners.
        for (uint32_t v : {a, b, c}) sums[key(positions[v])] += n;
    }
    _smooth.resize(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        Vector3 s = sums[key(positions[i])].Normalized();
        // The sum is zero for a vertex in no triangle, or where faces cancel out, as on a sheet
        // with two opposite sides. The vertex's own normal then stands in.
        _smooth[i] = s.SqrMagnitude() > 0 ? s : (i < normals.size() ? normals[i] : Vector3::Up());
    }
    return _smooth;
}

// Smooths only across vertices shared by index, so split vertices keep a hard edge. The cross
// product is left at full length, twice the triangle's area, which makes larger triangles weigh
// more.
void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), Vector3{});
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        Vector3 n = -Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n, normals[b] += n, normals[c] += n;
    }
    for (auto& n : normals) n = n.Normalized();
    // Also drops the smooth normals, including any that were given through the setter; those must
    // be given again after this call.
    MarkChanged();
}

float Mesh::BoundingRadius() const {
    // A negative radius marks the cache as empty, since a real one is at least 0 (the result for a
    // mesh without vertices).
    if (_radius >= 0) return _radius;
    float r = 0;
    for (const auto& p : positions) r = std::max(r, p.SqrMagnitude());
    return _radius = std::sqrt(r);
}

std::shared_ptr<Mesh> Mesh::Box(Vector3 size, Color32 color) {
    auto m = std::make_shared<Mesh>();
    m->name = "Box";
    Vector3 h = size * 0.5f;
    const Vector3 axes[6] = {Vector3::Right(), Vector3::Left(), Vector3::Up(), Vector3::Down(), Vector3::Forward(), Vector3::Back()};
    // Each face gets four vertices of its own, 24 in all, so its normal stays flat up to the edge.
    for (const Vector3& n : axes) {
        // Two axes spanning the face.
        Vector3 u = std::fabs(n.y) > 0.5f ? Vector3::Right() : Vector3::Up();
        Vector3 v = Vector3::Cross(n, u);
        // For size (2, 4, 6), h is (1, 2, 3): the right face is centred on (1, 0, 0) and reaches 2
        // along y and 3 along z from there.
        Vector3 c = Vector3::Scale(n, h);
        Vector3 hu = Vector3::Scale(u, h), hv = Vector3::Scale(v, h);
        uint32_t i0 = AddVertex(*m, c - hu - hv, n, {0, 0}, color);
        uint32_t i1 = AddVertex(*m, c + hu - hv, n, {1, 0}, color);
        uint32_t i2 = AddVertex(*m, c + hu + hv, n, {1, 1}, color);
        uint32_t i3 = AddVertex(*m, c - hu + hv, n, {0, 1}, color);
        AddTri(*m, i0, i1, i2, n);
        AddTri(*m, i0, i2, i3, n);
    }
    return m;
}

std::shared_ptr<Mesh> Mesh::Plane(float width, float depth, Color32 color) {
    auto m = std::make_shared<Mesh>();
    m->name = "Plane";
    float x = width * 0.5f, z = depth * 0.5f;
    Vector3 up = Vector3::Up();
    uint32_t a = AddVertex(*m, {-x, 0, -z}, up, {0, 0}, color);
    uint32_t b = AddVertex(*m, {x, 0, -z}, up, {1, 0}, color);
    uint32_t c = AddVertex(*m, {x, 0, z}, up, {1, 1}, color);
    uint32_t d = AddVertex(*m, {-x, 0, z}, up, {0, 1}, color);
    AddTri(*m, a, b, c, up);
    AddTri(*m, a, c, d, up);
    return m;
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int rings, int segments, Color32 color) {
    auto m = std::make_shared<Mesh>();
    m->name = "Sphere";
    rings = std::max(2, rings);
    segments = std::max(3, segments);
    for (int r = 0; r <= rings; ++r) {
        float phi = Mathf::PI * r / rings;
        // One column more than there are segments: the last repeats the first position with u = 1,
        // so a texture does not run backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            float th = 2 * Mathf::PI * s / segments;
            Vector3 n{std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th)};
            AddVertex(*m, n * radius, n, {float(s) / segments, 1.0f - float(r) / rings}, color);
        }
    }
    int row = segments + 1;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            uint32_t a = r * row + s, b = a + 1, c = a + row, d = c + 1;
            Vector3 out = (m->positions[a] + m->positions[b] + m->positions[c] + m->positions[d]) * 0.25f;
            // At either pole a whole row falls on one point, so one triangle of each quad there
            // has no area and is left out. With 2 rings and 4 segments, 8 triangles remain.
            if (r != 0) AddTri(*m, a, b, d, out);
            if (r != rings - 1) AddTri(*m, a, d, c, out);
        }
    return m;
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments, Color32 color) {
    auto m = std::make_shared<Mesh>();
    m->name = "Cylinder";
    segments = std::max(3, segments);
    float h = height * 0.5f;
    for (int s = 0; s < segments; ++s) {
        float t0 = 2 * Mathf::PI * s / segments, t1 = 2 * Mathf::PI * (s + 1) / segments;
        Vector3 n0{std::cos(t0), 0, std::sin(t0)}, n1{std::cos(t1), 0, std::sin(t1)};
        uint32_t a = AddVertex(*m, n0 * radius + Vector3(0, -h, 0), n0, {}, color);
        uint32_t b = AddVertex(*m, n1 * radius + Vector3(0, -h, 0), n1, {}, color);
        uint32_t c = AddVertex(*m, n1 * radius + Vector3(0, h, 0), n1, {}, color);
        uint32_t d = AddVertex(*m, n0 * radius + Vector3(0, h, 0), n0, {}, color);
        // Needs at least 3 segments: with 2, n0 and n1 would be opposite and their sum would give
        // no direction.
        Vector3 out = (n0 + n1) * 0.5f;
        AddTri(*m, a, b, c, out);
        AddTri(*m, a, c, d, out);
        // The caps have their own vertices, because their normals point along y while the side's
        // point outwards.
        for (int cap = -1; cap <= 1; cap += 2) {
            Vector3 n{0, float(cap), 0};
            uint32_t o = AddVertex(*m, {0, h * cap, 0}, n, {}, color);
            uint32_t p = AddVertex(*m, n0 * radius + Vector3(0, h * cap, 0), n, {}, color);
            uint32_t q = AddVertex(*m, n1 * radius + Vector3(0, h * cap, 0), n, {}, color);
            AddTri(*m, o, p, q, n);
        }
    }
    return m;
}

// Null meshes are skipped. Only the four vertex arrays and the indices are carried over, not
// `parts` or smooth normals given to a source mesh.
std::shared_ptr<Mesh> Mesh::Merge(const std::vector<Part>& parts, const std::string& name) {
    auto m = std::make_shared<Mesh>();
    m->name = name;
    for (const auto& part : parts) {
        if (!part.mesh) continue;
        uint32_t base = static_cast<uint32_t>(m->positions.size());
        const Mesh& src = *part.mesh;
        // Normals go by the inverse transpose, so that a part scaled unevenly keeps them true to its surface.
        const Matrix4x4 inv = part.transform.Inverse();
        // Reads the inverse by columns, which transposes it. Scaling x by 2 turns the direction
        // (1, 1, 0) into (0.5, 1, 0) before normalising. The transform must have an inverse, so no
        // axis may be scaled to 0.
        auto normal = [&inv](Vector3 n) {
            return Vector3(inv.At(0, 0) * n.x + inv.At(1, 0) * n.y + inv.At(2, 0) * n.z,
                           inv.At(0, 1) * n.x + inv.At(1, 1) * n.y + inv.At(2, 1) * n.z,
                           inv.At(0, 2) * n.x + inv.At(1, 2) * n.y + inv.At(2, 2) * n.z)
                .Normalized();
        };
        for (size_t i = 0; i < src.positions.size(); ++i) {
            m->positions.push_back(part.transform.MultiplyPoint3x4(src.positions[i]));
            m->normals.push_back(normal(i < src.normals.size() ? src.normals[i] : Vector3::Up()));
            m->uvs.push_back(i < src.uvs.size() ? src.uvs[i] : Vector2{});
            m->colors.push_back(i < src.colors.size() ? src.colors[i] : Color32{});
        }
        // Indices keep their order, so the winding stays right only for transforms that do not
        // mirror.
        for (uint32_t idx : src.indices) m->indices.push_back(base + idx);
    }
    return m;
}

std::shared_ptr<Mesh> Mesh::Ellipsoid(Vector3 radii, int rings, int segments, Color32 color) {
    auto m = Sphere(1.0f, rings, segments, color);
    m->name = "Ellipsoid";
    for (size_t i = 0; i < m->positions.size(); ++i) {
        // On the unit sphere a position is also its normal, so u serves both and is copied before
        // being overwritten. With radii (2, 1, 1), u = (0.6, 0.8, 0) moves to (1.2, 0.8, 0) and
        // its normal follows (0.3, 0.8, 0). No radius may be 0.
        Vector3 u = m->positions[i];
        m->positions[i] = Vector3::Scale(u, radii);
        // The gradient of the implicit surface: u scaled by the inverse radii.
        m->normals[i] = Vector3(u.x / radii.x, u.y / radii.y, u.z / radii.z).Normalized();
    }
    return m;
}

std::shared_ptr<Mesh> Mesh::Capsule(float bottom, float top, float height, int segments, Color32 color, int capRings) {
    auto m = std::make_shared<Mesh>();
    m->name = "Capsule";
    segments = std::max(3, segments);
    // The side touches both end spheres: it leans by the angle whose sine is the radii's difference
    // over the centres' distance, so each cap covers a little more or less than a half sphere.
    const float span = std::max(height - bottom - top, 1e-4f);
    // For bottom 0.5, top 0.3 and height 2, the centres are 1.2 apart and the lean is asin(0.2 /
    // 1.2), about 9.6 degrees: the lower cap spans 99.6 degrees and the upper 80.4. The clamp
    // keeps the angle below 90 degrees, so neither cap shrinks to nothing.
    const float lean = std::asin(std::clamp((bottom - top) / span, -0.95f, 0.95f));
    const float yBottom = -height * 0.5f + bottom, yTop = height * 0.5f - top;
    capRings = std::max(1, capRings);
    // One horizontal circle of the outline: its height and radius, then the vertical and radial
    // parts of its normal.
    struct Ring {
        float y, r, ny, nr;
    };
    std::vector<Ring> rings;
    for (int k = 0; k <= capRings; ++k) {  // lower cap, from the pole up to the side
        float a = -Mathf::PI / 2 + (Mathf::PI / 2 + lean) * k / capRings;
        rings.push_back({yBottom + std::sin(a) * bottom, std::cos(a) * bottom, std::sin(a), std::cos(a)});
    }
    // Starts at the angle where the lower cap ended, so the strip joining the two caps is the
    // side, with the same normal at both its ends.
    for (int k = 0; k <= capRings; ++k) {  // upper cap, from the side up to the pole
        float a = lean + (Mathf::PI / 2 - lean) * k / capRings;
        rings.push_back({yTop + std::sin(a) * top, std::cos(a) * top, std::sin(a), std::cos(a)});
    }
    const int row = segments + 1;
    for (size_t k = 0; k < rings.size(); ++k)
        for (int s = 0; s <= segments; ++s) {
            float th = 2 * Mathf::PI * s / segments;
            Vector3 dir{std::cos(th), 0, std::sin(th)};
            const Ring& g = rings[k];
            AddVertex(*m, dir * g.r + Vector3(0, g.y, 0), (dir * g.nr + Vector3(0, g.ny, 0)).Normalized(),
                      {float(s) / segments, float(k) / (rings.size() - 1)}, color);
        }
    for (size_t k = 0; k + 1 < rings.size(); ++k)
        for (int s = 0; s < segments; ++s) {
            uint32_t a = static_cast<uint32_t>(k * row + s), b = a + 1, c = a + row, d = c + 1;
            Vector3 out = (m->normals[a] + m->normals[d]) * 0.5f;
            // Skips the triangle whose edge lies on a pole. The radius is compared with a small
            // number because the cosine of a rounded quarter turn is not exactly 0.
            if (rings[k].r > 1e-5f) AddTri(*m, a, b, d, out);
            if (rings[k + 1].r > 1e-5f) AddTri(*m, a, d, c, out);
        }
    return m;
}

std::shared_ptr<Mesh> Mesh::Disc(float radius, int segments, Color32 centre, Color32 rim, float inner) {
    auto m = std::make_shared<Mesh>();
    m->name = "Disc";
    segments = std::max(3, segments);
    const Vector3 up = Vector3::Up();
    uint32_t c = AddVertex(*m, {}, up, {0.5f, 0.5f}, centre);
    // Any other `inner` gives a plain fan, where the colour fades all the way from the centre.
    const bool ring = inner > 0 && inner < 1;
    for (int s = 0; s <= segments; ++s) {
        float th = 2 * Mathf::PI * s / segments;
        Vector3 dir{std::cos(th), 0, std::sin(th)};
        if (ring) AddVertex(*m, dir * (radius * inner), up, {}, centre);
        AddVertex(*m, dir * radius, up, {}, rim);
    }
    const uint32_t step = ring ? 2 : 1;
    for (int s = 0; s < segments; ++s) {
        // With a ring, each column holds its inner vertex and then its rim vertex: for s = 1, a is
        // 3 with its rim at 4, and b is 5 with its rim at 6.
        uint32_t a = 1 + s * step, b = a + step;
        AddTri(*m, c, a, b, up);
        if (ring) {
            AddTri(*m, a, a + 1, b + 1, up);
            AddTri(*m, a, b + 1, b, up);
        }
    }
    return m;
}

} // namespace Orvane
