#pragma once
// What one frame draws, built by RenderSystem from the scene and drawn (or counted) by a device.
#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Texture.h"

namespace Orvane {

class Camera;

// Per-instance data, in the layout the instanced shaders read.
struct InstanceData {
    float model[16];
    float tint[4];
    float outlineSlot;  // -1: no outline
};

struct DrawGroup {
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    std::vector<InstanceData> instances;  // outlined instances last
    int outlined = 0;                      // how many of the last instances carry an outline
};

// Figures sharing one merged mesh and material: per instance and part, five texels of pose (the world
// matrix's first three rows, the tint, then shown (1/0) and the outline slot (-1: none)).
struct FigureGroup {
    static constexpr int kTexelsPerPart = 5;
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    int parts = 0;
    int count = 0;           // instances
    int outlined = 0;        // how many of the last instances have an outlined part
    std::vector<float> pose; // count * parts * kTexelsPerPart * 4 floats
};

struct ParticleInstance {
    float center[3];
    float size;
    float color[4];
    float shape[2];  // turn in the view plane (radians), width share (flutter)
    float uv[4];     // the piece of the texture shown: x, y, width, height
};

struct ParticleBatch {
    std::vector<ParticleInstance> particles;
    std::shared_ptr<Texture> texture;  // null: soft round dot
    bool additive = false;
};

struct CameraPass {
    Camera* camera = nullptr;
    Matrix4x4 view, projection;
    Vector3 cameraRight, cameraUp;
    std::shared_ptr<RenderTexture> target;  // null: the frame
    int width = 0, height = 0;              // of the target
    Rect viewport;                          // pixels on the target
    bool clearColor = true, clearDepth = true;
    Color background;
    std::vector<DrawGroup> groups;
    std::vector<FigureGroup> figures;
    std::vector<ParticleBatch> particles;
    bool drawInterface = false;             // the interface pass follows this camera
};

struct FramePlan {
    int width = 0, height = 0;
    std::vector<CameraPass> passes;
    bool interfaceWithoutCamera = false;    // no interface camera: the pass goes over the frame
    Renderer2D* pass2D = nullptr;
};

} // namespace Orvane
