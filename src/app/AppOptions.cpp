/*
 * Turns the program's arguments into one options object and builds the help text from the same
 * table of options. That table joins the program's own entries, the engine's and the game's, and
 * is handed to both the splitter and the help. Parse then sends each split option by name to the
 * engine's part or the game's part of the object, and stops at the first one refused, with the
 * reason in the error text.
 */
#include "app/AppOptions.h"

#include <cstdint>

#include "core/ConstantUtility.h"

namespace Orvane {

namespace {

// Set during static initialisation, while the tables that use it are built on first call. Parse
// and HelpText are therefore to be called only once static initialisation is over.
const std::string kCrowdMax = std::to_string(ConstantUtility::SURVIVOR_COUNT);

const std::vector<OptionEntry>& GameEntries() {
    static const std::vector<OptionEntry> entries = {
        {"--crowd", "N", "runners on the field, 2 to " + kCrowdMax},
        {"--autoplay", "[=MODE]",
         "a bot plays through the real UI: careful (default), reckless or idle; advise only shows what careful would do"},
        {"--games", "N", "stop after N finished games"},
        {"--ads", "MODE", "how the house ad network behaves: fill, nofill, error or slow"},
        {"--summary", "", "print one JSON line at exit: per game outcome, days, survivors; the player counters"},
        {"--bench", "", "play the crowd scenario (" + kCrowdMax + " runners, 60 s) and print its frame times"},
    };
    return entries;
}

// Every option in the order the help lists them: the program's own, the engine's, the game's.
const std::vector<OptionEntry>& AllEntries() {
    static const std::vector<OptionEntry> entries = [] {
        std::vector<OptionEntry> all = {{"--help", "", "show this help and exit"},
                                       {"--version", "", "print the version and exit"}};
        // Begin and end come from two separate calls, so each accessor has to return a reference
        // to one lasting vector, as GameEntries does.
        all.insert(all.end(), EngineOptions::Entries().begin(), EngineOptions::Entries().end());
        all.insert(all.end(), GameEntries().begin(), GameEntries().end());
        return all;
    }();
    return entries;
}

bool IsEngineOption(const std::string& name) {
    for (const OptionEntry& s : EngineOptions::Entries())
        if (s.name == name) return true;
    return false;
}

// A name without a branch here changes nothing and still returns true, so a new entry in
// GameEntries needs its branch too.
bool ApplyGameOption(const GivenOption& o, AppOptions& out, std::string& error) {
    using namespace CommandLine;
    auto bad = [&](const std::string& what) {
        error = Refused(o, what);
        return false;
    };
    const std::string& a = o.name;
    const std::string& value = o.value;
    int64_t n = 0;
    if (a == "--help") out.help = true;
    else if (a == "--version") out.version = true;
    else if (a == "--summary") out.summary = true;
    else if (a == "--bench") out.bench = true;
    else if (a == "--crowd") {
        // Parsed as 64 bits and range-checked before the cast, so a number too big for an int is
        // refused and not cut down.
        if (!ParseInt64(value, n) || n < 2 || n > ConstantUtility::SURVIVOR_COUNT)
            return bad("expected a number from 2 to " + kCrowdMax);
        out.crowd = static_cast<int>(n);
    } else if (a == "--autoplay") {
        out.autoplay = o.inlineValue ? value : "careful";
        // "reckless,continue" splits at 8 into mode "reckless" and rest "continue". Without a
        // comma, find gives npos and the whole text is the mode. The unsplit text stays in
        // out.autoplay, where the wiring looks for ",continue" again.
        size_t comma = out.autoplay.find(',');
        std::string mode = out.autoplay.substr(0, comma);
        std::string rest = comma == std::string::npos ? "" : out.autoplay.substr(comma + 1);
        if (mode != "careful" && mode != "reckless" && mode != "idle" && mode != "advise")
            return bad("expected careful, reckless, idle or advise");
        if (!rest.empty() && rest != "continue") return bad("the only addition is ',continue'");
    } else if (a == "--games") {
        if (!ParseInt64(value, n) || n < 1 || n > INT32_MAX) return bad("expected a number from 1 to 2147483647");
        out.games = static_cast<int>(n);
    } else if (a == "--ads") {
        if (value != "fill" && value != "nofill" && value != "error" && value != "slow")
            return bad("expected fill, nofill, error or slow");
        out.ads = value;
    }
    return true;
}

} // namespace

std::string AppOptions::HelpText() {
    return "Usage: embertide [options]\n\nOptions:\n" + CommandLine::HelpLines(AllEntries());
}

bool AppOptions::Parse(int argc, const char* const* argv, AppOptions& out, std::string& error) {
    std::vector<GivenOption> given;
    if (!CommandLine::Split(argc, argv, AllEntries(), given, error)) return false;
    for (const GivenOption& o : given) {
        bool ok = IsEngineOption(o.name) ? out.EngineOptions::Apply(o, error) : ApplyGameOption(o, out, error);
        // Options applied before the refused one stay in out.
        if (!ok) return false;
    }
    return true;
}

} // namespace Orvane
