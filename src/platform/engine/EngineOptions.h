#pragma once
// The engine's part of the command line: window or headless, clock and stop conditions, seed,
// folders, the device language, pictures and sound to files. The program adds its own options and
// reads the whole line (src/app/AppOptions.h); the engine keeps its part for the backends to read.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Orvane {

// One option of a command line: its name ("--seed"), its argument as the help shows it (empty for a
// flag; "[=MODE]" for an optional inline one) and its help line.
struct OptionEntry {
    std::string name;
    std::string arg;
    std::string help;
    bool TakesValue() const { return !arg.empty(); }
    bool ValueOptional() const { return !arg.empty() && arg[0] == '['; }
};

// An option as given: its name, its value ("" for a flag) and whether the value came after "=".
struct GivenOption {
    std::string name;
    std::string value;
    bool inlineValue = false;
};

namespace CommandLine {
// Splits argv into the options `entries` know; false with `error` on an unknown option, a missing
// value or a value given to a flag.
bool Split(int argc, const char* const* argv, const std::vector<OptionEntry>& entries, std::vector<GivenOption>& out,
           std::string& error);
// The help lines of `entries`, in their order.
std::string HelpLines(const std::vector<OptionEntry>& entries);
// The message for a value an option refuses: "option --x: what (got 'v')".
std::string Refused(const GivenOption& o, const std::string& what);
bool ParseInt64(const std::string& s, int64_t& out);
// Finite numbers only: "nan" and "inf" would stop the clock or never stop it.
bool ParseDouble(const std::string& s, double& out);
} // namespace CommandLine

struct EngineOptions {
    bool headless = false;
    bool offscreen = false;
    bool fullscreen = false;
    int windowWidth = 540;
    int windowHeight = 960;
    std::optional<uint32_t> seed;
    std::string dataDir;
    std::string resourcesDir;
    // Stands in for the device's locale (the language a first start picks).
    std::string lang;
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    double fixedDt = 1.0 / 60.0;
    std::string screenshot;
    double screenshotAt = 0;
    std::string audioOut;
    std::string safeArea;  // "left,top,right,bottom" insets in pixels, to simulate a notch

    // The options of the running program's engine (the renderer and the resource folders read them).
    static EngineOptions& Current();

    static const std::vector<OptionEntry>& Entries();
    // Takes one of Entries(); false with `error` when its value is refused.
    bool Apply(const GivenOption& o, std::string& error);
};

} // namespace Orvane
