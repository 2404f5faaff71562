/*
 * Turns UTF-8 text into measured lines and textured glyph quads. Run drives it: LoadStack finds
 * the font's faces, ShapeAll decodes the text and shapes it with HarfBuzz run by run, BreakLines
 * cuts the glyphs into lines, and GlyphFor draws missing glyphs with FreeType into shared texture
 * pages. Measuring takes the same path but stops short of drawing glyphs. Faces, stacks, glyphs
 * and pages live in one process-wide cache, and the scratch buffers are static; neither is locked,
 * so calls must not overlap on different threads.
 */
#include "platform/render/TextShaper.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/engine/Log.h"
#include "platform/render/ResourceFiles.h"

namespace Orvane {

namespace {

// Glyph pages are RGBA and the driver keeps a copy of each. A game in one language fills a quarter
// (English) to two fifths (Japanese) of a 1024-texel page, so 512-texel pages, added as they fill,
// hold the same glyphs in about half the memory.
constexpr int kPage = 512;

// One loaded font file, shared by all the sizes it is used at. The size is state of the face, so
// code must call SetSize before it shapes, measures or loads a glyph.
struct Face {
    std::string file;
    std::vector<uint8_t> data;  // FreeType reads from memory we keep alive
    FT_Face ft = nullptr;
    hb_font_t* hb = nullptr;
    int sizeSet = 0;
    // Runs before the members are destroyed, so `data` is still there while FreeType closes the
    // face that reads from it.
    ~Face() {
        if (hb) hb_font_destroy(hb);
        if (ft) FT_Done_Face(ft);
    }
    void SetSize(int px) {
        if (px == sizeSet) return;
        FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(px));
        // HarfBuzz keeps its own scale taken from the FreeType face; without this call it would go
        // on shaping at the previous size.
        hb_ft_font_changed(hb);
        sizeSet = px;
    }
};

// Faces in fallback order, owned by Cache::faces. An empty stack is valid and gives placeholder
// boxes.
struct Stack {
    std::vector<Face*> faces;
};

// A cached glyph image. `ready` means that loading was tried, not that it worked; zero w or h
// means there is nothing to draw. `left` and `top` lead from the pen position on the baseline to
// the bitmap's top-left corner, in pixels.
struct Glyph {
    bool ready = false;
    TextureId texture = 0;
    Rect uv;
    int w = 0, h = 0, left = 0, top = 0;
};

// A page is filled in rows from the top: x and y are the next free spot, and `shelf` is the height
// of the tallest glyph in the current row. Starting at 1 leaves an empty texel along the edge.
struct GlyphPage {
    std::shared_ptr<Texture> texture;
    int x = 1, y = 1, shelf = 0;
};

struct Cache {
    FT_Library ft = nullptr;
    std::map<std::string, std::unique_ptr<Face>> faces;  // by file
    std::map<std::string, Stack> stacks;                  // by resource path
    std::set<std::string> reportedMissing;
    std::map<std::tuple<Face*, int, uint32_t>, Glyph> glyphs;
    std::vector<GlyphPage> pages;
    std::string language = "en";

    Cache() { FT_Init_FreeType(&ft); }
    // Invalidates every Face pointer and every Stack or Glyph reference handed out before. The
    // FreeType library and the default language are kept, and a missing font can be reported
    // again.
    void Clear() {
        glyphs.clear();
        pages.clear();
        stacks.clear();
        faces.clear();
        reportedMissing.clear();
    }
};

// Never destroyed: glyph textures must outlive nothing at exit, and exit order is not ours to pick.
Cache& C() {
    static Cache* c = new Cache();
    return *c;
}

Face* LoadFace(const std::string& file) {
    auto& c = C();
    if (auto it = c.faces.find(file); it != c.faces.end()) return it->second.get();
    auto f = std::make_unique<Face>();
    f->file = file;
    std::ifstream in(file, std::ios::binary);
    f->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (f->data.empty() ||
        FT_New_Memory_Face(c.ft, f->data.data(), static_cast<FT_Long>(f->data.size()), 0, &f->ft) != 0) {
        Log::Warning("Font face unreadable: " + file);
        // The failure is remembered too, so a bad file is read and logged once until the cache is
        // cleared.
        c.faces[file] = nullptr;
        return nullptr;
    }
    // The HarfBuzz font takes its own reference to the FreeType face, so the destructor releases
    // both.
    f->hb = hb_ft_font_create_referenced(f->ft);
    Face* raw = f.get();
    c.faces[file] = std::move(f);
    return raw;
}

// The returned reference stays valid as other stacks are added, since map nodes do not move, but
// not after Clear. Empty results are cached as well, so a missing font costs one search.
const Stack& LoadStack(const std::string& resource) {
    auto& c = C();
    if (auto it = c.stacks.find(resource); it != c.stacks.end()) return it->second;
    Stack s;
    std::string desc = ResourceFiles::Resolve(resource, {".font"});
    if (!desc.empty()) {
        std::string dir = desc.substr(0, desc.find_last_of('/'));
        try {
            std::ifstream in(desc);
            auto j = nlohmann::json::parse(in);
            // Names are relative to the folder of the .font file. Unreadable faces are left out,
            // and if an entry throws, the faces loaded before it are kept.
            for (const auto& f : j.at("faces"))
                if (Face* face = LoadFace(dir + "/" + f.get<std::string>())) s.faces.push_back(face);
        } catch (const std::exception& e) {
            Log::Warning("Font stack broken: " + desc + ": " + e.what());
        }
    } else {
        // A plain font file under that path works too.
        std::string file = ResourceFiles::Resolve(resource, {".ttf", ".otf"});
        if (!file.empty())
            if (Face* face = LoadFace(file)) s.faces.push_back(face);
    }
    if (s.faces.empty() && c.reportedMissing.insert(resource).second)
        Log::Warning("Font not found: " + resource + " (text is drawn as placeholder boxes)");
    return c.stacks[resource] = std::move(s);
}

// Decodes one UTF-8 sequence; a malformed byte reads as U+FFFD and is skipped alone.
uint32_t Decode(const std::string& s, size_t& i) {
    uint8_t c = static_cast<uint8_t>(s[i]);
    int n;
    uint32_t cp;
    if (c < 0x80) {
        ++i;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        n = 1, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        n = 2, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        n = 3, cp = c & 0x07;
    } else {
        // Stray continuation bytes also land here, so one broken multi-byte sequence can give
        // several U+FFFD in a row.
        ++i;
        return 0xFFFD;
    }
    // The last continuation byte sits at i + n and must lie inside the string: a three-byte lead
    // at index 4 of a 6-byte string gives 4 + 2 >= 6, so it is cut off.
    if (i + n >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= n; ++k) {
        uint8_t cc = static_cast<uint8_t>(s[i + k]);
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: E3 81 82 starts with 3, becomes 3 * 64 + 1 = 193,
        // then 193 * 64 + 2 = 12354, which is U+3042.
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += n + 1;
    return cp;
}

struct Char {
    uint32_t cp;
    uint32_t byte;  // offset in the paragraph's source
    hb_script_t script;
};

// One glyph in reading order, with advance and offsets in pixels. Newlines and placeholder boxes
// are entries too, both with a null face, so BreakLines handles them like shaped glyphs.
struct ShapedGlyph {
    Face* face;  // null: placeholder box
    uint32_t gid;
    float advance, dx, dy;
    uint32_t cluster;  // byte offset in the whole string
    bool breakAfter;   // a line may end after this glyph
    bool space;
    bool newline;
};

// Scripts whose lines may break between letters, without a space. Hangul is not among them, so
// Korean text breaks at spaces and hyphens.
bool IsBreakableScript(hb_script_t s) {
    return s == HB_SCRIPT_HAN || s == HB_SCRIPT_HIRAGANA || s == HB_SCRIPT_KATAKANA || s == HB_SCRIPT_THAI;
}

bool IsMark(uint32_t cp) {
    hb_unicode_general_category_t g = hb_unicode_general_category(hb_unicode_funcs_get_default(), cp);
    return g == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK || g == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
           g == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

hb_language_t LanguageOf(const std::string& code) {
    return hb_language_from_string(code.c_str(), static_cast<int>(code.size()));
}

// Whole sizes of at least 1, so 15.5 and 16 share the same cached glyphs.
int PixelSize(float size) { return std::max(1, static_cast<int>(std::lround(size))); }

// Shapes the whole string into glyphs with break opportunities; runs split by script, then by face.
// Scratch buffers are kept between calls: shaping a changing label (a countdown) must not allocate.
void ShapeAll(const std::string& text, const Stack& stack, int px, const std::string& lang, bool& missing,
              std::vector<ShapedGlyph>& out) {
    out.clear();
    static std::vector<Char> chars;
    chars.clear();
    hb_unicode_funcs_t* uf = hb_unicode_funcs_get_default();
    for (size_t i = 0; i < text.size();) {
        uint32_t at = static_cast<uint32_t>(i);
        uint32_t cp = Decode(text, i);
        chars.push_back({cp, at, hb_unicode_script(uf, cp)});
    }
    // Common and inherited characters (spaces, digits, marks) join the run before them, or after.
    hb_script_t last = HB_SCRIPT_INVALID;
    for (auto& ch : chars) {
        if (ch.script == HB_SCRIPT_COMMON || ch.script == HB_SCRIPT_INHERITED || ch.script == HB_SCRIPT_UNKNOWN) {
            if (last != HB_SCRIPT_INVALID) ch.script = last;
        } else {
            last = ch.script;
        }
    }
    // The backward pass fills what the forward pass left: characters ahead of the first real
    // script, such as an opening bracket. Text with no script of its own, like "12:30", becomes
    // Latin.
    hb_script_t next = HB_SCRIPT_LATIN;
    for (auto it = chars.rbegin(); it != chars.rend(); ++it) {
        if (it->script == HB_SCRIPT_COMMON || it->script == HB_SCRIPT_INHERITED || it->script == HB_SCRIPT_UNKNOWN)
            it->script = next;
        else
            next = it->script;
    }
    for (auto& f : stack.faces) f->SetSize(px);
    // Returns the preferred face if it has the character, else the first in the stack that does,
    // else -1. Keeping the preferred face avoids splitting a run at a space or digit that an
    // earlier face also has.
    auto faceFor = [&](size_t k, int prefer) -> int {
        uint32_t cp = chars[k].cp;
        if (prefer >= 0 && FT_Get_Char_Index(stack.faces[prefer]->ft, cp)) return prefer;
        for (size_t f = 0; f < stack.faces.size(); ++f)
            if (FT_Get_Char_Index(stack.faces[f]->ft, cp)) return static_cast<int>(f);
        return -1;
    };
    hb_language_t hbLang = LanguageOf(lang.empty() ? C().language : lang);
    static hb_buffer_t* buf = hb_buffer_create();
    size_t k = 0;
    while (k < chars.size()) {
        // A newline is never shaped; it becomes an entry of its own that BreakLines uses to end
        // the line.
        if (chars[k].cp == '\n') {
            out.push_back({nullptr, 0, 0, 0, 0, chars[k].byte, true, false, true});
            ++k;
            continue;
        }
        hb_script_t script = chars[k].script;
        int face = faceFor(k, -1);
        size_t end = k + 1;
        while (end < chars.size() && chars[end].cp != '\n' && chars[end].script == script) {
            // Marks stay with their base; other characters keep the run's face while it covers them.
            if (!IsMark(chars[end].cp) && faceFor(end, face) != face) break;
            ++end;
        }
        uint32_t startByte = chars[k].byte;
        uint32_t endByte = end < chars.size() ? chars[end].byte : static_cast<uint32_t>(text.size());
        if (face < 0) {
            // No face covers it: a visible box per character.
            missing = true;
            for (size_t q = k; q < end; ++q) {
                // Advances are guesses from the size: at 20 pixels a box takes 12 and a space 6. A
                // line may break after each box.
                bool space = chars[q].cp == ' ';
                out.push_back({nullptr, 0, px * (space ? 0.3f : 0.6f), 0, 0, chars[q].byte, true, space, false});
            }
            k = end;
            continue;
        }
        Face* f = stack.faces[face];
        hb_buffer_clear_contents(buf);
        // The whole text is passed with the run's offset and length, so HarfBuzz sees the
        // neighbouring characters as context and reports clusters as byte offsets in the whole
        // string.
        hb_buffer_add_utf8(buf, text.c_str(), static_cast<int>(text.size()), startByte, static_cast<int>(endByte - startByte));
        hb_buffer_set_direction(buf, HB_DIRECTION_LTR);
        hb_buffer_set_script(buf, script);
        hb_buffer_set_language(buf, hbLang);
        hb_shape(f->hb, buf, nullptr, 0);
        unsigned n = 0;
        hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
        hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);
        for (unsigned g = 0; g < n; ++g) {
            // Glyph 0 is the font's "not defined" glyph. It can still occur here, for instance for
            // a mark that stayed with its base although the face lacks it.
            if (info[g].codepoint == 0) missing = true;
            // HarfBuzz answers in 1/64 pixel here: an advance of 704 is 11 pixels.
            ShapedGlyph sg{f, info[g].codepoint, pos[g].x_advance / 64.0f, pos[g].x_offset / 64.0f, pos[g].y_offset / 64.0f,
                           info[g].cluster, false, false, false};
            // Find the character of this cluster to decide on line breaks.
            size_t ci = k;
            while (ci + 1 < end && chars[ci + 1].byte <= info[g].cluster) ++ci;
            uint32_t cp = chars[ci].cp;
            sg.space = cp == ' ' || cp == 0x3000 || cp == '\t';
            // Only the last glyph of a cluster may allow a break, so a base letter is not parted
            // from marks shaped with it.
            bool lastOfCluster = g + 1 == n || info[g + 1].cluster != info[g].cluster;
            if (lastOfCluster) {
                // Looks past the end of the run on purpose: in Latin text followed directly by
                // Han, the last Latin letter may end the line.
                uint32_t nextCp = ci + 1 < chars.size() ? chars[ci + 1].cp : 0;
                // Thai following vowels written as letters (SARA A, AA, AM, LAKKHANGYAO) bind like marks.
                bool nextIsMark = nextCp && (IsMark(nextCp) || nextCp == 0x0E30 || nextCp == 0x0E32 ||
                                             nextCp == 0x0E33 || nextCp == 0x0E45);
                // Thai leading vowels and marks bind to their neighbours; other CJK/Thai letters may break.
                sg.breakAfter = sg.space || cp == '-' ||
                                (IsBreakableScript(chars[ci].script) && !nextIsMark && !(cp >= 0x0E40 && cp <= 0x0E44)) ||
                                (nextCp && IsBreakableScript(hb_unicode_script(uf, nextCp)) && !nextIsMark);
            }
            out.push_back(sg);
        }
        k = end;
    }
}

// Draws the glyph on first use and returns the cached entry afterwards. The reference stays valid
// until the cache is cleared.
const Glyph& GlyphFor(Face* face, int px, uint32_t gid) {
    auto& c = C();
    Glyph& g = c.glyphs[{face, px, gid}];
    if (g.ready) return g;
    // Set before loading, so a glyph that fails is kept as an empty one and not tried again for
    // each text.
    g.ready = true;
    face->SetSize(px);
    if (FT_Load_Glyph(face->ft, gid, FT_LOAD_DEFAULT) != 0 || FT_Render_Glyph(face->ft->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return g;
    const FT_Bitmap& bm = face->ft->glyph->bitmap;
    g.w = static_cast<int>(bm.width);
    g.h = static_cast<int>(bm.rows);
    g.left = face->ft->glyph->bitmap_left;
    g.top = face->ft->glyph->bitmap_top;
    if (g.w == 0 || g.h == 0) return g;
    // A glyph needs a free texel on both sides, so 510 is the largest that fits. A bigger one is
    // not drawn, but its advance still moves the pen.
    if (g.w + 2 > kPage || g.h + 2 > kPage) {
        g.w = g.h = 0;
        return g;
    }
    if (c.pages.empty()) c.pages.push_back({Texture::Create(kPage, kPage), 1, 1, 0});
    GlyphPage* page = &c.pages.back();
    // Starts a new row when the glyph and its gap do not fit: at x = 480 a width of 35 needs 480 +
    // 35 + 1 = 516 > 512.
    if (page->x + g.w + 1 > kPage) {
        page->x = 1;
        page->y += page->shelf + 1;
        page->shelf = 0;
    }
    // Checked after the row change, which may have moved y. Only the last page is ever filled, so
    // space left on earlier pages stays unused.
    if (page->y + g.h + 1 > kPage) {
        c.pages.push_back({Texture::Create(kPage, kPage), 1, 1, 0});
        page = &c.pages.back();
    }
    std::vector<uint8_t> rgba(static_cast<size_t>(g.w) * g.h * 4);
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * g.w + x) * 4];
            // White with the coverage in alpha, so the quad's vertex colour alone decides the text
            // colour.
            p[0] = p[1] = p[2] = 255;
            // Rows are `pitch` bytes apart, which can be more than the glyph's width.
            p[3] = bm.buffer[y * bm.pitch + x];
        }
    page->texture->SetRegion(page->x, page->y, g.w, g.h, rgba.data());
    float inv = 1.0f / kPage;
    // Pixel rows run from the top; texture coordinates from the bottom.
    g.uv = Rect(page->x * inv, 1.0f - (page->y + g.h) * inv, g.w * inv, g.h * inv);
    g.texture = page->texture->Id();
    page->x += g.w + 1;
    page->shelf = std::max(page->shelf, g.h);
    return g;
}

struct Metrics {
    float ascent, descent, lineHeight;
};

// Only the first face counts, so a fallback glyph does not change the line spacing. FreeType's
// descender is negative below the baseline and is turned positive here. Without faces, 20 pixels
// give 16, 4 and 24.
Metrics MetricsOf(const Stack& stack, int px) {
    if (stack.faces.empty()) return {px * 0.8f, px * 0.2f, px * 1.2f};
    Face* f = stack.faces.front();
    f->SetSize(px);
    const FT_Size_Metrics& m = f->ft->size->metrics;
    return {m.ascender / 64.0f, -m.descender / 64.0f, m.height / 64.0f};
}

// The range includes trailing spaces but not the newline; the width leaves those spaces out.
struct Line {
    size_t first, last;  // glyph range [first, last)
    float width;
};

// Fills each line greedily and, on overflow, goes back to the last break opportunity. A wrapWidth
// of 0 breaks at newlines only.
void BreakLines(const std::vector<ShapedGlyph>& gs, float wrapWidth, std::vector<Line>& lines) {
    lines.clear();
    size_t start = 0;
    // `<=` lets text that ends in a newline produce a last, empty line: "a\n" gives two lines.
    while (start <= gs.size()) {
        float x = 0;
        size_t i = start;
        size_t lastBreak = SIZE_MAX;
        bool ended = false;
        for (; i < gs.size(); ++i) {
            if (gs[i].newline) {
                ended = true;
                break;
            }
            // Spaces never overflow, and `i > start` puts at least one glyph on each line, without
            // which a very narrow box would loop forever. The 0.01 absorbs float error when the
            // box is exactly as wide as the text.
            if (wrapWidth > 0 && x + gs[i].advance > wrapWidth + 0.01f && !gs[i].space && i > start) {
                // With no break opportunity, the word is cut before this glyph. Example: "aaa bbb"
                // at 10 per glyph and width 50 overflows at index 5 or later; the last break is
                // the space at 3, so the next line starts at 4.
                size_t cut = lastBreak != SIZE_MAX ? lastBreak + 1 : i;
                i = cut;
                break;
            }
            x += gs[i].advance;
            if (gs[i].breakAfter) lastBreak = i;
        }
        size_t end = i;
        // Trailing spaces hang past the edge and do not count.
        float w = 0;
        size_t visibleEnd = end;
        while (visibleEnd > start && gs[visibleEnd - 1].space) --visibleEnd;
        for (size_t q = start; q < visibleEnd; ++q) w += gs[q].advance;
        lines.push_back({start, end, w});
        if (ended) start = end + 1;  // skip the newline
        else if (end >= gs.size()) break;
        else start = end;
        // Leading spaces of a wrapped line are dropped.
        if (!ended)
            while (start < gs.size() && gs[start].space) ++start;
        if (start == gs.size() && !ended) break;
    }
}

// The common path of shaping and measuring. `out` is reset but keeps its buffers, so a caller that
// reuses one layout avoids allocations.
void Run(const std::string& text, const TextStyle& style, bool makeGlyphs, TextLayout& out) {
    out.glyphs.clear();
    out.lineWidths.clear();
    out.lineCount = 0;
    out.extents = {};
    out.bounds = {};
    out.preferredWidth = out.preferredHeight = 0;
    out.missingGlyphs = false;
    // Most texts have no more glyphs than bytes: a label that changes (a count, a clock) keeps its room.
    if (makeGlyphs && out.glyphs.capacity() < text.size()) out.glyphs.reserve(text.size() + 16);
    if (out.lineWidths.capacity() < 4) out.lineWidths.reserve(4);
    const Stack& stack = LoadStack(style.font);
    int px = PixelSize(style.pixelSize);
    Metrics m = MetricsOf(stack, px);
    out.ascent = m.ascent;
    out.descent = m.descent;
    out.lineHeight = m.lineHeight;
    static std::vector<ShapedGlyph> gs;
    static std::vector<Line> unwrapped, wrapped;
    ShapeAll(text, stack, px, style.language, out.missingGlyphs, gs);

    float step = m.lineHeight * style.lineSpacing;
    // The last line adds only ascent and descent, not a full step: with 16, 4 and a step of 24,
    // three lines take 48 + 20 = 68.
    auto heightOf = [&](size_t n) { return n == 0 ? 0.0f : step * (n - 1) + m.ascent + m.descent; };
    // Always needed, because the preferred width is that of the text without wrapping.
    BreakLines(gs, 0, unwrapped);
    for (const Line& l : unwrapped) out.preferredWidth = std::max(out.preferredWidth, l.width);
    bool wrapping = style.wrap && style.boxWidth > 0;
    if (wrapping) BreakLines(gs, style.boxWidth, wrapped);
    std::vector<Line>& lines = wrapping ? wrapped : unwrapped;
    // BreakLines gives one empty line even for no glyphs; empty text is to have no lines and no
    // height.
    if (text.empty()) lines.clear();
    out.preferredHeight = heightOf(lines.size());
    out.lineCount = static_cast<int>(lines.size());
    float widest = 0;
    for (const Line& l : lines) {
        out.lineWidths.push_back(l.width);
        widest = std::max(widest, l.width);
    }
    float total = heightOf(lines.size());
    out.extents = {widest, total};

    // The y axis points up from the bottom of the box, and `top` is the upper edge of the text
    // block. Middle, with a box of 100 and a total of 68, gives 84, so the block spans 16 to 84.
    float top;
    switch (style.vAlign) {
    case VerticalAlign::Top: top = style.boxHeight; break;
    case VerticalAlign::Middle: top = style.boxHeight * 0.5f + total * 0.5f; break;
    default: top = total; break;
    }
    float minX = 1e30f, maxX = -1e30f;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        float x0 = 0;
        if (style.hAlign == HorizontalAlign::Center) x0 = (style.boxWidth - l.width) * 0.5f;
        else if (style.hAlign == HorizontalAlign::Right) x0 = style.boxWidth - l.width;
        minX = std::min(minX, x0);
        maxX = std::max(maxX, x0 + l.width);
        // Comes after the minimum and maximum are updated, so measuring gives the same bounds as
        // shaping.
        if (!makeGlyphs) continue;
        // With top 84, ascent 16 and step 24, the baselines are 68, 44 and 20.
        float baseline = top - m.ascent - step * li;
        float pen = x0;
        for (size_t q = l.first; q < l.last && q < gs.size(); ++q) {
            const ShapedGlyph& g = gs[q];
            if (g.newline) continue;
            if (!g.face) {
                if (!g.space) {
                    GlyphQuad box;
                    box.rect = Rect(std::round(pen + g.advance * 0.1f), std::round(baseline), std::round(g.advance * 0.8f), std::round(m.ascent * 0.8f));
                    box.uv = Rect(0, 0, 1, 1);
                    box.texture = 0;
                    box.cluster = g.cluster;
                    box.line = static_cast<int>(li);
                    out.glyphs.push_back(box);
                }
            } else {
                const Glyph& gl = GlyphFor(g.face, px, g.gid);
                if (gl.w > 0 && gl.h > 0) {
                    GlyphQuad gq;
                    // Whole pixels keep glyphs crisp.
                    float gx = std::round(pen + g.dx) + gl.left;
                    // `top` counts up from the baseline and the rect starts at its lower edge:
                    // baseline 68, top 14 and height 18 give 64.
                    float gy = std::round(baseline + g.dy) + gl.top - gl.h;
                    gq.rect = Rect(gx, gy, static_cast<float>(gl.w), static_cast<float>(gl.h));
                    gq.uv = gl.uv;
                    gq.texture = gl.texture;
                    gq.cluster = g.cluster;
                    gq.line = static_cast<int>(li);
                    out.glyphs.push_back(gq);
                }
            }
            // The pen itself is not rounded, so rounding errors do not add up along the line.
            pen += g.advance;
        }
    }
    // Without lines the limits still hold their start values, so the bounds stay zero.
    if (!lines.empty()) out.bounds = Rect(minX, top - total, maxX - minX, total);
}

} // namespace

TextLayout TextShaper::Shape(const std::string& utf8, const TextStyle& style) {
    TextLayout out;
    Run(utf8, style, true, out);
    return out;
}
TextLayout TextShaper::Measure(const std::string& utf8, const TextStyle& style) {
    TextLayout out;
    Run(utf8, style, false, out);
    return out;
}
void TextShaper::ShapeInto(const std::string& utf8, const TextStyle& style, TextLayout& out) { Run(utf8, style, true, out); }
void TextShaper::MeasureInto(const std::string& utf8, const TextStyle& style, TextLayout& out) {
    Run(utf8, style, false, out);
}

// The bare font value; TextStyle::lineSpacing is not applied.
float TextShaper::LineHeight(const std::string& font, float pixelSize) {
    return MetricsOf(LoadStack(font), PixelSize(pixelSize)).lineHeight;
}

float TextShaper::PreferredWidth(const std::string& utf8, const TextStyle& style) { return Measure(utf8, style).preferredWidth; }
// Follows the style's wrapping, unlike PreferredWidth, so the result depends on boxWidth when wrap
// is on.
float TextShaper::PreferredHeight(const std::string& utf8, const TextStyle& style) { return Measure(utf8, style).preferredHeight; }

// Nothing needs clearing: the language affects shaping only, and glyphs are cached by glyph id.
void TextShaper::DefaultLanguage(const std::string& code) { C().language = code.empty() ? "en" : code; }
const std::string& TextShaper::DefaultLanguage() { return C().language; }

bool TextShaper::FontExists(const std::string& font) {
    auto& c = C();
    bool wasReported = c.reportedMissing.count(font) > 0;
    // Loads the stack as a side effect, so the first check reads the font files and may log a
    // warning. A font whose faces are all unreadable counts as missing.
    bool ok = !LoadStack(font).faces.empty();
    if (!ok && !wasReported) c.reportedMissing.insert(font);
    return ok;
}

// Layouts made earlier hold texture ids of pages the cache has let go, so shape their text again
// before drawing.
void TextShaper::ClearCache() { C().Clear(); }

} // namespace Orvane
