/*
 * Works out the device language from a command-line option or from environment variables.
 * CurrentLocale chooses one locale name, and FromLocale cuts that name into parts and maps them to
 * a SystemLanguage. Variables are read through Env, so a replaced reader changes every lookup made
 * here. Nothing is cached: each call to Current reads the option and the environment again.
 */
#include "localization/SystemLanguage.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <vector>

#include "platform/engine/EngineOptions.h"
#include "platform/engine/Log.h"

namespace Orvane::DeviceLanguage {

namespace {

// A static inside the function is built on first use, so it is ready even for callers that run
// during static initialization.
std::function<const char*(const char*)>& Reader() {
    static std::function<const char*(const char*)> reader;
    return reader;
}

// The returned pointer belongs to the reader or to getenv, so callers copy the text if they keep
// it. Null means the variable is not set.
const char* Env(const char* name) {
    if (Reader()) return Reader()(name);
    return std::getenv(name);
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Keys must be lower case, because FromLocale looks up names that Split has already lowered.
// Several codes may share one language, as "no", "nb" and "nn" do.
const std::map<std::string, SystemLanguage>& Codes() {
    using S = SystemLanguage;
    static const std::map<std::string, SystemLanguage> codes{
        {"af", S::Afrikaans}, {"ar", S::Arabic}, {"eu", S::Basque}, {"be", S::Belarusian},
        {"bg", S::Bulgarian}, {"ca", S::Catalan}, {"zh", S::Chinese}, {"cs", S::Czech},
        {"da", S::Danish}, {"nl", S::Dutch}, {"en", S::English}, {"et", S::Estonian},
        {"fo", S::Faroese}, {"fi", S::Finnish}, {"fr", S::French}, {"de", S::German},
        {"el", S::Greek}, {"he", S::Hebrew}, {"iw", S::Hebrew}, {"hu", S::Hungarian},
        {"is", S::Icelandic}, {"id", S::Indonesian}, {"in", S::Indonesian}, {"it", S::Italian},
        {"ja", S::Japanese}, {"ko", S::Korean}, {"lv", S::Latvian}, {"lt", S::Lithuanian},
        {"no", S::Norwegian}, {"nb", S::Norwegian}, {"nn", S::Norwegian}, {"pl", S::Polish},
        {"pt", S::Portuguese}, {"ro", S::Romanian}, {"mo", S::Romanian}, {"ru", S::Russian},
        {"sh", S::SerboCroatian}, {"sr", S::SerboCroatian}, {"hr", S::SerboCroatian}, {"bs", S::SerboCroatian},
        {"sk", S::Slovak}, {"sl", S::Slovenian}, {"es", S::Spanish}, {"sv", S::Swedish},
        {"th", S::Thai}, {"tr", S::Turkish}, {"uk", S::Ukrainian}, {"vi", S::Vietnamese},
        // Three-letter codes some systems report.
        {"eus", S::Basque}, {"cat", S::Catalan}, {"zho", S::Chinese}, {"eng", S::English},
        {"fra", S::French}, {"deu", S::German}, {"ind", S::Indonesian}, {"ita", S::Italian},
        {"jpn", S::Japanese}, {"kor", S::Korean}, {"por", S::Portuguese}, {"rus", S::Russian},
        {"spa", S::Spanish}, {"tha", S::Thai}, {"tur", S::Turkish}, {"ukr", S::Ukrainian}, {"vie", S::Vietnamese},
    };
    return codes;
}

// Splits "ll[_-]Ssss[_-]CC" into language, script and region (all lower case).
void Split(std::string_view tag, std::string& lang, std::string& script, std::string& region) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : tag) {
        if (c == '_' || c == '-') {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last piece has no separator after it, so it is added here. This also means parts[0]
    // exists even for an empty tag.
    parts.push_back(cur);
    lang = Lower(parts[0]);
    for (size_t i = 1; i < parts.size(); ++i) {
        // Pieces are told apart by length alone, and the first of each kind wins. "zh-Hant-HK"
        // gives "zh", "hant" and "hk"; pieces of other lengths are dropped.
        std::string p = Lower(parts[i]);
        if (p.size() == 4 && script.empty())
            script = p;
        else if ((p.size() == 2 || p.size() == 3) && region.empty())
            region = p;
    }
}

} // namespace

SystemLanguage FromLocale(std::string_view locale) {
    // "ll_CC.codeset@modifier": the codeset never matters; the modifier may name a script.
    std::string_view s = locale;
    std::string modifier;
    // The modifier is taken before the codeset is cut, since cutting "zh_TW.UTF-8@hant" at the dot
    // first would lose it.
    if (size_t at = s.find('@'); at != std::string_view::npos) {
        modifier = Lower(s.substr(at + 1));
        s = s.substr(0, at);
    }
    if (size_t dot = s.find('.'); dot != std::string_view::npos) s = s.substr(0, dot);
    if (s.empty()) return SystemLanguage::Unknown;
    std::string lang, script, region;
    Split(s, lang, script, region);
    if (lang == "c" || lang == "posix") return SystemLanguage::Unknown;
    auto it = Codes().find(lang);
    if (it == Codes().end()) return SystemLanguage::Unknown;
    // Only Chinese needs more than the language code; for the others, script and region are
    // ignored.
    if (it->second != SystemLanguage::Chinese) return it->second;
    if (script.empty() && (modifier == "hant" || modifier == "hans")) script = modifier;
    // The script outranks the region: "zh-Hans-HK" is Simplified although "hk" alone would give
    // Traditional. With neither a known script nor a listed region, plain Chinese is returned.
    if (script == "hant") return SystemLanguage::ChineseTraditional;
    if (script == "hans") return SystemLanguage::ChineseSimplified;
    if (region == "tw" || region == "hk" || region == "mo") return SystemLanguage::ChineseTraditional;
    if (region == "cn" || region == "sg") return SystemLanguage::ChineseSimplified;
    return SystemLanguage::Chinese;
}

void ReportUnknownLangOption() {
    const std::string& opt = EngineOptions::Current().lang;
    if (!opt.empty() && FromLocale(opt) == SystemLanguage::Unknown)
        Log::Warning("--lang " + opt + ": not a language code the game knows; using the device language");
}

std::string CurrentLocale() {
    const std::string& opt = EngineOptions::Current().lang;
    if (!opt.empty() && FromLocale(opt) != SystemLanguage::Unknown) return opt;
    // The first variable that is not empty wins even when its language is unknown, so LC_ALL=C
    // ends the search and LANGUAGE is not read.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = Env(name);
        if (v && *v) return v;
    }
    // LANGUAGE is a priority list ("pt_BR:pt:en"): the first entry we know wins.
    if (const char* v = Env("LANGUAGE"); v && *v) {
        std::string list = v;
        size_t start = 0;
        // With "xx:pt_BR:en", "xx" is unknown, start moves to 3 and "pt_BR" is returned. Empty
        // entries are skipped.
        while (start <= list.size()) {
            size_t end = list.find(':', start);
            std::string entry = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!entry.empty() && FromLocale(entry) != SystemLanguage::Unknown) return entry;
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    // An empty name makes FromLocale answer Unknown.
    return {};
}

SystemLanguage Current() { return FromLocale(CurrentLocale()); }

// An empty function tests false in Env, which then falls back to getenv.
void SetEnvironmentReader(std::function<const char*(const char*)> reader) { Reader() = std::move(reader); }

} // namespace Orvane::DeviceLanguage
