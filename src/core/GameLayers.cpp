/*
 * Looks a layer name up in the game's own table, then asks the engine.
 */
#include "core/GameLayers.h"

namespace Orvane::GameLayers {

namespace {
struct Named {
    const char* name;
    int layer;
};
// A game layer without a row here falls through to the engine's lookup by name.
constexpr Named kLayers[] = {{"InputObject", InputObject},
                             {"DefaultCameraLayer", DefaultCameraLayer},
                             {"CharacterStage", CharacterStage},
                             {"Runner", Runner}};
} // namespace

int NameToLayer(const std::string& name) {
    for (const auto& l : kLayers)
        if (name == l.name) return l.layer;
    return Layers::NameToLayer(name);
}

} // namespace Orvane::GameLayers
