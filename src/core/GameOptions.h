#pragma once
// The game's part of the command line, as the application read it; the game context hands it down.
#include <optional>
#include <string>

namespace Orvane {

struct GameOptions {
    std::optional<int> crowd;  // runners on the field (default from the scene data)
    std::string autoplay;      // "" off, else careful / reckless / idle / advise (",continue" for careful)
    std::optional<int> games;  // stop after this many finished games
    std::string ads = "fill";  // fill | nofill | error | slow: how the house ad network behaves
    bool summary = false;      // one JSON line at exit
    bool bench = false;        // the benchmark scenarios
};

} // namespace Orvane
