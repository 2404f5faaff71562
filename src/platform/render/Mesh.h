#pragma once
// Triangle meshes shared by renderers (one mesh, many instances).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace Orvane {

class Mesh {
public:
    std::string name;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;   // flat or smooth, for lighting
    std::vector<Vector2> uvs;       // optional (empty: zeros)
    std::vector<Color32> colors;    // optional per-vertex colours (empty: white)
    std::vector<uint32_t> indices;  // triangles, counter-clockwise seen from outside
    std::vector<uint8_t> parts;     // optional: the rigid part each vertex belongs to (figures)

    // Normals averaged over every vertex at the same position, so an outline hull extruded along
    // them has no gaps at hard corners. Computed on first use.
    const std::vector<Vector3>& SmoothNormals() const;
    // Gives them instead (one per vertex), for a mesh whose pieces must not share them.
    void SmoothNormals(std::vector<Vector3> normals) { _smooth = std::move(normals); }
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
    // Bumped by MarkChanged() so the GPU copy is refreshed.
    uint64_t Version() const { return _version; }
    void MarkChanged() {
        ++_version;
        _smooth.clear();
        _radius = -1;
    }
    void RecalculateNormals();
    // Radius of a sphere around the origin holding every vertex (culling).
    float BoundingRadius() const;

    // Shapes, centred on the origin unless noted.
    static std::shared_ptr<Mesh> Box(Vector3 size = Vector3::One(), Color32 color = {255, 255, 255, 255});
    static std::shared_ptr<Mesh> Plane(float width, float depth, Color32 color = {255, 255, 255, 255});  // y = 0, facing up
    static std::shared_ptr<Mesh> Sphere(float radius, int rings, int segments, Color32 color = {255, 255, 255, 255});
    static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments, Color32 color = {255, 255, 255, 255});
    // Smooth-shaded round shapes. An ellipsoid of the given radii (normals true to its surface).
    static std::shared_ptr<Mesh> Ellipsoid(Vector3 radii, int rings, int segments, Color32 color = {255, 255, 255, 255});
    // A capsule along y, `height` from end to end, of radius `bottom` at its lower end and `top` at its upper one.
    static std::shared_ptr<Mesh> Capsule(float bottom, float top, float height, int segments, Color32 color = {255, 255, 255, 255},
                                         int capRings = 3);
    // A flat disc at y = 0 facing up, `centre` colour inside `inner` x radius fading to `rim` at the edge.
    static std::shared_ptr<Mesh> Disc(float radius, int segments, Color32 centre, Color32 rim, float inner = 0.0f);
    // Several meshes placed by their matrices, as one.
    struct Part {
        std::shared_ptr<Mesh> mesh;
        Matrix4x4 transform;
    };
    static std::shared_ptr<Mesh> Merge(const std::vector<Part>& parts, const std::string& name = "Merged");

private:
    mutable std::vector<Vector3> _smooth;
    mutable float _radius = -1;
    uint64_t _version = 1;
};

} // namespace Orvane
