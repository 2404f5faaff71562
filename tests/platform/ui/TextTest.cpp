// Labels: measuring, wrapping, alignment, best fit, truncation and scripts, shaped by the renderer's
// text shaper with the game's packaged fonts.
#include <gtest/gtest.h>

#include "platform/ui/UIBuilder.h"
#include "UITestSupport.h"

namespace Orvane::Testing {
namespace {

// Labels are made on one canvas per test. They can be checked by the text's own measurements in
// canvas units, or by the drawn quads in pixels through GlyphBounds.
class TextTest : public UITest {
protected:
    // The canvas is created by the first call and shared by later ones; each call adds another
    // child to it.
    Text* Label(const std::string& s, Anchor a, int size = 40, TextAnchor align = TextAnchor::UpperLeft) {
        if (!_canvas) _canvas = UIBuilder::Canvas("C");
        return _canvas.Child("T", a).Label(s, size, align).Get<Text>();
    }
    // Bounds of the glyph quads of the last draw list, in screen pixels.
    Rect GlyphBounds() {
        // The list is built afresh here, so a changed label can be measured without stepping a
        // frame. It covers every quad drawn, so the bounds belong to one label only while nothing
        // else is on the canvas. With no quads the starting values remain and the size comes out
        // hugely negative.
        const UIDrawList& l = _ui->BuildDrawList();
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const UIQuad& q : l.quads)
            for (const UIVertex& v : q.v) {
                x0 = std::min(x0, v.position.x);
                x1 = std::max(x1, v.position.x);
                y0 = std::min(y0, v.position.y);
                y1 = std::max(y1, v.position.y);
            }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    UINode _canvas;
};

TEST_F(TextTest, PreferredWidthGrowsWithTheTextAndTheSize) {
    Text* a = Label("Hello", Anchor::Center(1000, 100));
    float w = a->PreferredWidth();
    EXPECT_GT(w, 40);
    a->SetText("Hello Hello");
    // Two words and a space come to a little over twice the width; 1.8 leaves some slack.
    EXPECT_GT(a->PreferredWidth(), w * 1.8f);
    a->SetText("Hello");
    a->FontSize(80);
    // Twice the font size, 40 to 80, should double the width. The slack covers glyph widths that
    // do not scale exactly.
    EXPECT_NEAR(a->PreferredWidth(), 2 * w, w * 0.1f);
}

TEST_F(TextTest, WrapsAtTheRectangleWidthAndOverflowKeepsOneLine) {
    Text* t = Label("The quick brown fox jumps over the lazy dog", Anchor::Center(300, 600));
    EXPECT_GT(t->LineCount(), 2);
    EXPECT_LE(t->Extents().x, 300.5f);
    float wrappedHeight = t->PreferredHeight();
    // With Overflow the rectangle's width no longer breaks lines, so the sentence runs past 300
    // units on a single line and needs less height.
    t->HorizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_EQ(t->LineCount(), 1);
    EXPECT_GT(t->Extents().x, 300);
    EXPECT_LT(t->PreferredHeight(), wrappedHeight);
}

TEST_F(TextTest, CentredTextSitsInTheMiddleOfItsRectangle) {
    Text* t = Label("Centre", Anchor::Center(800, 300), 60, TextAnchor::MiddleCenter);
    Rect g = GlyphBounds();
    Rect r = t->GetRectTransform()->WorldRect();
    EXPECT_NEAR(g.Center().x, r.Center().x, 4);
    // Looser than the horizontal check, because the line box is centred rather than the ink: this
    // word has no descenders, so its glyphs sit off the middle.
    EXPECT_NEAR(g.Center().y, r.Center().y, 15);
    t->Alignment(TextAnchor::UpperLeft);
    Rect g2 = GlyphBounds();
    EXPECT_NEAR(g2.x, r.x, 8);
    EXPECT_GT(g2.YMax(), r.YMax() - 30);
}

TEST_F(TextTest, BestFitShrinksLongTextIntoItsBox) {
    Text* t = Label("A rather long sentence for a small box", Anchor::Center(300, 120));
    // The size is now searched for between the two limits set below, in place of the label's own
    // 40.
    t->ResizeTextForBestFit(true);
    t->ResizeTextMinSize(10);
    t->ResizeTextMaxSize(80);
    int used = t->FontSizeUsedForBestFit();
    EXPECT_LT(used, 80);
    EXPECT_GE(used, 10);
    Vector2 e = t->Extents();
    EXPECT_LE(e.x, 300.5f);
    EXPECT_LE(e.y, 120.5f);
    // Short text grows to the largest size that fits.
    t->SetText("Hi");
    // The long text ended below the limit of 80, so there is room left for this size to be larger.
    EXPECT_GT(t->FontSizeUsedForBestFit(), used);
}

TEST_F(TextTest, TruncateDropsLinesThatDoNotFit) {
    // Three lines at size 40 need about 120 units and the box has 110, so two remain. Once
    // vertical overflow is allowed, all five are counted.
    Text* t = Label("one\ntwo\nthree\nfour\nfive", Anchor::Center(600, 110), 40);
    EXPECT_EQ(t->LineCount(), 2);
    EXPECT_LE(t->Extents().y, 110.5f);
    t->VerticalOverflow(VerticalWrapMode::Overflow);
    EXPECT_EQ(t->LineCount(), 5);
}

TEST_F(TextTest, LineSpacingSpreadsTheLines) {
    Text* t = Label("one\ntwo\nthree", Anchor::Center(600, 1000), 40);
    float h = t->Extents().y;
    t->LineSpacing(2);
    // With three lines, doubling the spacing gives about 5/3 of the height if the last line keeps
    // its own, or twice if it does not. The bound of 1.5 accepts both.
    EXPECT_GT(t->Extents().y, h * 1.5f);
}

TEST_F(TextTest, SharpOnLargeScreensYetTheSameSizeInCanvasUnits) {
    Text* t = Label("Sharp", Anchor::Center(800, 200), 50);
    // Measured at canvas scale 1, so this number is both canvas units and pixels, and serves for
    // both comparisons after the resize.
    float w1080 = t->PreferredWidth();
    Screen::SetSize(1440, 3040);
    StepFrames(1);
    EXPECT_NEAR(t->PreferredWidth(), w1080, w1080 * 0.05f);
    // On screen it is larger by the canvas scale.
    Rect g = GlyphBounds();
    EXPECT_NEAR(g.width, w1080 * 1440.0f / 1080.0f, w1080 * 0.1f);
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores, as GoogleTest requires. The text is what gets shaped.
struct ScriptCase {
    const char* name;
    const char* text;
};

class TextScriptTest : public TextTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(TextScriptTest, ShapesWithTheFallbackFacesAndNoMissingGlyphs) {
    Text* t = Label(GetParam().text, Anchor::Center(1000, 200), 48);
    // A character that none of the fonts covers would set this flag. The width and quad checks
    // below then make sure that something was really laid out and drawn.
    EXPECT_FALSE(t->MissingGlyphs()) << GetParam().name;
    EXPECT_GT(t->PreferredWidth(), 20);
    EXPECT_FALSE(_ui->BuildDrawList().quads.empty());
}

// The Mixed case puts three scripts into one label, so a single string has to draw on more than
// one face.
INSTANTIATE_TEST_SUITE_P(Scripts, TextScriptTest,
                         ::testing::Values(ScriptCase{"Korean", "안녕하세요"}, ScriptCase{"Japanese", "こんにちは"},
                                           ScriptCase{"Chinese", "你好"}, ScriptCase{"Thai", "สวัสดีครับ"},
                                           ScriptCase{"Vietnamese", "Xin chào"}, ScriptCase{"Russian", "Привет"},
                                           ScriptCase{"Mixed", "PLAY สวัสดี 안녕"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Orvane::Testing
