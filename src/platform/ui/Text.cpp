/*
 * Shapes a string into glyph quads for the interface mesh and answers size queries about it.
 * Setters only invalidate the layout; PopulateMesh and Extents call Generate when the layout is
 * invalid or the rectangle or canvas scale has changed. Shaping is done in screen pixels, and
 * results are divided by the scale to return to canvas units.
 */
#include "platform/ui/Text.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Orvane {

namespace {
// Reports whether the value changed, so that setting an equal value triggers no new layout.
template <class T>
bool Assign(T& field, const T& v) {
    if (field == v) return false;
    field = v;
    return true;
}
} // namespace

#define ET_TEXT_SETTER(Name, Type, field)      \
    void Text::Name(Type v) {                  \
        if (!Assign(field, v)) return;         \
        _layoutValid = false;                  \
        SetVerticesDirty();                    \
    }
ET_TEXT_SETTER(Font, const std::string&, _font)
ET_TEXT_SETTER(FontSize, int, _fontSize)
ET_TEXT_SETTER(Alignment, TextAnchor, _alignment)
ET_TEXT_SETTER(LineSpacing, float, _lineSpacing)
ET_TEXT_SETTER(HorizontalOverflow, HorizontalWrapMode, _hOverflow)
ET_TEXT_SETTER(VerticalOverflow, VerticalWrapMode, _vOverflow)
ET_TEXT_SETTER(ResizeTextForBestFit, bool, _bestFit)
ET_TEXT_SETTER(ResizeTextMinSize, int, _minSize)
ET_TEXT_SETTER(ResizeTextMaxSize, int, _maxSize)
ET_TEXT_SETTER(Language, const std::string&, _language)
#undef ET_TEXT_SETTER

void Text::SetText(const std::string& t) {
    if (!Assign(_text, t)) return;
    _layoutValid = false;
    SetVerticesDirty();
}

Orvane::Rect Text::MeshBounds(const Orvane::Rect& r, bool& unbounded) const {
    // Overflowing text may reach anywhere; fitted text stays in its box give or take a glyph.
    unbounded = _hOverflow == HorizontalWrapMode::Overflow || _vOverflow == VerticalWrapMode::Overflow;
    // Pads each side by the larger size, as best fit may exceed _fontSize: sizes 14 and 40 give a
    // margin of 40.
    float m = static_cast<float>(std::max(_fontSize, _maxSize));
    return {r.x - m, r.y - m, r.width + 2 * m, r.height + 2 * m};
}

float Text::CanvasScale() const {
    // The canvas above rarely changes; look it up again only when the cached one is gone or no
    // longer an ancestor.
    Canvas* c = _canvas.Get();
    if (!c || !GetTransform()->IsChildOf(c->GetTransform())) {
        c = GetCanvas();
        const_cast<Text*>(this)->_canvas = c;
    }
    float s = c ? c->ScaleFactor() : 1.0f;
    // Callers divide by this value, so a zero or negative scale becomes 1.
    return s > 0 ? s : 1.0f;
}

// A change of canvas scale calls no setter here, so it has to be detected by comparison.
bool Text::NeedsRebuild() { return CanvasScale() != _layoutScale; }

TextStyle& Text::Style(const Orvane::Rect& r, float scale, float size) const {
    // Filled in place: assigning the same strings again reuses their storage.
    TextStyle& st = _style;
    st.font = _font;
    st.pixelSize = size * scale;
    st.boxWidth = r.width * scale;
    st.boxHeight = r.height * scale;
    st.wrap = _hOverflow == HorizontalWrapMode::Wrap;
    // The anchor counts along rows of three: value 5 gives column 2 and row 1.
    int a = static_cast<int>(_alignment);
    st.hAlign = static_cast<HorizontalAlign>(a % 3);
    st.vAlign = static_cast<VerticalAlign>(a / 3);
    st.lineSpacing = _lineSpacing;
    st.language = _language;
    return st;
}

void Text::Generate(const Orvane::Rect& r) {
    float scale = CanvasScale();
    int size = _fontSize;
    if (_bestFit && !_text.empty()) {
        // Binary search for the largest size that fits, assuming that text grows with its size.
        // Limits 10 and 40 try 25 first, then 33 if it fits or 17 if not. If nothing fits, the
        // lower limit is used.
        int lo = std::min(_minSize, _maxSize), hi = std::max(_minSize, _maxSize), best = lo;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            const TextStyle& st = Style(r, scale, static_cast<float>(mid));
            TextShaper::MeasureInto(_text, st, _measure);
            const TextLayout& m = _measure;
            bool fits = m.extents.x <= st.boxWidth + 0.5f && m.extents.y <= st.boxHeight + 0.5f;
            if (fits) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = best;
    }
    // The search leaves the last size it tried in the shared style, so the style is filled again
    // with the chosen one.
    const TextStyle& st = Style(r, scale, static_cast<float>(size));
    TextShaper::ShapeInto(_text, st, _layout);
    // Truncate: keep only the lines that fit the rectangle, then lay those out again so the
    // alignment applies to what is shown.
    if (_vOverflow == VerticalWrapMode::Truncate && _layout.lineCount > 1 && _layout.extents.y > st.boxHeight + 0.5f) {
        float step = _layout.lineHeight * _lineSpacing;
        float first = _layout.ascent + _layout.descent;
        // The first line needs its full height and later ones a step each: a box of 100 with first
        // 20 and step 24 fits 1 + 3 = 4 lines.
        int fit = step > 0 ? 1 + static_cast<int>((st.boxHeight - first) / step) : _layout.lineCount;
        // The cast rounds towards zero, so a box slightly too short would otherwise still count
        // one line.
        if (st.boxHeight < first) fit = 0;
        if (fit < _layout.lineCount) {
            size_t cut = _text.size();
            for (const GlyphQuad& g : _layout.glyphs)
                if (g.line >= fit && g.cluster < cut) cut = g.cluster;
            if (fit <= 0) cut = 0;
            std::string shown = _text.substr(0, cut);
            // Whitespace left at the cut would otherwise take part in the new layout.
            while (!shown.empty() && (shown.back() == ' ' || shown.back() == '\n' || shown.back() == '\r'))
                shown.pop_back();
            _layout = TextShaper::Shape(shown, st);
        }
    }
    _usedSize = size;
    _layoutScale = scale;
    _layoutRect = r;
    _layoutValid = true;
}

void Text::PopulateMesh(const Orvane::Rect& r, std::vector<UIQuad>& quads) {
    // The rectangle and scale are compared too, because they can change without a setter running.
    if (!_layoutValid || !(r == _layoutRect) || CanvasScale() != _layoutScale) Generate(r);
    float inv = 1.0f / _layoutScale;
    Color32 col = VertexColor();
    for (const GlyphQuad& g : _layout.glyphs) {
        Rect q{r.x + g.rect.x * inv, r.y + g.rect.y * inv, g.rect.width * inv, g.rect.height * inv};
        quads.push_back(MakeQuad(q, g.uv, col, g.texture));
    }
}

// Returns 0 until a layout with glyphs exists; it doesn't generate one.
TextureId Text::MainTexture() const { return _layout.glyphs.empty() ? 0 : _layout.glyphs.front().texture; }

Vector2 Text::Extents() {
    Orvane::Rect r = GetRectTransform() ? GetRectTransform()->GetRect() : Orvane::Rect{};
    if (!_layoutValid || !(r == _layoutRect) || CanvasScale() != _layoutScale) Generate(r);
    return _layout.extents / _layoutScale;
}

int Text::FontSizeUsedForBestFit() {
    // Called for its side effect of bringing the layout up to date; LineCount and MissingGlyphs do
    // the same.
    Extents();
    return _usedSize;
}

int Text::LineCount() {
    Extents();
    return _layout.lineCount;
}

bool Text::MissingGlyphs() {
    Extents();
    return _layout.missingGlyphs;
}

// Measures at _fontSize, ignoring best fit, and writes to _measure so the displayed layout stays
// intact.
float Text::PreferredWidth() {
    Orvane::Rect r = GetRectTransform() ? GetRectTransform()->GetRect() : Orvane::Rect{};
    float scale = CanvasScale();
    // Style() writes wrap anew each time, so switching it off here lasts for this measure only.
    TextStyle& st = Style(r, scale, static_cast<float>(_fontSize));
    st.wrap = false;
    TextShaper::MeasureInto(_text, st, _measure);
    return _measure.preferredWidth / scale;
}

float Text::PreferredHeight() {
    Orvane::Rect r = GetRectTransform() ? GetRectTransform()->GetRect() : Orvane::Rect{};
    float scale = CanvasScale();
    // Wrapping stays as configured, so the height depends on the rectangle's current width.
    TextShaper::MeasureInto(_text, Style(r, scale, static_cast<float>(_fontSize)), _measure);
    return _measure.preferredHeight / scale;
}

} // namespace Orvane
