#pragma once
// The device language as one of the 43 system-language values, read the way desktop programs do.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Orvane {

enum class SystemLanguage : int32_t {
    Afrikaans = 0, Arabic = 1, Basque = 2, Belarusian = 3, Bulgarian = 4, Catalan = 5, Chinese = 6,
    Czech = 7, Danish = 8, Dutch = 9, English = 10, Estonian = 11, Faroese = 12, Finnish = 13,
    French = 14, German = 15, Greek = 16, Hebrew = 17, Hungarian = 18, Icelandic = 19, Indonesian = 20,
    Italian = 21, Japanese = 22, Korean = 23, Latvian = 24, Lithuanian = 25, Norwegian = 26, Polish = 27,
    Portuguese = 28, Romanian = 29, Russian = 30, SerboCroatian = 31, Slovak = 32, Slovenian = 33,
    Spanish = 34, Swedish = 35, Thai = 36, Turkish = 37, Ukrainian = 38, Vietnamese = 39,
    ChineseSimplified = 40, ChineseTraditional = 41, Unknown = 42,
};

namespace DeviceLanguage {

// A locale name or language tag ("ko_KR.UTF-8", "zh_TW", "pt-BR", "zh-Hant-HK", "sr@latin", "en")
// as a system language; "C", "POSIX", empty and unknown names read Unknown.
SystemLanguage FromLocale(std::string_view locale);

// The locale the device language is read from: the `--lang` code when one was given and known, else the first
// set of LC_ALL, LC_MESSAGES, LANG and LANGUAGE (its first entry that names a known language).
std::string CurrentLocale();

// One log line when `--lang` names no language the game knows (CurrentLocale then reads the device's).
// Start-up calls it once; the language itself is asked for more than once.
void ReportUnknownLangOption();

// FromLocale(CurrentLocale()).
SystemLanguage Current();

// Where the environment is read from (tests replace it; empty restores getenv).
void SetEnvironmentReader(std::function<const char*(const char*)> reader);

} // namespace DeviceLanguage

} // namespace Orvane
