#pragma once
// How a mesh looks: the toon look (a few hard light bands from one directional light), or unlit.
#include <memory>
#include <string>

#include "platform/engine/Math.h"
#include "platform/render/Texture.h"

namespace Orvane {

class Material {
public:
    std::string name = "Material";
    Color color = Color::White();
    std::shared_ptr<Texture> texture;  // optional, multiplies the colour
    int bands = 3;                     // light bands of the toon ramp (1 = flat)
    float shadeStrength = 0.45f;       // how dark the darkest band is (0: no shading)
    bool unlit = false;
    bool doubleSided = false;
    // Blended by its colours' alpha, drawn after everything opaque without writing depth (soft shadows, glows).
    bool transparent = false;

    static std::shared_ptr<Material> Create(const std::string& name, Color color) {
        auto m = std::make_shared<Material>();
        m->name = name;
        m->color = color;
        return m;
    }
};

// The scene's single directional light, ambient term and outline colours.
struct RenderSettings {
    Vector3 lightDirection = Vector3(-0.4f, -1.0f, 0.6f);  // the direction light travels
    Color lightColor = Color::White();
    Color ambient = Color(0.45f, 0.45f, 0.5f, 1);
    Color outlineColors[3] = {Color(1, 1, 1, 1), Color(1, 0.1f, 0.1f, 1), Color(1, 0.85f, 0.1f, 1)};
    float outlineWidthPixels = 3.0f;

    static RenderSettings& Current();
};

} // namespace Orvane
