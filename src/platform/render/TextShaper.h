#pragma once
// Shaping and measuring text for the interface (FreeType + HarfBuzz).
//
// A font resource ("Font/NotoSans-Bold", "Font/NotoSerifThai-Bold") is a stack of faces tried in
// order for each character; the text is split into runs by script and each run is shaped with the
// first face of the stack that covers it. Glyphs are rasterised once per face and pixel size into
// shared atlas textures (white with coverage in alpha), so a text is drawn with the interface pass
// like any other quads.
//
// Layout space: pixels, origin at the bottom-left of the text box, y up (screen space minus the
// box's position). Missing fonts log their path and fall back to the built-in placeholder face stack.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Texture.h"

namespace Orvane {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    std::string font = "Font/NotoSans-Bold";
    float pixelSize = 32;
    float boxWidth = 0;   // the text box; wrapping width when `wrap`
    float boxHeight = 0;
    bool wrap = false;
    HorizontalAlign hAlign = HorizontalAlign::Left;
    VerticalAlign vAlign = VerticalAlign::Top;
    float lineSpacing = 1.0f;  // multiplies the font's line height
    // Picks the Han glyph forms: "ja", "ko", "zh-Hans", "zh-Hant" ("" = TextShaper::DefaultLanguage()).
    std::string language;
};

struct GlyphQuad {
    Rect rect;              // layout space
    Rect uv;                // in the atlas texture, origin bottom-left
    TextureId texture = 0;  // the glyph atlas page
    uint32_t cluster = 0;   // byte offset of the character in the source string
    int line = 0;
};

struct TextLayout {
    std::vector<GlyphQuad> glyphs;
    float lineHeight = 0;       // distance between baselines (before lineSpacing)
    float ascent = 0;           // above the baseline, positive
    float descent = 0;          // below the baseline, positive
    int lineCount = 0;
    std::vector<float> lineWidths;
    Vector2 extents;            // width of the widest line, height of all lines
    Rect bounds;                // where the lines sit in layout space after alignment
    float preferredWidth = 0;   // widest line without wrapping
    float preferredHeight = 0;  // height of all lines, wrapped at boxWidth when `wrap`
    bool missingGlyphs = false; // some character had no face in the stack
};

class TextShaper {
public:
    static TextLayout Shape(const std::string& utf8, const TextStyle& style);
    // The same into an existing layout, reusing its storage (no allocation once warmed up).
    static void ShapeInto(const std::string& utf8, const TextStyle& style, TextLayout& out);
    static void MeasureInto(const std::string& utf8, const TextStyle& style, TextLayout& out);
    // Shape() without producing glyph quads: extents and preferred sizes only.
    static TextLayout Measure(const std::string& utf8, const TextStyle& style);
    static float LineHeight(const std::string& font, float pixelSize);
    static float PreferredWidth(const std::string& utf8, const TextStyle& style);
    static float PreferredHeight(const std::string& utf8, const TextStyle& style);

    // The language whose Han forms are used when a style names none (set on a language change).
    static void DefaultLanguage(const std::string& code);
    static const std::string& DefaultLanguage();
    // True when the font resource exists (its faces are found on disk).
    static bool FontExists(const std::string& font);
    // Drops every loaded face and glyph atlas (tests, language reloads).
    static void ClearCache();
};

} // namespace Orvane
