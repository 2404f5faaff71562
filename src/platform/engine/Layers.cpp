/*
 * Translates the engine's own layer names to numbers and back by scanning one table, so a pair
 * added to kLayers works in both directions.
 */
#include "platform/engine/Layers.h"

namespace Orvane::Layers {

namespace {
struct Named {
    const char* name;
    int layer;
};
constexpr Named kLayers[] = {{"Default", Default}, {"TransparentFX", TransparentFX},
                             {"Ignore Raycast", IgnoreRaycast}, {"Water", Water}, {"UI", UI}};
} // namespace

// The match is exact, case included: "UI" gives 5, "ui" gives -1.
int NameToLayer(const std::string& name) {
    for (const auto& l : kLayers)
        if (name == l.name) return l.layer;
    return -1;
}

std::string LayerToName(int layer) {
    for (const auto& l : kLayers)
        if (layer == l.layer) return l.name;
    return {};
}

} // namespace Orvane::Layers
