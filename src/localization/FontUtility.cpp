/*
 * Picks and holds one font at a time, for the language last asked for. GetFontResource reuses it
 * while the language stays the same; otherwise it drops it and lets Load try the language's
 * resource, the system default and then the installed files. ChangeFont is a separate step that
 * notifies the subscribers and loads nothing itself.
 */
#include "localization/FontUtility.h"

#include <vector>

#include "core/GameContext.h"
#include "platform/engine/Log.h"
#include "platform/render/TextShaper.h"

namespace Orvane {

namespace {

// The text shaper opens the font's faces (and keeps them for the labels that use it).
bool CanOpen(const std::string& name) { return TextShaper::FontExists(name); }

// The match is case-sensitive. FileFontName cuts four characters for the extension, so an
// extension of another length needs a change there too.
bool HasShaperExtension(const std::string& file) {
    auto ends = [&](const char* ext) {
        std::string e = ext;
        return file.size() > e.size() && file.compare(file.size() - e.size(), e.size(), e) == 0;
    };
    return ends(".ttf") || ends(".otf");
}

} // namespace

FontUtility* FontUtility::Instance() { return &GameContext::Current().Own<FontUtility>(); }

FontUtility::FontUtility() {
    FontDataPath = {
        {LanguageType::Korean, "Font/NotoSans-Bold"},
        {LanguageType::English, "Font/NotoSans-Bold"},
        {LanguageType::Thai, "Font/NotoSerifThai-Bold"},
    };
}

std::string FontUtility::GetFontResourceFilePath(LanguageType type) const {
    auto it = FontDataPath.find(type);
    if (it != FontDataPath.end()) return it->second;
    it = FontDataPath.find(LanguageType::English);
    return it != FontDataPath.end() ? it->second : std::string();
}

const Font* FontUtility::GetFontResource(LanguageType type) {
    // The pointer test matters after ClearFont, when the type is Max: a request for Max must still
    // load.
    if (_curFont && type == _curFontType) return _curFont.get();
    // Destroys the previous font, so pointers returned by earlier calls for another language are
    // no longer valid.
    ClearFont();
    _curFont = Load(type);
    ++_loadCount;
    _loadedDone = true;
    _curFontType = type;
    // Han characters take the forms of the language being read.
    TextShaper::DefaultLanguage(LanguageTypes::HanForms(type));
    return _curFont.get();
}

std::unique_ptr<Font> FontUtility::Load(LanguageType type) {
    std::string path = GetFontResourceFilePath(type);
    if (!path.empty() && CanOpen(path)) return std::make_unique<Font>(path, path, Font::Source::Resource, 0);

    Log::Warning("Font resource \"" + path + "\" could not be loaded; using a system font");
    std::string sans = SystemDefaultFontFile();
    if (!sans.empty()) {
        std::string name = FileFontName(sans);
        if (CanOpen(name)) return std::make_unique<Font>(name, sans, Font::Source::SystemDefault, 0);
    }
    for (const std::string& file : InstalledFontFiles()) {
        std::string name = FileFontName(file);
        if (CanOpen(name)) return std::make_unique<Font>(name, file, Font::Source::Installed, 12);
    }
    Log::Error("No font could be loaded: texts are drawn as placeholder boxes");
    // A Missing font is returned instead of null, so GetFontResource has an object to hand out and
    // does not repeat the search for the same language.
    return std::make_unique<Font>(path, path, Font::Source::Missing, 0);
}

void FontUtility::ClearFont() {
    _curFont.reset();
    _loadedDone = false;
    _curFontType = LanguageType::Max;
}

void FontUtility::ChangeFont() {
    if (!ChangeFontCallback.Empty()) ChangeFontCallback.Invoke();
}

std::string FontUtility::FileFontName(const std::string& file) {
    if (file.empty() || file[0] != '/' || !HasShaperExtension(file)) return file;
    // The shaper looks fonts up as <resource root>/<name><.ttf|.otf>: climbing above any root
    // reaches "/", from where the absolute path leads to the file.
    std::string name;
    for (int i = 0; i < 48; ++i) name += "../";
    // Drops the leading slash and the four-character extension: "/usr/a.ttf" has 10 characters,
    // and the 5 from position 1 give "usr/a".
    name += file.substr(1, file.size() - 5);
    return name;
}

} // namespace Orvane
