#pragma once
#include "platform/engine/AppOptions.h"

namespace Orvane {
// Runs the game with the given options until it quits or a stop condition is met; returns the exit code.
int RunApp(const AppOptions& options);
} // namespace Orvane
