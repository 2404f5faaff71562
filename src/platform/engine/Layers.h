#pragma once
// Render and collision layers: the engine's own by name, and masks. A game names its layers
// (8 and up) itself.
#include <string>

namespace Orvane {

namespace Layers {
constexpr int Default = 0;
constexpr int TransparentFX = 1;
constexpr int IgnoreRaycast = 2;
constexpr int Water = 4;
constexpr int UI = 5;  // the interface layer, drawn by the interface camera
constexpr int FirstUserLayer = 8;
constexpr int Count = 32;

// Layer number of one of the engine's names, or -1.
int NameToLayer(const std::string& name);
std::string LayerToName(int layer);
constexpr int Mask(int layer) { return 1 << layer; }
constexpr int Everything = -1;
} // namespace Layers

} // namespace Orvane
