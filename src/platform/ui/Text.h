#pragma once
// A label: UTF-8 text shaped by the renderer's text shaper (script runs, fallback faces, wrapping,
// alignment) and drawn as glyph quads from the shared glyph atlases.
//
// Sizes are in canvas units; the text is shaped at FontSize x the canvas scale factor so it stays
// sharp on large screens, and is re-shaped only when the text, a setting, the rectangle or the
// scale changes.
#include <string>

#include "platform/render/TextShaper.h"
#include "platform/ui/Graphic.h"

namespace Orvane {

enum class TextAnchor : int32_t {
    UpperLeft = 0, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};
enum class HorizontalWrapMode : int32_t { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode : int32_t { Truncate = 0, Overflow = 1 };

class Text : public Graphic {
public:
    static constexpr const char* DefaultFont = "Font/NotoSans-Bold";

    const std::string& GetText() const { return _text; }
    // Virtual so a label with its own layout aids (wrap, ellipsis) keeps them when set through a plain Text.
    virtual void SetText(const std::string& t);
    // Property spelling of the two above.
    const std::string& TextValue() const { return _text; }
    void TextValue(const std::string& t) { SetText(t); }

    // Font resource path ("Font/NotoSans-Bold").
    const std::string& Font() const { return _font; }
    void Font(const std::string& f);
    int FontSize() const { return _fontSize; }
    void FontSize(int s);
    TextAnchor Alignment() const { return _alignment; }
    void Alignment(TextAnchor a);
    float LineSpacing() const { return _lineSpacing; }
    void LineSpacing(float s);
    HorizontalWrapMode HorizontalOverflow() const { return _hOverflow; }
    void HorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode VerticalOverflow() const { return _vOverflow; }
    void VerticalOverflow(VerticalWrapMode m);
    // Shrinks (or grows) the size within [min, max] so the text fits the rectangle.
    bool ResizeTextForBestFit() const { return _bestFit; }
    void ResizeTextForBestFit(bool v);
    int ResizeTextMinSize() const { return _minSize; }
    void ResizeTextMinSize(int v);
    int ResizeTextMaxSize() const { return _maxSize; }
    void ResizeTextMaxSize(int v);
    // Han glyph forms ("ja", "ko", "zh-Hans", "zh-Hant"; "" = the shaper's default).
    const std::string& Language() const { return _language; }
    void Language(const std::string& l);

    // Width of the text on one line, and height when wrapped at the rectangle's width (canvas units).
    float PreferredWidth();
    float PreferredHeight();
    // Size of the lines as last laid out (canvas units) and the font size best fit chose.
    Vector2 Extents();
    int FontSizeUsedForBestFit();
    int LineCount();
    // Some character had no face in the font's stack (drawn as the placeholder box).
    bool MissingGlyphs();

    TextureId MainTexture() const override;
    Orvane::Rect MeshBounds(const Orvane::Rect& r, bool& unbounded) const override;

protected:
    void PopulateMesh(const Orvane::Rect& r, std::vector<UIQuad>& quads) override;
    bool NeedsRebuild() override;

private:
    TextStyle& Style(const Orvane::Rect& r, float scale, float size) const;
    mutable TextStyle _style;
    TextLayout _measure;
    float CanvasScale() const;
    void Generate(const Orvane::Rect& r);

    std::string _text;
    std::string _font = DefaultFont;
    std::string _language;
    int _fontSize = 40;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    float _lineSpacing = 1;
    HorizontalWrapMode _hOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode _vOverflow = VerticalWrapMode::Truncate;
    bool _bestFit = false;
    int _minSize = 10, _maxSize = 40;

    Ref<Canvas> _canvas;
    TextLayout _layout;
    float _layoutScale = 0;
    int _usedSize = 0;
    bool _layoutValid = false;
    Orvane::Rect _layoutRect;
};

} // namespace Orvane
