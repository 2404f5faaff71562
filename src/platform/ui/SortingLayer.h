#pragma once
// Named sorting layers for interface canvases and 2D renderers. Layers draw in their table order;
// within a layer, higher sorting orders draw later (on top). "Default" and "Forward" always exist.
#include <string>
#include <vector>

namespace Orvane {

namespace SortingLayer {
// Id of a layer name, or 0 (Default) for an unknown name.
int NameToID(const std::string& name);
std::string IDToName(int id);
// Position of the layer in the draw order; unknown ids sort as Default.
int GetLayerValueFromID(int id);
int GetLayerValueFromName(const std::string& name);
bool IsValid(int id);
// Appends a layer above the existing ones and returns its id (the id of an existing name).
int Add(const std::string& name);
std::vector<std::string> Names();
} // namespace SortingLayer

} // namespace Orvane
