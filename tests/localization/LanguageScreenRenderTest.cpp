// One screen of the game's texts, short and long, drawn offscreen in each of the fifteen languages:
// every label in its language font without a missing glyph and inside its box. Writes
// loc_<Language>.png into the working directory (or $EMBERTIDE_UI_SHOT_DIR) for a look by eye.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/GameContext.h"
#include "data/CSVDataManager.h"
#include "localization/LanguageService.h"
#include "localization/CommonText.h"
#include "localization/FontUtility.h"
#include "localization/LanguageUtility.h"
#include "platform/input/Screen.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextShaper.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UISystem.h"
#include "save/OptionDataManager.h"
#include "support/EngineFixture.h"
#include "support/RunServices.h"

namespace Orvane {
namespace {

// One label to lay out: its text key, its box, and a font size that serves both as the normal size
// and as the upper limit for best fit.
struct Box {
    const char* key;
    float w, h;
    int size;
    bool ellipsis;
    bool bestFit;  // one-line captions shrink to their box
};

// Title, buttons, a long message, a mission, the quit question, notification texts.
const Box kBoxes[] = {
    {"MAIN_NOTICE_TITLE", 900, 90, 60, false, true},
    {"OFFLINE_MSG_02", 900, 200, 42, false, false},
    {"TUTORIAL_RELEASE", 900, 200, 42, false, false},
    {"POLICY_DESC", 900, 260, 40, false, false},
    {"OPTION_LANGUAGE_CHANGE", 900, 200, 42, false, false},
    {"MISSION_DESC_ALIVE", 900, 70, 40, false, true},
    {"PUSH_CONTENTS_03_01", 900, 140, 40, false, false},
    {"SKINBOX_DESC", 900, 110, 40, true, false},
    {"CONFIRM", 420, 90, 52, false, true},
    {"CANCEL", 420, 90, 52, false, true},
    {"NEXTDAY_BUTTON", 420, 90, 52, false, true},
    {"MAIN_LAST_DAY", 420, 90, 52, false, true},
};

// Runs once per language, with the language's number as the parameter. SetUp loads the shipped
// tables and tries to create an offscreen renderer; a failure there is only noted in _skip, so the
// layout checks still run on a machine that cannot draw.
class LanguageScreen : public Testing::EngineTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _context.Language(_language);
        Screen::Reset();
        // Kept equal to the renderer's width and height below, so layout and picture use the same
        // frame.
        Screen::SetSize(540, 960);
        CSVDataManager::Instance()->ResetForTests();
        CSVDataManager::Instance()->DefaultLoadCSVData();
        CSVDataManager::Instance()->LoadCSVData(false);
        _ui = std::make_unique<UISystem>();
        RenderConfig c;
        c.kind = RenderBackendKind::Offscreen;
        c.width = 540;
        c.height = 960;
        try {
            _render = RenderSystem::Create(c);
        } catch (const std::exception& e) {
            // The message becomes the reason shown when the test skips its drawing part.
            _skip = e.what();
        }
        // Create may hand back another kind of backend than the one asked for; that counts as
        // unable to draw.
        if (_render && _render->Kind() != RenderBackendKind::Offscreen) _skip = "no EGL offscreen rendering here";
        if (_render && _skip.empty()) E().AddSubsystem(_render.get());
    }
    void TearDown() override {
        // The engine was given a plain pointer, so the renderer has to leave it before reset
        // destroys the object. The condition matches the one in SetUp: only what was added is
        // removed.
        if (_render && _skip.empty()) E().RemoveSubsystem(_render.get());
        _render.reset();
        _ui.reset();
        TextShaper::DefaultLanguage("en");
        CSVDataManager::Instance()->ResetForTests();
        EngineTest::TearDown();
        Screen::Reset();
    }
    std::unique_ptr<UISystem> _ui;
    std::unique_ptr<RenderSystem> _render;
    std::string _skip;
    GameContext _context;
    Testing::RunServices _services{_context};
    LanguageService _language;
};

TEST_P(LanguageScreen, TextsFitTheirBoxesWithoutMissingGlyphs) {
    auto type = static_cast<LanguageType>(GetParam());
    // Set before the labels are built, because their lookups read the current language from the
    // options.
    OptionDataManager::Instance()->LanguageType(type);
    FontUtility::Instance()->GetFontResource(type);

    // Korean is not in this list: it puts spaces between words and wraps like the Latin scripts.
    bool noSpaces = type == LanguageType::Japanese || type == LanguageType::ChineseSimplified ||
                    type == LanguageType::ChineseTraditional || type == LanguageType::Thai;
    UINode canvas = UIBuilder::Canvas("Screen");
    canvas.Child("Bg", Anchor::Stretch()).Image(Color::Hex(0x1b2238));
    std::vector<CommonText*> labels;
    float y = -40;
    int column = 0;  // half-width boxes go two to a row
    for (const Box& b : kBoxes) {
        // The second box of a pair starts 480 further right: the first covers 90 to 510, the
        // second 570 to 990, which is also where a 900 wide box ends.
        float x = b.w < 900 && column == 1 ? 480 : 0;
        UINode n = canvas.Child(b.key, Anchor::TopLeft(b.w, b.h, 90 + x, y));
        n.Image(Color::Hex(0x2b3658));
        UINode label = n.Child("Label", Anchor::Stretch());
        auto* t = label.Add<CommonText>();
        t->FontSize(b.size);
        t->Alignment(TextAnchor::MiddleCenter);
        // Lines that do not fit are measured, not hidden: the check sees them.
        t->VerticalOverflow(VerticalWrapMode::Overflow);
        // Scripts written without spaces between words wrap by character; the others by word.
        t->WrapMode(!b.bestFit && noSpaces);
        // Wrapping by word is left to long texts in scripts with spaces. A best-fit caption has to
        // stay on one line and shrink, and the other long texts are already broken by WrapMode.
        t->HorizontalOverflow(b.bestFit || noSpaces ? HorizontalWrapMode::Overflow : HorizontalWrapMode::Wrap);
        t->ResizeTextForBestFit(b.bestFit);
        t->ResizeTextMaxSize(b.size);
        // Best fit may go down to half the size, for example from 52 to 26; a caption that needs
        // less than that fails the width check.
        t->ResizeTextMinSize(b.size / 2);
        t->EllipsisMode(b.ellipsis);
        t->Language(b.key);
        labels.push_back(t);
        // The first box of a pair leaves y alone, and the second moves it down by 90 + 24 = 114.
        // Half-width entries must therefore stand in pairs in kBoxes: a full-width box after a
        // single one would be placed on top of it.
        if (b.w < 900 && column == 0) {
            column = 1;
        } else {
            column = 0;
            y -= b.h + 24;
        }
    }
    // The labels need frames to come up, which the loop asserts before it reads their texts.
    StepFrames(2);
    for (CommonText* t : labels) {
        ASSERT_TRUE(t->CameUp());
        const std::string& key = t->Language();
        // Two texts have a placeholder and are measured with it filled in. For Japanese, number 2,
        // the inner lookup reads OPTION_POP_LANGUAGE_BUTTON_02, the language's own name; the
        // mission text gets 1800. The others are used as they came from the table.
        std::string formatted = key == "OPTION_LANGUAGE_CHANGE"
                                    ? LanguageUtility::GetDescriptionFormat(key, LanguageUtility::GetDescription(
                                          CompositeFormat::Format("OPTION_POP_LANGUAGE_BUTTON_{0:D2}", {GetParam()})))
                                : key == "MISSION_DESC_ALIVE" ? LanguageUtility::GetDescriptionFormat(key, 1800)
                                                              : t->OriginalText();
        t->text(formatted);
        // A failed lookup shows the key itself, so a text equal to its key means that no
        // translation was found.
        EXPECT_NE(t->text(), key) << "missing text";
        Rect r = t->GetRectTransform()->GetRect();
        Vector2 ext = t->Extents();
        // Half a unit of slack absorbs rounding: a 420 wide box accepts up to 420.5.
        EXPECT_LE(ext.x, r.width + 0.5f) << key << " / " << LanguageTypes::Name(type) << ": " << t->text();
        EXPECT_LE(ext.y, r.height + 0.5f) << key << " / " << LanguageTypes::Name(type) << ": " << t->text();
        TextStyle st;
        st.font = t->Font();
        st.pixelSize = static_cast<float>(t->FontSize());
        st.language = LanguageTypes::HanForms(type);
        EXPECT_FALSE(TextShaper::Measure(t->text(), st).missingGlyphs) << key << " / " << LanguageTypes::Name(type);
    }
    // Placed after the loop so that layout and glyph errors are still reported without a renderer;
    // everything below needs one.
    if (!_skip.empty()) GTEST_SKIP() << _skip << " (layout checked, nothing drawn)";
    // The loop replaced texts after the last frame, so one more is needed for the picture to show
    // them.
    StepFrames(1);
    const char* dir = std::getenv("EMBERTIDE_UI_SHOT_DIR");
    std::string path = std::string(dir ? dir : ".") + "/loc_" + LanguageTypes::Name(type) + ".png";
    EXPECT_TRUE(_render->Screenshot(path)) << path;
}

// Range leaves out its end, so the parameters run from 0 to Count - 1. The language name becomes
// the test's suffix and has to be unique and made of characters gtest accepts.
INSTANTIATE_TEST_SUITE_P(AllLanguages, LanguageScreen, ::testing::Range(0, LanguageTypes::Count),
                         [](const auto& info) { return std::string(LanguageTypes::Name(static_cast<LanguageType>(info.param))); });

} // namespace
} // namespace Orvane
