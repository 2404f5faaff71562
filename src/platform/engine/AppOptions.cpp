/*
 * Turns the command line into an AppOptions record. Parse looks each argument up in kOptions,
 * whose arg text decides whether a value is required, optional or refused, and then a chain of
 * name comparisons checks the value and stores it. HelpText prints the same table, so a new option
 * needs both a row and a branch: with a row alone it would be accepted and do nothing. Fields are
 * written as arguments are read, so after an error the record keeps what came before, and a
 * repeated option takes its last value.
 */
#include "platform/engine/AppOptions.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace Orvane {

// Built with the defaults on first use and shared from then on. Parse does not fill it by itself,
// only the record its caller passes.
AppOptions& AppOptions::Current() {
    static AppOptions options;
    return options;
}

namespace {

// The whole text must be the number: "12x" stops at 'x' and is refused. On failure out keeps its
// old value.
bool ParseInt64(const std::string& s, int64_t& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an older error would
    // make a good number fail.
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno || *end) return false;
    out = v;
    return true;
}

// Follows the rules of ParseInt64, so "1e999" is refused as out of range.
bool ParseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    // "nan" and "inf" parse too, and would stop the clock or never stop it.
    if (errno || *end || !std::isfinite(v)) return false;
    out = v;
    return true;
}

struct OptionInfo {
    const char* name;
    // A text starting with '[' marks an optional value, accepted only after '='; other texts mark
    // a required one, given after '=' or as the next argument.
    const char* arg;  // nullptr: a flag
    const char* help;
};

constexpr OptionInfo kOptions[] = {
    {"--help", nullptr, "show this help and exit"},
    {"--version", nullptr, "print the version and exit"},
    {"--headless", nullptr, "no window: null renderer, null audio (the default when there is no display)"},
    {"--offscreen", nullptr, "render without a window (EGL surfaceless), e.g. for screenshots"},
    {"--windowed", "WxH", "window size (default 540x960)"},
    {"--fullscreen", nullptr, "full screen"},
    {"--seed", "N", "seed of the engine-wide random generator"},
    {"--data-dir", "DIR", "saves, preference store, logs and caches under DIR"},
    {"--resources", "DIR", "the packaged resources folder"},
    {"--lang", "CODE", "device language at first start (en, ko, ja, th, ...)"},
    {"--crowd", "N", "runners on the field, 2 to 456"},
    {"--autoplay", "[=MODE]", "a bot plays through the real UI: careful (default), reckless or idle; advise only shows what careful would do"},
    {"--games", "N", "stop after N finished games"},
    {"--frames", "N", "stop after N frames"},
    {"--seconds", "S", "stop after S seconds of game time"},
    {"--fixed-dt", "S", "frame time of the virtual clock when headless (default 1/60)"},
    {"--screenshot", "FILE", "write a PNG of the frame at the time given by --at"},
    {"--at", "S", "game time of the screenshot (default 0: the first frame)"},
    {"--audio-out", "FILE.wav", "render the mix to a WAV file instead of the device"},
    {"--ads", "MODE", "how the house ad network behaves: fill, nofill, error or slow"},
    {"--safe-area", "L,T,R,B", "simulate screen insets (a notch) in pixels"},
    {"--summary", nullptr, "print one JSON line at exit: per game outcome, days, survivors; the player counters"},
    {"--bench", nullptr, "play the crowd scenario (456 runners, 60 s) and print its frame times"},
};

} // namespace

std::string AppOptions::HelpText() {
    std::string s = "Usage: embertide [options]\n\nOptions:\n";
    for (const auto& sp : kOptions) {
        std::string left = std::string("  ") + sp.name;
        // A bracketed text already holds its '=', so it joins directly: "--autoplay[=MODE]", but
        // "--seed N".
        if (sp.arg) left += sp.arg[0] == '[' ? std::string(sp.arg) : std::string(" ") + sp.arg;
        // Help texts start at column 28; a longer left side is not cut but gets two spaces.
        if (left.size() < 28) left.resize(28, ' ');
        else left += "  ";
        s += left + sp.help + "\n";
    }
    return s;
}

bool AppOptions::Parse(int argc, const char* const* argv, AppOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        std::string value;
        bool hasInline = false;
        if (a.rfind("--", 0) == 0) {
            // Splits at the first '=' only, so "--data-dir=/a=b" keeps "/a=b" as its value.
            size_t eq = a.find('=');
            if (eq != std::string::npos) {
                value = a.substr(eq + 1);
                a = a.substr(0, eq);
                hasInline = true;
            }
        }
        const OptionInfo* option = nullptr;
        for (const auto& sp : kOptions)
            if (a == sp.name) option = &sp;
        if (!option) {
            // Quotes argv[i] because a has already lost its "=value" part.
            error = "unknown option '" + std::string(argv[i]) + "' (see --help)";
            return false;
        }
        // An optional value is not taken from the next argument: in "--autoplay idle", "idle" is
        // looked up as an option and refused.
        bool optionalArg = option->arg && option->arg[0] == '[';
        if (option->arg && !optionalArg && !hasInline) {
            if (i + 1 >= argc) {
                error = "option " + a + " needs a value " + option->arg;
                return false;
            }
            // Advancing i keeps the loop from reading the value as an option. The text is taken as
            // it stands, so "--at -1" reaches the range check below.
            value = argv[++i];
        }
        if (!option->arg && hasInline) {
            error = "option " + a + " takes no value";
            return false;
        }
        // Sets error and returns false, so a branch can report and leave Parse in one statement.
        auto bad = [&](const char* what) {
            error = "option " + a + ": " + what + " (got '" + value + "')";
            return false;
        };
        int64_t n = 0;
        double d = 0;
        if (a == "--help") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--offscreen") o.offscreen = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--summary") o.summary = true;
        else if (a == "--bench") o.bench = true;
        else if (a == "--windowed") {
            // "540x960" splits into 540 and 960; "540x960x2" fails because "960x2" is not a whole
            // number.
            size_t x = value.find('x');
            int64_t w = 0, h = 0;
            if (x == std::string::npos || !ParseInt64(value.substr(0, x), w) || !ParseInt64(value.substr(x + 1), h) ||
                w < 64 || h < 64 || w > 16384 || h > 16384)
                return bad("expected WxH, e.g. 540x960");
            o.windowWidth = static_cast<int>(w);
            o.windowHeight = static_cast<int>(h);
        } else if (a == "--seed") {
            // Read as 64 bits so that -1 and 4294967296 are seen and refused instead of wrapping
            // in the cast.
            if (!ParseInt64(value, n) || n < 0 || n > 0xFFFFFFFFll) return bad("expected a number 0..4294967295");
            o.seed = static_cast<uint32_t>(n);
        } else if (a == "--data-dir") o.dataDir = value;
        else if (a == "--resources") o.resourcesDir = value;
        else if (a == "--lang") o.lang = value;
        else if (a == "--crowd") {
            if (!ParseInt64(value, n) || n < 2 || n > 456) return bad("expected a number from 2 to 456");
            o.crowd = static_cast<int>(n);
        } else if (a == "--autoplay") {
            // Tests hasInline, not an empty value: a bare "--autoplay" means careful, while
            // "--autoplay=" has an empty mode and is refused.
            o.autoplay = hasInline ? value : "careful";
            // "careful,continue" gives mode "careful" and rest "continue"; with no comma, find
            // returns npos and substr takes the whole text. The option keeps the unsplit text.
            std::string mode = o.autoplay.substr(0, o.autoplay.find(','));
            std::string rest = o.autoplay.find(',') == std::string::npos ? "" : o.autoplay.substr(o.autoplay.find(',') + 1);
            if (mode != "careful" && mode != "reckless" && mode != "idle" && mode != "advise")
                return bad("expected careful, reckless, idle or advise");
            if (!rest.empty() && rest != "continue") return bad("the only addition is ',continue'");
        } else if (a == "--games") {
            // The upper limit keeps the cast to int exact; frames is stored in 64 bits and needs
            // none.
            if (!ParseInt64(value, n) || n < 1 || n > INT32_MAX) return bad("expected a number from 1 to 2147483647");
            o.games = static_cast<int>(n);
        } else if (a == "--frames") {
            if (!ParseInt64(value, n) || n < 1) return bad("expected a positive number");
            o.frames = n;
        } else if (a == "--seconds") {
            if (!ParseDouble(value, d) || d <= 0) return bad("expected a positive number of seconds");
            o.seconds = d;
        } else if (a == "--fixed-dt") {
            // Below a millisecond a frame moves the game so little that it seems to stand still.
            if (!ParseDouble(value, d) || d < 0.001 || d > 1) return bad("expected seconds from 0.001 to 1");
            o.fixedDt = d;
        } else if (a == "--screenshot") o.screenshot = value;
        else if (a == "--at") {
            if (!ParseDouble(value, d) || d < 0) return bad("expected seconds");
            o.screenshotAt = d;
        } else if (a == "--audio-out") o.audioOut = value;
        else if (a == "--ads") {
            if (value != "fill" && value != "nofill" && value != "error" && value != "slow")
                return bad("expected fill, nofill, error or slow");
            o.ads = value;
        } else if (a == "--safe-area") o.safeArea = value;
    }
    return true;
}

} // namespace Orvane
