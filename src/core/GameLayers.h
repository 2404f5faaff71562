#pragma once
// The game's own render and collision layers, above the engine's.
#include <string>

#include "platform/engine/Layers.h"

namespace Orvane::GameLayers {

constexpr int InputObject = Layers::FirstUserLayer;  // scene objects that take touches
constexpr int DefaultCameraLayer = InputObject + 1;
constexpr int CharacterStage = InputObject + 2;  // figures a popup shows through its own camera
constexpr int Runner = InputObject + 3;          // the crowd and the player: they never touch each other
static_assert(Runner < Layers::Count);

// Layer number of a game or engine layer name, or -1.
int NameToLayer(const std::string& name);

} // namespace Orvane::GameLayers
