#pragma once
// Colours in the game's data files are written "#rrggbb".
#include <nlohmann/json.hpp>

#include "platform/engine/Math.h"

namespace Orvane {
// The colour at `key`, or `fallback` when it is missing or not "#rrggbb".
Color JsonColor(const nlohmann::json& j, const char* key, Color fallback);
} // namespace Orvane
