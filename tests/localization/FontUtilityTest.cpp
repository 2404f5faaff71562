/*
 * Exercises how FontUtility chooses, loads and forgets one current font, and how that choice
 * reaches the text shaper. Each test starts with a fresh context, requests a font by language,
 * then reads the load count, current font and current type to tell a new load from a reused one.
 * Later tests follow the path taken when a resource cannot be found, and the callbacks run on a
 * font change. The shaper's default language is set through a static call, not the context, so the
 * fixture puts it back itself.
 */
#include "localization/FontUtility.h"

#include <gtest/gtest.h>

#include "core/GameContext.h"
#include "platform/render/TextShaper.h"

namespace Orvane {
namespace {

class FontChoice : public ::testing::Test {
protected:
    GameContext context;  // the fonts are kept by the run's context: each test has fresh ones
    void TearDown() override {
        TextShaper::DefaultLanguage("en");
    }
    FontUtility* F() { return FontUtility::Instance(); }
};

TEST_F(FontChoice, NothingIsLoadedBeforeTheFirstRequest) {
    EXPECT_FALSE(FontUtility::LoadedDone());
    EXPECT_EQ(F()->CurrentFont(), nullptr);
    // Max doubles as the mark for "no font yet"; ClearFont goes back to it too.
    EXPECT_EQ(F()->CurrentFontType(), LanguageType::Max);
}

TEST_F(FontChoice, EachLanguageHasItsResourceAndTheOthersUseEnglishs) {
    EXPECT_EQ(F()->GetFontResourceFilePath(LanguageType::Korean), "Font/NotoSans-Bold");
    EXPECT_EQ(F()->GetFontResourceFilePath(LanguageType::English), "Font/NotoSans-Bold");
    EXPECT_EQ(F()->GetFontResourceFilePath(LanguageType::Thai), "Font/NotoSerifThai-Bold");
    EXPECT_EQ(F()->GetFontResourceFilePath(LanguageType::Vietnamese), "Font/NotoSans-Bold");
    EXPECT_EQ(F()->GetFontResourceFilePath(LanguageType::Max), "Font/NotoSans-Bold");
}

TEST_F(FontChoice, AskingTwiceForTheSameLanguageLoadsOnce) {
    const Font* a = F()->GetFontResource(LanguageType::English);
    const Font* b = F()->GetFontResource(LanguageType::English);
    ASSERT_NE(a, nullptr);
    // The same pointer and a count of 1 show that the second request was answered from the current
    // font.
    EXPECT_EQ(a, b);
    EXPECT_EQ(F()->LoadCount(), 1);
    EXPECT_TRUE(FontUtility::LoadedDone());
    EXPECT_EQ(a->GetSource(), Font::Source::Resource);
    EXPECT_EQ(a->Name(), "Font/NotoSans-Bold");
}

TEST_F(FontChoice, JapaneseAfterEnglishLoadsAgainWithTheSamePathAndJapaneseHanForms) {
    F()->GetFontResource(LanguageType::English);
    const Font* ja = F()->GetFontResource(LanguageType::Japanese);
    // English and Japanese share one path, yet the count rises to 2: reuse depends on the
    // language, not on the file.
    EXPECT_EQ(F()->LoadCount(), 2);
    EXPECT_EQ(ja->File(), "Font/NotoSans-Bold");
    EXPECT_EQ(F()->CurrentFontType(), LanguageType::Japanese);
    EXPECT_EQ(TextShaper::DefaultLanguage(), "ja");
    F()->GetFontResource(LanguageType::ChineseTraditional);
    EXPECT_EQ(TextShaper::DefaultLanguage(), "zh-Hant");
}

TEST_F(FontChoice, ThaiGetsTheThaiFontAndShapesWithoutMissingGlyphs) {
    const Font* th = F()->GetFontResource(LanguageType::Thai);
    EXPECT_EQ(th->Name(), "Font/NotoSerifThai-Bold");
    TextStyle st;
    st.font = th->Name();
    st.pixelSize = 32;
    EXPECT_FALSE(TextShaper::Measure("ต้องการออกจากเกมหรือไม่?", st).missingGlyphs);
}

TEST_F(FontChoice, ClearFontForgetsTheFontSoTheNextRequestLoadsAgain) {
    F()->GetFontResource(LanguageType::Korean);
    F()->ClearFont();
    EXPECT_FALSE(FontUtility::LoadedDone());
    EXPECT_EQ(F()->CurrentFont(), nullptr);
    EXPECT_EQ(F()->CurrentFontType(), LanguageType::Max);
    F()->GetFontResource(LanguageType::Korean);
    // The count goes on from 1 to 2, so ClearFont drops the font but not the counter.
    EXPECT_EQ(F()->LoadCount(), 2);
}

TEST_F(FontChoice, MissingFontResourceFallsBackToAnInstalledSystemFontThatShapes) {
    // German has no entry of its own and borrows English's path, so breaking that one entry makes
    // the German request fall through to the system fonts.
    F()->FontDataPath[LanguageType::English] = "Font/NoSuchFont";
    const Font* f = F()->GetFontResource(LanguageType::German);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->GetSource() == Font::Source::SystemDefault || f->GetSource() == Font::Source::Installed)
        << static_cast<int>(f->GetSource());
    // A system font is named by an absolute path, unlike resource paths such as
    // "Font/NotoSans-Bold".
    EXPECT_EQ(f->File().front(), '/');
    EXPECT_TRUE(FontUtility::LoadedDone());
    TextStyle st;
    st.font = f->Name();
    st.pixelSize = 32;
    TextLayout l = TextShaper::Measure("Spiel beenden?", st);
    EXPECT_FALSE(l.missingGlyphs);
    EXPECT_GT(l.preferredWidth, 0);
}

TEST_F(FontChoice, SystemFontFilesComeFromFontconfig) {
    std::string sans = FontUtility::SystemDefaultFontFile();
    ASSERT_FALSE(sans.empty());
    EXPECT_TRUE(TextShaper::FontExists(FontUtility::FileFontName(sans)));
    EXPECT_FALSE(FontUtility::InstalledFontFiles().empty());
    // A resource name passes through unchanged.
    EXPECT_EQ(FontUtility::FileFontName("Font/NotoSans-Bold"), "Font/NotoSans-Bold");
}

TEST_F(FontChoice, ChangeFontTellsEverySubscriber) {
    int calls = 0;
    // With no subscriber yet this must simply do nothing; the count starts with the next call.
    F()->ChangeFont();
    auto id = F()->ChangeFontCallback.Add([&] { ++calls; });
    F()->ChangeFontCallback.Add([&] { ++calls; });
    F()->ChangeFont();
    EXPECT_EQ(calls, 2);
    F()->ChangeFontCallback.Remove(id);
    F()->ChangeFont();
    // Two calls from the earlier change plus one from the subscriber that is left make 3.
    EXPECT_EQ(calls, 3);
}

} // namespace
} // namespace Orvane
