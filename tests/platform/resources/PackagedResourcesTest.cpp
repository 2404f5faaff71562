/*
 * Checks how packaged files are found by a path without extension and turned into typed resources.
 * The fixture builds a small folder and makes it the search root, then Find resolves paths and
 * ResourceTypes loads through them. The root override is shared by the whole process, so it is
 * reset after each fixture test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "platform/resources/PackagedResources.h"
#include "platform/resources/ResourceTypes.h"
#include "platform/resources/TextAsset.h"
#include "support/EngineFixture.h"

namespace Orvane {
namespace {

class PackagedResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = tmp.Path() / "res";
        std::filesystem::create_directories(root / "CSVData");
        std::filesystem::create_directories(root / "Prefabs");
        Write("CSVData/Mission.csv", "a,b\n");
        Write("Prefabs/Skin_01.json", "{}");
        Write("secret.csv", "x");
        PackagedResources::SetRootOverride((root).string());
    }
    void TearDown() override { PackagedResources::SetRootOverride(""); }
    // Opening a file does not create its folder, so SetUp makes the subfolders before it writes.
    void Write(const std::string& rel, const std::string& text) {
        FILE* f = std::fopen((root / rel).c_str(), "wb");
        std::fputs(text.c_str(), f);
        std::fclose(f);
    }
    Testing::TempDir tmp;
    std::filesystem::path root;
};

TEST_F(PackagedResourcesTest, PathsWithoutExtension) {
    auto mission = PackagedResources::Find("CSVData/Mission", {".csv", ".txt"});
    ASSERT_TRUE(mission);
    EXPECT_EQ(std::filesystem::path(*mission).filename(), "Mission.csv");
    // Without a list of extensions any file of that name is found.
    auto skin = PackagedResources::Find("Prefabs/Skin_01");
    ASSERT_TRUE(skin);
    EXPECT_EQ(std::filesystem::path(*skin).filename(), "Skin_01.json");
    EXPECT_FALSE(PackagedResources::Find("Prefabs/Skin_02"));
    // The typed load uses the same extensionless path and must return the file's text unchanged,
    // line break included.
    auto text = ResourceTypes::Load<TextAsset>("CSVData/Mission");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text(), "a,b\n");
}

TEST_F(PackagedResourcesTest, PathsCannotLeaveTheFolder) {
    // The root is named res and holds secret.csv, so ../res/secret and CSVData/../secret would
    // reach a real file if the dots were followed. The refusal therefore comes from the path rule
    // and not from a missing file.
    for (const char* bad : {"../res/secret", "CSVData/../secret", "/etc/passwd", "", "CSVData//Mission",
                            "./secret", "CSVData\\Mission"}) {
        EXPECT_FALSE(PackagedResources::IsValidPath(bad)) << bad;
        EXPECT_FALSE(PackagedResources::Find(bad, {".csv"})) << bad;
        EXPECT_EQ(ResourceTypes::Load<TextAsset>(bad), nullptr) << bad;
    }
    // The same file is allowed by its plain name, which shows that the form of the path was
    // refused above.
    EXPECT_TRUE(PackagedResources::IsValidPath("secret"));
}

TEST_F(PackagedResourcesTest, ResourcesOptionFolderIsSearchedAlone) {
    EXPECT_EQ(PackagedResources::Roots(), std::vector<std::string>{root.string()});
}

// Runs without the fixture, so the lookup goes through the default roots and needs the real
// Mission table to be there.
TEST(PackagedResourcesDefault, DevelopmentBuildFindsTheSourceTables) {
    PackagedResources::SetRootOverride("");
    auto roots = PackagedResources::Roots();
    ASSERT_FALSE(roots.empty());
    EXPECT_TRUE(PackagedResources::Find("CSVData/Mission", {".csv"}));
}

struct Blob {
    std::string bytes;
};

TEST(ResourceTypes, RegisteredTypesLoadFromPathsAndBytes) {
    // The first argument is the loader for paths and the second the one for bytes. With a null
    // path loader, Load gives null while FromBytes still works.
    ResourceTypes::Register<Blob>(
        nullptr, [](const std::string&, const std::string& b) { return std::make_shared<Blob>(Blob{b}); });
    EXPECT_TRUE(ResourceTypes::IsRegistered(typeid(Blob)));
    EXPECT_EQ(ResourceTypes::Load<Blob>("anything"), nullptr); // no path loader
    auto b = ResourceTypes::FromBytes<Blob>("k", "xyz");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->bytes, "xyz");
    // A type that was never registered gives null, just like a failed load.
    struct Unknown {};
    EXPECT_EQ(ResourceTypes::FromBytes<Unknown>("k", "xyz"), nullptr);
}

} // namespace
} // namespace Orvane
