#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/CharacterModel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace Orvane {
namespace {

using CharacterTemplates = Testing::EngineTest;

// A skin table naming a file that cannot be loaded (outside the resources, missing, empty) still
// gives every skin a figure to show, with one log line naming it; the game does not wait for one.
TEST_F(CharacterTemplates, BadSkinFileNamesGetAVisiblePlaceholderAndALogLine) {
    const std::vector<std::string> bad = {"../Skin_01",   "Skin_99_missing", "a/../../b", "/etc/passwd",
                                          "..",           "Skin_01/../../../../etc/passwd", ""};
    Log::StartCapture();
    CharacterModel::RegisterTemplates(bad);
    const std::vector<std::string> lines = Log::Captured();
    Log::StopCapture();
    for (const std::string& name : bad) {
        SCOPED_TRACE(name);
        size_t said = 0;
        for (const std::string& line : lines)
            said += line.find("skin " + name + "; a placeholder") != std::string::npos;
        EXPECT_EQ(said, 1u);
        ASSERT_TRUE(Templates::Has("Prefabs/" + name));
        GameObject* figure = Instantiate("Prefabs/" + name);
        ASSERT_NE(figure, nullptr);
        EXPECT_FALSE(figure->GetComponentsInChildren<MeshRenderer>().empty()) << "something to see";
    }
}

TEST_F(CharacterTemplates, ShippedSkinLoadsItsOwnLook) {
    auto look = CharacterLook::Load("Skin_01");
    ASSERT_TRUE(look);
    EXPECT_NE(look->shirt, CharacterLook::Placeholder("Skin_01").shirt);
}

} // namespace
} // namespace Orvane
