/*
 * Checks that text in many scripts is turned into placed glyphs and measured lines. A TextStyle
 * and a UTF-8 string go in, and Shape or Measure gives back a TextLayout with glyphs, line widths
 * and sizes. The tests compare layouts with each other or with a box, allowing small tolerances,
 * so they do not depend on exact font metrics. Broken input, a missing font and empty text must
 * give a usable layout too.
 */
#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/render/TextShaper.h"

namespace Orvane {
namespace {

// Sets just the font and size; wrapping, box and alignment keep their defaults unless a test
// changes them.
TextStyle Style(const char* font = "Font/NotoSans-Bold", float size = 24) {
    TextStyle s;
    s.font = font;
    s.pixelSize = size;
    return s;
}

// The name becomes part of the test name, so it may hold no spaces or punctuation.
struct ScriptCase {
    const char* name;
    const char* text;
    const char* font;
};

class ScriptTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptTest, EveryCharacterHasAGlyph) {
    TextLayout l = TextShaper::Shape(GetParam().text, Style(GetParam().font));
    EXPECT_FALSE(l.missingGlyphs);
    EXPECT_GT(l.glyphs.size(), 3u);
    EXPECT_GT(l.preferredWidth, 20);
}

// The last two cases mix scripts in one string, so characters must be found whichever of the two
// fonts is asked for first.
INSTANTIATE_TEST_SUITE_P(Scripts, ScriptTest,
                         ::testing::Values(ScriptCase{"Thai", "ภาษาไทย น้ำ ที่", "Font/NotoSerifThai-Bold"},
                                           ScriptCase{"Korean", "안녕하세요 게임", "Font/NotoSans-Bold"},
                                           ScriptCase{"Japanese", "こんにちは ゲーム", "Font/NotoSans-Bold"},
                                           ScriptCase{"Simplified", "你好 游戏 开始", "Font/NotoSans-Bold"},
                                           ScriptCase{"Traditional", "你好 遊戲 開始", "Font/NotoSans-Bold"},
                                           ScriptCase{"Vietnamese", "Tiếng Việt có dấu", "Font/NotoSans-Bold"},
                                           ScriptCase{"Russian", "Съешь же ещё", "Font/NotoSans-Bold"},
                                           ScriptCase{"LatinThenThai", "OK ภาษาไทย", "Font/NotoSerifThai-Bold"},
                                           ScriptCase{"ThaiInTheMainStack", "Level ๑ ภาษาไทย", "Font/NotoSans-Bold"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextShaper, ThaiMarksStackOnTheirBaseWithoutAdvancing) {
    // น้ำ: a consonant, a tone mark and SARA AM; the tone mark sits above the consonant.
    TextLayout l = TextShaper::Shape("น้ำ", Style("Font/NotoSerifThai-Bold", 40));
    ASSERT_GE(l.glyphs.size(), 3u);
    const GlyphQuad& base = l.glyphs[0];
    // A mark counts as stacked when its bottom is above the middle of the base and it starts left
    // of the base's right edge. A glyph that merely follows the base would fail the second
    // condition.
    bool markAbove = false;
    for (size_t i = 1; i < l.glyphs.size(); ++i)
        if (l.glyphs[i].rect.y > base.rect.y + base.rect.height * 0.5f && l.glyphs[i].rect.x < base.rect.XMax()) markAbove = true;
    EXPECT_TRUE(markAbove);
}

// Unicode treats the single character and the letter with two combining marks as equivalent, so
// both spellings must take the same width, give or take a pixel.
TEST(TextShaper, VietnameseDecomposedShapesLikePrecomposed) {
    TextStyle s = Style();
    float pre = TextShaper::Measure("ế", s).preferredWidth;
    float dec = TextShaper::Measure("e\xCC\x82\xCC\x81", s).preferredWidth;  // e + circumflex + acute
    EXPECT_FALSE(TextShaper::Measure("e\xCC\x82\xCC\x81", s).missingGlyphs);
    EXPECT_NEAR(pre, dec, 1.0f);
}

TEST(TextShaper, HanFormsFollowTheLanguage) {
    // 直 differs between Japanese and Simplified Chinese forms.
    TextStyle ja = Style(), zh = Style();
    ja.language = "ja";
    zh.language = "zh-Hans";
    ja.pixelSize = zh.pixelSize = 48;
    TextLayout a = TextShaper::Shape("直", ja), b = TextShaper::Shape("直", zh);
    ASSERT_EQ(a.glyphs.size(), 1u);
    ASSERT_EQ(b.glyphs.size(), 1u);
    // The string, font and size are equal, so only the language can change the glyph. The uv
    // corner shows where a glyph sits in its texture, and a difference in either coordinate is
    // enough.
    EXPECT_FALSE(a.glyphs[0].uv.x == b.glyphs[0].uv.x && a.glyphs[0].uv.y == b.glyphs[0].uv.y)
        << "both languages got the same glyph";
}

TEST(TextShaper, WrappingBreaksAtSpacesAndGrowsTheHeight) {
    TextStyle s = Style();
    s.wrap = true;
    s.boxWidth = 120;
    TextLayout l = TextShaper::Measure("one two three four five six", s);
    EXPECT_GT(l.lineCount, 1);
    // Half a pixel of slack absorbs rounding in the summed advances.
    for (float w : l.lineWidths) EXPECT_LE(w, 120.5f);
    EXPECT_GT(l.preferredHeight, l.lineHeight * 1.5f);
    TextLayout one = TextShaper::Measure("one two three four five six", Style());
    EXPECT_EQ(one.lineCount, 1);
    EXPECT_NEAR(one.preferredWidth, l.preferredWidth, 0.01f);  // preferred width ignores wrapping
}

TEST(TextShaper, CjkWrapsWithoutSpaces) {
    TextStyle s = Style();
    s.wrap = true;
    s.boxWidth = 100;
    s.language = "ja";
    TextLayout l = TextShaper::Measure("こんにちはゲームを始めましょう", s);
    // Fifteen characters about 24 pixels wide need roughly 360 pixels, so a 100 pixel box takes
    // more than two lines. Without spaces, the breaks must fall between characters.
    EXPECT_GT(l.lineCount, 2);
    for (float w : l.lineWidths) EXPECT_LE(w, 100.5f);
}

TEST(TextShaper, ThaiWrapsWithoutSplittingAVowelFromItsConsonant) {
    TextStyle s = Style("Font/NotoSerifThai-Bold");
    s.wrap = true;
    s.boxWidth = 60;
    const std::string text = "กากากากากากา";  // KO KAI + SARA AA, six times
    TextLayout l = TextShaper::Shape(text, s);
    EXPECT_GT(l.lineCount, 1);
    // Each line starts with a consonant: its first glyph's cluster is at an even character.
    std::vector<uint32_t> firsts;
    // Starts below any line number so that the first glyph counts as the start of a line.
    int line = -1;
    for (const GlyphQuad& g : l.glyphs)
        if (g.line != line) {
            line = g.line;
            firsts.push_back(g.cluster);
        }
    // Clusters are byte offsets. Both Thai characters take 3 bytes, so a syllable takes 6: a line
    // starting at byte 12 is fine, while one at byte 15 would begin with the vowel.
    for (uint32_t c : firsts) EXPECT_EQ(c % 6, 0u) << "a line starts inside a syllable at byte " << c;
}

TEST(TextShaper, NewlinesAndLineSpacing) {
    TextStyle s = Style();
    TextLayout a = TextShaper::Measure("a\nb\nc", s);
    EXPECT_EQ(a.lineCount, 3);
    s.lineSpacing = 2;
    TextLayout b = TextShaper::Measure("a\nb\nc", s);
    // Doubled spacing adds one line height per gap, and three lines have two gaps.
    EXPECT_NEAR(b.preferredHeight - a.preferredHeight, 2 * a.lineHeight, 0.5f);
}

// The box has its origin at the bottom left with y upwards, so bottom alignment means y = 0 and
// right alignment ends at x = 300. Centred text has its middle at half of each side, 150 and 50.
TEST(TextShaper, AlignmentPlacesLinesInTheBox) {
    TextStyle s = Style();
    s.boxWidth = 300;
    s.boxHeight = 100;
    s.hAlign = HorizontalAlign::Right;
    s.vAlign = VerticalAlign::Bottom;
    TextLayout l = TextShaper::Shape("Hi", s);
    EXPECT_NEAR(l.bounds.XMax(), 300, 0.5f);
    EXPECT_NEAR(l.bounds.y, 0, 0.5f);
    s.hAlign = HorizontalAlign::Center;
    s.vAlign = VerticalAlign::Middle;
    l = TextShaper::Shape("Hi", s);
    EXPECT_NEAR(l.bounds.Center().x, 150, 0.5f);
    EXPECT_NEAR(l.bounds.Center().y, 50, 0.5f);
}

TEST(TextShaper, MissingFontLogsItsPathAndDrawsBoxes) {
    // A missing font is reported once per process: a name of its own for every run of this test.
    static int run = 0;
    const std::string font = "Font/NoSuchFont" + std::to_string(++run);
    // Capture has to be on before shaping, since the message is written while the font is looked
    // up.
    Log::StartCapture();
    TextLayout l = TextShaper::Shape("abc", Style(font.c_str()));
    EXPECT_TRUE(Log::CapturedContains(font));
    Log::StopCapture();
    EXPECT_TRUE(l.missingGlyphs);
    EXPECT_EQ(l.glyphs.size(), 3u);  // a visible box per character
    EXPECT_FALSE(TextShaper::FontExists(font));
    EXPECT_TRUE(TextShaper::FontExists("Font/NotoSans-Bold"));
}

TEST(TextShaper, MalformedUtf8DoesNotCrashOrOverrun) {
    // E0 B8 begins a three-byte character that is cut short, FF never occurs in UTF-8, and the
    // final C3 promises a byte beyond the end. The literal is split before the c because a hex
    // escape would otherwise take it as another digit.
    TextLayout l = TextShaper::Shape(std::string("ab\xE0\xB8") + "\xFF" + "c\xC3", Style());
    EXPECT_GE(l.glyphs.size(), 3u);
}

TEST(TextShaper, EmptyTextHasNoLines) {
    TextLayout l = TextShaper::Measure("", Style());
    EXPECT_EQ(l.lineCount, 0);
    EXPECT_EQ(l.preferredWidth, 0);
    // Line height comes from the font and size, not from any text, so it is available even when
    // there are no lines.
    EXPECT_GT(TextShaper::LineHeight("Font/NotoSans-Bold", 24), 24);
}

} // namespace
} // namespace Orvane
