// The system's fonts, found through fontconfig.
#include "localization/FontUtility.h"

#include <fontconfig/fontconfig.h>

#include <string>
#include <vector>

namespace Orvane {

namespace {

// Must accept the same endings as the check in FontUtility.cpp: FileFontName returns a path with
// another ending unchanged, not as a name the shaper can reach.
bool HasShaperExtension(const std::string& file) {
    auto ends = [&](const char* ext) {
        std::string e = ext;
        return file.size() > e.size() && file.compare(file.size() - e.size(), e.size(), e) == 0;
    };
    return ends(".ttf") || ends(".otf");
}

// Ready fontconfig once; false when it cannot start (no configuration on this system).
bool FontconfigReady() {
    // The static runs FcInit on the first call and keeps the result, so a failed start is not
    // retried.
    static bool ok = FcInit() == FcTrue;
    return ok;
}

} // namespace

std::string FontUtility::SystemDefaultFontFile() {
    if (!FontconfigReady()) return {};
    std::string result;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:bold"));
    if (!pattern) return {};
    // Fontconfig expects both substitutions, configuration first and defaults second, before
    // FcFontMatch; a null configuration means the current one.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult r = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &r)) {
        FcChar8* file = nullptr;
        // The file string belongs to the match pattern, so it is copied into result before that
        // pattern is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
            result = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    // The shaper reads single-face files only.
    return HasShaperExtension(result) ? result : std::string();
}

std::vector<std::string> FontUtility::InstalledFontFiles() {
    std::vector<std::string> files;
    if (!FontconfigReady()) return files;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_SCALABLE, nullptr);
    // An empty pattern matches every font, and the object set limits each entry to the two
    // properties read below.
    FcFontSet* set = pattern && objects ? FcFontList(nullptr, pattern, objects) : nullptr;
    if (set) {
        for (int i = 0; i < set->nfont; ++i) {
            FcChar8* file = nullptr;
            FcBool scalable = FcFalse;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch || !file) continue;
            // Skips a font explicitly marked as not scalable; one without the property is kept.
            if (FcPatternGetBool(set->fonts[i], FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable) continue;
            std::string f = reinterpret_cast<const char*>(file);
            if (HasShaperExtension(f)) files.push_back(f);
        }
        FcFontSetDestroy(set);
    }
    // Either allocation may have failed, so each is released on its own.
    if (objects) FcObjectSetDestroy(objects);
    if (pattern) FcPatternDestroy(pattern);
    return files;
}

} // namespace Orvane
