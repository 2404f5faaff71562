#pragma once
#include "app/AppOptions.h"

namespace Orvane {
// Connects every subsystem to the application core's start-up sequence and fills the seams between
// layers (back key, dialogs, sound). Called once before the core comes up; tests of the whole game call it too.
void ConfigureStartup(const AppOptions& options);
} // namespace Orvane
