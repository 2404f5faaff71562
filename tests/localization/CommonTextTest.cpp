/*
 * Checks labels that look up their text by key, take the font of the current language, and break
 * or cut text to fit their box. The text shown and the text given are kept apart: text() returns
 * the string with line breaks or dots added, OriginalText() the string before that. A keyed label
 * comes up only when both the text tables and a font are there, so tests load or withhold one of
 * them and step frames in between. Widths are measured again with TextShaper, independently of the
 * label's own result.
 */
#include "localization/CommonText.h"

#include <gtest/gtest.h>

#include <memory>

#include "LocalizationFixture.h"
#include "localization/FontUtility.h"
#include "localization/LocalizedLabel.h"
#include "platform/input/Screen.h"
#include "platform/render/TextShaper.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UISystem.h"
#include "save/OptionDataManager.h"

namespace Orvane {
namespace {

class CommonTextTest : public Testing::LocalizationTest {
protected:
    void SetUp() override {
        LocalizationTest::SetUp();
        Screen::Reset();
        Screen::SetSize(1080, 1920);
        _ui = std::make_unique<UISystem>();
        _canvas = UIBuilder::Canvas("C");
    }
    void TearDown() override {
        // The interface goes before the base fixture is torn down, and the shaper's default
        // language is put back, since it would otherwise carry over into later tests.
        _ui.reset();
        TextShaper::DefaultLanguage("en");
        LocalizationTest::TearDown();
        Screen::Reset();
    }
    void LoadTexts() {
        // Only three languages have a column here, so the tests that read translated text stay
        // within English, Thai and Simplified Chinese.
        const std::string table =
            "Key,English,Thai,ChineseSimplified\nstring,string,string,string\n"
            "CONFIRM,OK,ตกลง,确定\n";
        LoadTables(table, table);
    }
    CommonText* Label(float w, float h, int size = 40) {
        UINode n = _canvas.Child("L", Anchor::Center(w, h));
        CommonText* t = n.Add<CommonText>();
        t->FontSize(size);
        return t;
    }
    // Width of one line of `s` in the label's settings (canvas units).
    static float LineWidth(CommonText* t, const std::string& s) {
        TextStyle st;
        st.font = t->Font();
        // Text is shaped at its size in pixels, then the width is divided back into canvas units
        // so that it compares with the box. At a scale of 0.5, size 40 is shaped at 20 pixels, and
        // a width of 100 pixels counts as 200 units.
        float scale = t->GetCanvas()->ScaleFactor();
        st.pixelSize = static_cast<float>(t->FontSize()) * scale;
        return TextShaper::PreferredWidth(s, st) / scale;
    }
    static std::vector<std::string> Lines(const std::string& s) {
        // Starts with one empty line, so an empty string gives one line and a trailing break gives
        // an empty last one.
        std::vector<std::string> out(1);
        for (char c : s) {
            if (c == '\n')
                out.emplace_back();
            else
                out.back() += c;
        }
        return out;
    }
    // The first character as the wrap sees it: a Thai leading vowel with the consonant after it,
    // and the combining marks and closing punctuation that follow.
    static std::string FirstCharacter(const std::string& line) {
        // Cuts out one UTF-8 character: after the lead byte it takes each byte of the form
        // 10xxxxxx. A Thai letter is three bytes long, so len grows from 1 to 3.
        auto codePoint = [&](size_t at) {
            size_t len = 1;
            while (at + len < line.size() && (static_cast<unsigned char>(line[at + len]) & 0xC0) == 0x80) ++len;
            return line.substr(at, len);
        };
        auto isMark = [](const std::string& cp) {
            // Comparing the strings as bytes works for these ranges because UTF-8 keeps the order
            // of the code points.
            return cp == "\u0E31" || (cp >= "\u0E34" && cp <= "\u0E3A") || (cp >= "\u0E47" && cp <= "\u0E4E");
        };
        std::string out = codePoint(0);
        // These vowels are stored before the consonant they belong to, so the consonant is taken
        // with them.
        if (out >= "\u0E40" && out <= "\u0E44" && out.size() < line.size()) out += codePoint(out.size());
        auto isClosing = [](const std::string& cp) {
            for (const char* p : {"!", "?", ".", ",", "\uFF0C", "\u3002", "\uFF01", "\uFF1F"})
                if (cp == p) return true;
            return false;
        };
        // Takes in whatever may not be parted from the character. For a line that begins "好！快" the
        // result is "好！": the mark is closing punctuation, and the next character is neither that
        // nor a combining mark.
        while (out.size() < line.size() && (isMark(codePoint(out.size())) || isClosing(codePoint(out.size()))))
            out += codePoint(out.size());
        return out;
    }
    static std::string WithoutBreaks(std::string s) {
        std::erase(s, '\n');
        return s;
    }

    std::unique_ptr<UISystem> _ui;
    UINode _canvas;
};

TEST_F(CommonTextTest, KeyLabelShowsItsTextOnceTheTablesAreLoaded) {
    CommonText* t = Label(400, 100);
    t->Language("CONFIRM");
    CommonText* missing = Label(400, 100);
    missing->Language("NOT_A_KEY");
    // The key was set before the tables exist; the label must stay empty and wait instead of
    // showing the key as if it were unknown.
    StepFrames(3);
    EXPECT_EQ(t->text(), "");
    LoadTexts();
    OptionDataManager::Instance()->LanguageType(LanguageType::Thai);
    StepFrames(1);
    EXPECT_EQ(t->text(), "ตกลง");
    EXPECT_EQ(t->OriginalText(), "ตกลง");
    // With the tables loaded, a key they do not hold is shown as it is.
    EXPECT_EQ(missing->text(), "NOT_A_KEY");
}

TEST_F(CommonTextTest, LocalizedLabelBuildsAKeyedLabelThatComesUpInTheLanguage) {
    LoadTexts();
    OptionDataManager::Instance()->LanguageType(LanguageType::ChineseSimplified);
    FontUtility::Instance()->GetFontResource(LanguageType::ChineseSimplified);
    LocalizedLabelOptions o;
    o.size = 52;
    o.bestFit = true;
    CommonText* t = LocalizedLabel(_canvas.Child("Ok", Anchor::Center(300, 90)), "CONFIRM", o);
    // The label ignores touches, so they pass to whatever lies under it.
    EXPECT_FALSE(t->RaycastTarget());
    StepFrames(1);
    EXPECT_EQ(t->text(), "确定");
    EXPECT_EQ(t->FontSize(), 52);
    EXPECT_TRUE(t->ResizeTextForBestFit());
    // A key set later on a label that is up is looked up at once.
    t->Language("NOT_A_KEY");
    // No frame is stepped after the key changes, so the lookup has to happen inside Language().
    EXPECT_EQ(t->text(), "NOT_A_KEY");
}

TEST_F(CommonTextTest, LabelTakesTheFontOfTheCurrentLanguage) {
    LoadTexts();
    OptionDataManager::Instance()->LanguageType(LanguageType::Thai);
    CommonText* t = Label(400, 100);
    t->Language("CONFIRM");
    StepFrames(2);
    // The text is available by now, yet two frames have not brought the label up, because no font
    // has been loaded for Thai.
    EXPECT_FALSE(t->CameUp());  // waits for a font
    FontUtility::Instance()->GetFontResource(LanguageType::Thai);
    StepFrames(1);
    EXPECT_TRUE(t->CameUp());
    EXPECT_EQ(t->Font(), "Font/NotoSerifThai-Bold");
}

TEST_F(CommonTextTest, UseCurrentFontKeepsTheSceneFontInEveryLanguage) {
    LoadTexts();
    for (LanguageType lang : {LanguageType::English, LanguageType::Thai, LanguageType::ChineseSimplified}) {
        OptionDataManager::Instance()->LanguageType(lang);
        FontUtility::Instance()->GetFontResource(lang);
        CommonText* t = Label(400, 100);
        t->Font("Font/NotoSerifThai-Bold");
        // Set before the first frame, when the label would otherwise take the language's font in
        // place of the one assigned above.
        t->UseCurrentFont(true);
        t->Language("CONFIRM");
        StepFrames(1);
        EXPECT_TRUE(t->CameUp());
        EXPECT_EQ(t->Font(), "Font/NotoSerifThai-Bold") << LanguageTypes::Name(lang);
    }
}

TEST_F(CommonTextTest, SubscribedLabelFollowsFontChangesAndUnsubscribesWhenDestroyed) {
    LoadTexts();
    OptionDataManager::Instance()->LanguageType(LanguageType::English);
    FontUtility::Instance()->GetFontResource(LanguageType::English);
    CommonText* t = Label(400, 100);
    t->UseChangeFontCallback(true);
    CommonText* other = Label(400, 100);
    StepFrames(1);
    // Two labels exist, but only the one that asked for the callback is counted.
    EXPECT_EQ(FontUtility::Instance()->ChangeFontCallback.Count(), 1u);
    OptionDataManager::Instance()->LanguageType(LanguageType::Thai);
    FontUtility::Instance()->ChangeFont();
    EXPECT_EQ(t->Font(), "Font/NotoSerifThai-Bold");
    // The label that did not subscribe keeps the font it came up with.
    EXPECT_EQ(other->Font(), "Font/NotoSans-Bold");
    Destroy(t->GetGameObject());
    StepFrames(1);
    EXPECT_EQ(FontUtility::Instance()->ChangeFontCallback.Count(), 0u);
    // Runs the callback once more after the label is gone; a subscription left behind would reach
    // a destroyed object here.
    FontUtility::Instance()->ChangeFont();
}

TEST_F(CommonTextTest, WrapBreaksTextWithoutSpacesAtTheLastCharacterThatFits) {
    for (const std::string& text : {std::string("ต้องการออกจากเกมหรือไม่ผ่านวันถัดไปเร็วเข้า"),
                                   std::string("要将语言切换为简体中文吗？游戏将重新启动。别被发现，冲向终点！快点快点快点"),
                                    std::string("好！快。好！快。好！快。好！快。好！快。好！快。好！快。好！快。好！快。")}) {
        CommonText* t = Label(300, 600);
        // Finds the Thai sample by its first letter, as rfind from position 0 tests only the start
        // of the string. Its font is set before the text, so the wrap and LineWidth measure with
        // the same one.
        if (text.rfind("\u0E15", 0) == 0) t->Font("Font/NotoSerifThai-Bold");
        // Turns off the base label's own wrapping, so the breaks found below are the ones WrapMode
        // wrote into the string.
        t->HorizontalOverflow(HorizontalWrapMode::Overflow);
        t->WrapMode(true);
        t->text(text);
        std::string shown = t->text();
        std::vector<std::string> lines = Lines(shown);
        ASSERT_GT(lines.size(), 1u) << text;
        // These samples have no spaces to drop, so removing the breaks must give back the exact
        // input.
        EXPECT_EQ(WithoutBreaks(shown), text);
        EXPECT_EQ(t->OriginalText(), text);
        for (size_t i = 0; i < lines.size(); ++i) {
            // Half a unit of slack absorbs rounding between the label's measurement and this one.
            EXPECT_LE(LineWidth(t, lines[i]), 300.5f) << text << " line " << i;
            // No line starts with closing punctuation, none ends with a Thai vowel that leads its consonant.
            for (const char* p : {"\uFF0C", "\u3002", "\uFF01", "\uFF1F"})
                EXPECT_NE(lines[i].rfind(p, 0), 0u) << text << " line " << i;
            // Each of these vowels takes three bytes in UTF-8, hence the comparison of the last
            // three.
            for (const char* v : {"\u0E40", "\u0E41", "\u0E42", "\u0E43", "\u0E44"})
                EXPECT_FALSE(lines[i].size() >= 3 && lines[i].compare(lines[i].size() - 3, 3, v) == 0) << text << " line " << i;
            // The last line has no successor and may be as short as it likes. For the others,
            // adding the next inseparable group must come to more than 298 units: the width of 300
            // less 2 for rounding.
            if (i + 1 < lines.size()) {
                // One more character of the next line would not have fitted.
                EXPECT_GT(LineWidth(t, lines[i] + FirstCharacter(lines[i + 1])), 300.0f - 2.0f) << text << " line " << i;
            }
        }
        Destroy(t->GetGameObject());
    }
}

TEST_F(CommonTextTest, WrapDropsTheSpaceAtABreakAndLeavesFittingTextAlone) {
    CommonText* t = Label(10000, 200);
    t->WrapMode(true);
    t->text("Hold to run, let go to freeze");
    EXPECT_EQ(t->text(), "Hold to run, let go to freeze");
    // The box starts 1 unit wide because its real width depends on the font, which the label
    // itself supplies for the measurement.
    CommonText* narrow = Label(1, 200);
    narrow->WrapMode(true);
    float w = LineWidth(narrow, "aaaa");
    // Wide enough for "aaaa" but not for both words, and set before the text so that the wrap
    // works with this width.
    narrow->GetRectTransform()->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, w + 2);
    narrow->text("aaaa aaaa");
    // The break takes the place of the space, so neither line carries it.
    EXPECT_EQ(narrow->text(), "aaaa\naaaa");
}

TEST_F(CommonTextTest, EllipsisCutsATextTooLongForATwoLineBoxWithDots) {
    CommonText* probe = Label(600, 100);
    TextStyle st;
    st.font = probe->Font();
    // The same size that Label gives by default, converted to pixels, so the heights measured here
    // hold for the label under test.
    st.pixelSize = 40 * probe->GetCanvas()->ScaleFactor();
    // Room for two lines and a half: the third cannot show.
    float twoLines = TextShaper::PreferredHeight(".\n.", st) / probe->GetCanvas()->ScaleFactor();
    float threeLines = TextShaper::PreferredHeight(".\n.\n.", st) / probe->GetCanvas()->ScaleFactor();
    // Halfway between the two heights: if two lines took 100 units and three took 150, the box
    // would be 125.
    CommonText* t = Label(600, (twoLines + threeLines) * 0.5f);
    t->EllipsisMode(true);
    t->WrapMode(true);  // the ellipsis wins
    std::string text = "Watch an ad to retry this day and keep every runner you saved so far, then run again";
    t->text(text);
    std::string shown = t->text();
    std::vector<std::string> lines = Lines(shown);
    EXPECT_LE(lines.size(), 2u) << shown;
    ASSERT_GE(shown.size(), 1u);
    // The sentence has no full stop of its own, so a dot at the end must come from the cut.
    EXPECT_EQ(shown.back(), '.');
    EXPECT_NE(shown.find("..."), std::string::npos) << shown;
    for (const auto& l : lines) EXPECT_LE(LineWidth(t, l), 600.5f) << l;
    EXPECT_EQ(t->OriginalText(), text);
}

// Code that only knows a plain label (a popup's counter, a tween's text reveal) must not skip the cut.
TEST_F(CommonTextTest, TextSetThroughAPlainLabelIsStillCut) {
    CommonText* t = Label(300, 60);
    t->EllipsisMode(true);
    std::string text = "Watch an ad to retry this day and keep every runner you saved so far, then run again";
    Text& plain = *t;
    // Called through the base type on purpose: the cut must happen on this path as well as through
    // CommonText's own setter.
    plain.SetText(text);
    EXPECT_EQ(t->OriginalText(), text);
    EXPECT_NE(t->text(), text);
    EXPECT_NE(t->text().find("..."), std::string::npos) << t->text();
}

TEST_F(CommonTextTest, EllipsisLeavesATextThatFitsUnchanged) {
    CommonText* t = Label(1000, 300);
    t->EllipsisMode(true);
    t->text("Next Day");
    EXPECT_EQ(t->text(), "Next Day");
}

TEST_F(CommonTextTest, EmptyTextIsNoChangeForEitherAid) {
    CommonText* t = Label(100, 100);
    std::string out = "x";
    // False means that nothing was changed, but the output is written all the same: the "x" put
    // there beforehand must be gone.
    EXPECT_FALSE(t->WordWrap("", out));
    EXPECT_EQ(out, "");
    out = "x";
    EXPECT_FALSE(t->WordEllipsis("", out));
    EXPECT_EQ(out, "");
}

} // namespace
} // namespace Orvane
