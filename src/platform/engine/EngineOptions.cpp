/*
 * Turns command line arguments into engine settings in two stages. Split matches each argument
 * against a table of entries and pairs it with its value, without judging the value; Apply then
 * checks the value and stores it in the matching field. Both report failure by returning false
 * with a message in error. The number parsers leave their output alone on failure, and the same
 * table feeds the help text.
 */
#include "platform/engine/EngineOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace Orvane {

namespace CommandLine {

// The whole text must be a decimal number: "12x" stops at the x and is refused, and a value beyond
// 64 bits sets errno. Leading blanks and a sign are accepted, as strtoll does.
bool ParseInt64(const std::string& s, int64_t& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno || *end) return false;
    out = v;
    return true;
}

bool ParseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    // strtod reads "inf" and "nan" without an error, so they need the finite check; "1e999" is
    // caught by errno.
    if (errno || *end || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Stops at the first bad argument; options split before it stay in out.
bool Split(int argc, const char* const* argv, const std::vector<OptionEntry>& entries, std::vector<GivenOption>& out,
           std::string& error) {
    for (int i = 1; i < argc; ++i) {
        GivenOption g;
        g.name = argv[i];
        if (g.name.rfind("--", 0) == 0) {
            // Splits at the first '=' only, so a value may contain more of them.
            size_t eq = g.name.find('=');
            if (eq != std::string::npos) {
                g.value = g.name.substr(eq + 1);
                g.name = g.name.substr(0, eq);
                g.inlineValue = true;
            }
        }
        const OptionEntry* entry = nullptr;
        for (const OptionEntry& s : entries)
            if (g.name == s.name) entry = &s;
        if (!entry) {
            error = "unknown option '" + std::string(argv[i]) + "' (see --help)";
            return false;
        }
        // The next argument is taken as it stands, even if it starts with dashes. An optional
        // value counts only after '=', since a separate word would be read as an option of its
        // own. "--seed=" passes here with an empty value and is refused later by ParseInt64.
        if (entry->TakesValue() && !entry->ValueOptional() && !g.inlineValue) {
            if (i + 1 >= argc) {
                error = "option " + g.name + " needs a value " + entry->arg;
                return false;
            }
            g.value = argv[++i];
        }
        if (!entry->TakesValue() && g.inlineValue) {
            error = "option " + g.name + " takes no value";
            return false;
        }
        out.push_back(std::move(g));
    }
    return true;
}

std::string HelpLines(const std::vector<OptionEntry>& entries) {
    std::string s;
    for (const OptionEntry& e : entries) {
        std::string left = "  " + e.name;
        // An optional value is shown without a space before it, because it is only accepted
        // inline.
        if (e.TakesValue()) left += e.ValueOptional() ? e.arg : " " + e.arg;
        // Help texts start at column 28: "  --frames N" has 12 characters and gets 16 spaces. A
        // longer left part gets two spaces instead, so its help starts further right.
        if (left.size() < 28) left.resize(28, ' ');
        else left += "  ";
        s += left + e.help + "\n";
    }
    return s;
}

std::string Refused(const GivenOption& o, const std::string& what) {
    return "option " + o.name + ": " + what + " (got '" + o.value + "')";
}

} // namespace CommandLine

EngineOptions& EngineOptions::Current() {
    static EngineOptions options;
    return options;
}

// Keep this in step with Apply: an option missing here is unknown to a Split that uses this table,
// and one missing there ends in "not an engine option".
const std::vector<OptionEntry>& EngineOptions::Entries() {
    static const std::vector<OptionEntry> entries = {
        {"--headless", "", "no window: null renderer, null audio (the default when there is no display)"},
        {"--offscreen", "", "render without a window (EGL surfaceless), e.g. for screenshots"},
        {"--windowed", "WxH", "window size (default 540x960)"},
        {"--fullscreen", "", "full screen"},
        {"--seed", "N", "seed of the engine-wide random generator"},
        {"--data-dir", "DIR", "saves, preference store, logs and caches under DIR"},
        {"--resources", "DIR", "the packaged resources folder"},
        {"--lang", "CODE", "device language at first start (en, ko, ja, th, ...)"},
        {"--frames", "N", "stop after N frames"},
        {"--seconds", "S", "stop after S seconds of game time"},
        {"--fixed-dt", "S", "frame time of the virtual clock when headless (default 1/60)"},
        {"--screenshot", "FILE", "write a PNG of the frame at the time given by --at"},
        {"--at", "S", "game time of the screenshot (default 0: the first frame)"},
        {"--audio-out", "FILE.wav", "render the mix to a WAV file instead of the device"},
        {"--safe-area", "L,T,R,B", "simulate screen insets (a notch) in pixels"},
    };
    return entries;
}

// Each field is set only after its value has passed, so a refused option changes nothing. Folders,
// language, file names and the safe area are stored as given, without a check.
bool EngineOptions::Apply(const GivenOption& o, std::string& error) {
    using namespace CommandLine;
    auto bad = [&](const char* what) {
        error = Refused(o, what);
        return false;
    };
    const std::string& a = o.name;
    const std::string& value = o.value;
    int64_t n = 0;
    double d = 0;
    if (a == "--headless") headless = true;
    else if (a == "--offscreen") offscreen = true;
    else if (a == "--fullscreen") fullscreen = true;
    else if (a == "--windowed") {
        size_t x = value.find('x');
        int64_t w = 0, h = 0;
        // "540x960" splits at position 3 into 540 and 960. A second x, as in "540x960x2", fails
        // because the height must be a number to its end.
        if (x == std::string::npos || !ParseInt64(value.substr(0, x), w) || !ParseInt64(value.substr(x + 1), h) ||
            w < 64 || h < 64 || w > 16384 || h > 16384)
            return bad("expected WxH, e.g. 540x960");
        windowWidth = static_cast<int>(w);
        windowHeight = static_cast<int>(h);
    } else if (a == "--seed") {
        // Parsed in 64 bits so that the range is checked before narrowing; 4294967296 is refused
        // instead of wrapping to 0.
        if (!ParseInt64(value, n) || n < 0 || n > 0xFFFFFFFFll) return bad("expected a number 0..4294967295");
        seed = static_cast<uint32_t>(n);
    } else if (a == "--data-dir") dataDir = value;
    else if (a == "--resources") resourcesDir = value;
    else if (a == "--lang") lang = value;
    else if (a == "--frames") {
        if (!ParseInt64(value, n) || n < 1) return bad("expected a positive number");
        frames = n;
    } else if (a == "--seconds") {
        if (!ParseDouble(value, d) || d <= 0) return bad("expected a positive number of seconds");
        seconds = d;
    } else if (a == "--fixed-dt") {
        // Below a millisecond a frame moves the game so little that it seems to stand still.
        if (!ParseDouble(value, d) || d < 0.001 || d > 1) return bad("expected seconds from 0.001 to 1");
        fixedDt = d;
    } else if (a == "--screenshot") screenshot = value;
    else if (a == "--at") {
        // Zero is allowed here, unlike for --seconds, as it means the first frame.
        if (!ParseDouble(value, d) || d < 0) return bad("expected seconds");
        screenshotAt = d;
    } else if (a == "--audio-out") audioOut = value;
    else if (a == "--safe-area") safeArea = value;
    else return bad("not an engine option");
    return true;
}

} // namespace Orvane
