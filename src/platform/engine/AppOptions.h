#pragma once
// The parsed command line, readable from anywhere once main() has parsed it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Orvane {

struct AppOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool offscreen = false;
    bool fullscreen = false;
    int windowWidth = 540;
    int windowHeight = 960;
    std::optional<uint32_t> seed;
    std::string dataDir;
    std::string resourcesDir;
    std::string lang;
    std::optional<int> crowd;
    std::string autoplay;        // "" off, else careful / reckless / idle (with ",continue" for careful)
    std::optional<int> games;
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    double fixedDt = 1.0 / 60.0;
    std::string screenshot;
    double screenshotAt = 0;
    std::string audioOut;
    std::string ads = "fill";    // fill | nofill | error | slow
    bool summary = false;
    bool bench = false;
    std::string safeArea;        // "left,top,right,bottom" insets in pixels, to simulate a notch

    static AppOptions& Current();

    // Parses argv; on error returns false and sets `error`.
    static bool Parse(int argc, const char* const* argv, AppOptions& out, std::string& error);
    static std::string HelpText();
};

} // namespace Orvane
