#pragma once
// A colour gradient over an interface graphic: the mesh becomes a strip with one edge per colour
// key, and every vertex takes the gradient's colour at its place (replacing, added to or
// multiplied with its own colour).
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/Graphic.h"

namespace Orvane {

struct GradientColorKey {
    float time = 0;
    Color color;
};

// Colour keys in time order over 0..1; between keys the colour is blended linearly.
class ColorGradient {
public:
    ColorGradient() = default;
    explicit ColorGradient(std::vector<GradientColorKey> keys);
    const std::vector<GradientColorKey>& Keys() const { return _keys; }
    void Keys(std::vector<GradientColorKey> keys);
    Color Evaluate(float t) const;

private:
    std::vector<GradientColorKey> _keys;
};

enum class GradientType : int32_t { Horizontal = 0, Vertical = 1 };
enum class GradientBlendMode : int32_t { Override = 0, Add = 1, Multiply = 2 };

class GradientImage : public Component, public IMeshModifier {
public:
    GradientType _gradientType = GradientType::Horizontal;
    GradientBlendMode _blendMode = GradientBlendMode::Multiply;
    float _offset = 0;
    ColorGradient _effectGradient{{{0, Color::Black()}, {1, Color::White()}}};
    bool _autoCreateLine = false;
    bool _createLine = false;

    void Awake() override;
    void OnEnable() override { RefreshGradient(); }
    void OnDisable() override { RefreshGradient(); }
    // Asks the graphic to rebuild its mesh (after changing the gradient).
    void RefreshGradient();
    void ModifyMesh(std::vector<UIQuad>& quads) override;

private:
    Ref<RectTransform> _rectTransform;
    Ref<Graphic> _graphic;
};

} // namespace Orvane
