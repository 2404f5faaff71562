#pragma once
// The font of each language, loaded once per language and kept for the run (by its game context).
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "localization/LanguageType.h"
#include "platform/engine/Event.h"

namespace Orvane {

// A loaded font: what a label takes as its font name, and where it came from.
class Font {
public:
    enum class Source { Resource, SystemDefault, Installed, Missing };

    Font(std::string name, std::string file, Source source, int size)
        : _name(std::move(name)), _file(std::move(file)), _source(source), _size(size) {}

    // The name for Text::Font (a resource path, or a name that reaches a system font file).
    const std::string& Name() const { return _name; }
    // The resource path, or the system font file.
    const std::string& File() const { return _file; }
    Source GetSource() const { return _source; }
    // The point size a dynamic system font was made with; 0 for resource fonts (labels keep theirs).
    int Size() const { return _size; }

private:
    std::string _name;
    std::string _file;
    Source _source;
    int _size;
};

class FontUtility {
public:
    // The fonts of this run's game context.
    static FontUtility* Instance();
    // The shipped font paths, nothing loaded.
    FontUtility();

    // A font is ready.
    static bool LoadedDone() { return Instance()->_loadedDone; }
    // Labels that follow font changes subscribe here.
    Event<> ChangeFontCallback;

    // Language -> font resource; languages without an entry use English's.
    std::map<LanguageType, std::string> FontDataPath;

    // The font of `type`, loaded when the cached one is for another language.
    const Font* GetFontResource(LanguageType type);
    std::string GetFontResourceFilePath(LanguageType type) const;
    // Forgets the loaded font.
    void ClearFont();
    // Tells the subscribed labels that the font changed.
    void ChangeFont();

    LanguageType CurrentFontType() const { return _curFontType; }
    const Font* CurrentFont() const { return _curFont.get(); }
    // Loads done so far (each one a different language, or after ClearFont).
    int LoadCount() const { return _loadCount; }

    // The system's default sans-serif font file (fontconfig), or "".
    static std::string SystemDefaultFontFile();
    // Every scalable font file installed, in fontconfig's order.
    static std::vector<std::string> InstalledFontFiles();
    // A label font name that reaches an absolute font file through the shaper's resource roots.
    static std::string FileFontName(const std::string& file);

private:
    std::unique_ptr<Font> Load(LanguageType type);

    std::unique_ptr<Font> _curFont;
    LanguageType _curFontType = LanguageType::Max;
    int _loadCount = 0;
    bool _loadedDone = false;
};

} // namespace Orvane
