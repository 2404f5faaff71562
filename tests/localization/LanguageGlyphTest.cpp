// Every text of the shipped table is drawn with the font of its language without a missing glyph.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/GameContext.h"
#include "data/CSVUtility.h"
#include "data/LanguageCSVData.h"
#include "localization/FontUtility.h"
#include "localization/LanguageUtility.h"
#include "platform/render/TextShaper.h"

namespace Orvane {
namespace {

TEST(LanguageGlyphs, EveryCellShapesWithItsLanguageFontWithoutMissingGlyphs) {
    std::ifstream in(std::string(EMBERTIDE_RESOURCE_DIR) + "/CSVData/Language.csv", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    auto table = CSVUtility::DeserializeDictionary<std::string, LanguageCSVData>(ss.str(), "Language");
    GameContext context;  // keeps the fonts of this test
    for (int t = 0; t < LanguageTypes::Count; ++t) {
        auto type = static_cast<LanguageType>(t);
        const Font* font = FontUtility::Instance()->GetFontResource(type);
        ASSERT_EQ(font->GetSource(), Font::Source::Resource) << LanguageTypes::Name(type);
        TextStyle st;
        st.font = font->Name();
        st.pixelSize = 40;
        st.language = LanguageTypes::HanForms(type);
        // The check itself sees a character no face has (Georgian is not in the game's fonts).
        ASSERT_TRUE(TextShaper::Measure("\xE1\x83\x90", st).missingGlyphs);
        for (const auto& [key, row] : *table) {
            std::string text = LanguageUtility::ReplaceLineBreaks(LanguageUtility::GetDescription(row, type).value_or(""));
            EXPECT_FALSE(TextShaper::Measure(text, st).missingGlyphs) << key << " / " << LanguageTypes::Name(type);
        }
    }
    TextShaper::DefaultLanguage("en");
}

} // namespace
} // namespace Orvane
