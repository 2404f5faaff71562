#pragma once
// The program's command line: the engine's options and the game's, read here and handed down (the
// engine's to the engine, the game's through the game context).
#include <string>

#include "core/GameOptions.h"
#include "platform/engine/EngineOptions.h"

namespace Orvane {

struct AppOptions : EngineOptions, GameOptions {
    bool help = false;
    bool version = false;

    // Parses argv; on error returns false and sets `error`.
    static bool Parse(int argc, const char* const* argv, AppOptions& out, std::string& error);
    static std::string HelpText();
};

} // namespace Orvane
