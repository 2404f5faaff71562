#pragma once
// Render and collision layers by name.
#include <string>

namespace Orvane {

namespace Layers {
constexpr int Default = 0;
constexpr int TransparentFX = 1;
constexpr int IgnoreRaycast = 2;
constexpr int Water = 4;
constexpr int UI = 5;            // the interface layer, drawn by the interface camera
constexpr int InputObject = 8;   // scene objects that take touches
constexpr int DefaultCameraLayer = 9;
constexpr int CharacterStage = 10;  // figures a popup shows through its own camera
constexpr int Runner = 11;          // the crowd and the player: they never touch each other

// Layer number of a name, or -1.
int NameToLayer(const std::string& name);
std::string LayerToName(int layer);
constexpr int Mask(int layer) { return 1 << layer; }
constexpr int Everything = -1;
} // namespace Layers

} // namespace Orvane
