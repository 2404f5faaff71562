/*
 * Checks how assets are found and loaded, either from the packaged resources or through a catalog
 * downloaded from the local server. The catalog tests serve a JSON catalog and its files, run the
 * initialization to its end, and only then start loads, which look their key up in that catalog.
 * Handles of catalog loads are counted per asset kind until that kind is released. The last two
 * tests run the whole table refresh of CSVDataManager over the same path, once with good tables
 * and once with a broken one.
 */
#include <gtest/gtest.h>

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "data/CSVDataManager.h"
#include "data/RemoteFixture.h"
#include "data/ResourceLoad.h"
#include "data/ReviewControlUtility.h"
#include "platform/resources/AssetService.h"

namespace Orvane {
namespace {

// A plain TEST without the fixture, so the content address is not pointed at the local server and
// has to be an https one.
TEST(ResourceLoadNames, CatalogPathsDifferOnlyInTheFolder) {
    GameContext context;
    const std::string base = DataSettings::ContentBaseURL();
    EXPECT_EQ(base.rfind("https://", 0), 0u);
    // Compares only the tail, so the host may change while the folder stays fixed.
    EXPECT_EQ(base.substr(base.size() - std::string("/embertide/live").size()), "/embertide/live");
    EXPECT_EQ(ResourceLoad::PlatformName(), "Android");
    EXPECT_EQ(ResourceLoad::CDNServerURL(true), base);
    EXPECT_EQ(ResourceLoad::GetCatalogPath(false), base + "/Android/catalog_Product.json");
    EXPECT_EQ(ResourceLoad::GetCatalogPath(true), base + "/Android_Review/catalog_Product.json");
}

// Two decimals are kept, the rest is cut and trailing zeros go. 1048575 bytes are 0.999999 MB and
// give 0.99, not 1; 1048576 / 100 is 10485 bytes, just below 0.01 MB, and gives 0.
TEST(ResourceLoadNames, MegabyteSizesAreCutNotRounded) {
    const struct {
        int64_t bytes;
        const char* text;
    } cases[] = {
        {0, "0 MB"},
        {1048576, "1 MB"},
        {1572864, "1.5 MB"},
        {1048575, "0.99 MB"},
        {1048576 / 100, "0 MB"},
        {10485760 + 104858, "10.1 MB"},
        {5242880 * 3 + 10486, "15.01 MB"},
        {-1572864, "-1.5 MB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResourceLoad::GetMBSize(c.bytes), c.text) << c.bytes;
}

class ResourceLoadTest : public Testing::RemoteTest {
protected:
    // The folder must be the one the loader will choose, Android or Android_Review, or the served
    // JSON is never requested. The last check holds for an unreadable catalog too: done means
    // ended, not valid.
    void InitCatalog(const std::string& folder, const std::string& json) {
        server.Set("/embertide/live/" + folder + "/catalog_Product.json", 200, json);
        TaskHandle h = GameManager::Instance()->StartTask(ResourceLoad::InitAddressable());
        ASSERT_TRUE(StepUntil([&] { return !h.IsRunning(); }));
        ASSERT_TRUE(ResourceLoad::IsDone());
    }
    // Builds one catalog entry. Size and hash are taken from the body, so the server must serve
    // exactly these bytes; the location is relative to the platform folder. Key and location go in
    // unescaped and must not hold quotes or backslashes.
    static std::string Entry(const std::string& key, const std::string& body, const std::string& location) {
        return R"({"key":")" + key + R"(","location":")" + location + R"(","kind":"text","size":)" +
               std::to_string(body.size()) + R"(,"hash":")" + Sha256Hex(body.data(), body.size()) + R"("})";
    }
};

TEST_F(ResourceLoadTest, PackagedLoadCallsBackInTheSameFrameAndKeepsNoHandle) {
    WriteMinimalTables();
    UseFolder();
    std::shared_ptr<TextAsset> got;
    bool called = false;
    // The final false asks for the packaged file, which UseFolder has pointed at the temporary
    // folder. One frame is enough, since nothing is transferred.
    GameManager::Instance()->StartTask(ResourceLoad::LoadAsync<TextAsset>(
        "CSVData/Mission", [&](std::shared_ptr<TextAsset> t) { got = t, called = true; }, AssetType::CsvData,
        false));
    StepFrames(1);
    EXPECT_TRUE(called);
    ASSERT_TRUE(got);
    EXPECT_NE(got->Text().find("MISSION_DESC_AD"), std::string::npos);
    EXPECT_EQ(ResourceLoad::HandleCount(AssetType::CsvData), 0u);
}

TEST_F(ResourceLoadTest, ReleasingAnEmptyKindDoesNothing) {
    // Nothing has been loaded yet, so both calls meet a kind without handles and must leave the
    // count at zero.
    ResourceLoad::ReleaseAsset(AssetType::CsvData);
    ResourceLoad::ReleaseAsset(AssetType::None);
    EXPECT_EQ(ResourceLoad::HandleCount(AssetType::CsvData), 0u);
}

TEST_F(ResourceLoadTest, ReviewBuildReadsTheReviewCatalog) {
    // The control file itself lies in the normal Android folder. It has to be fetched before the
    // catalog, because its TEST_VERSION, equal to the running version, is what switches the
    // catalog folder.
    server.Set("/embertide/live/Android/ReviewControlData.csv", 200,
               "Key,Value\nstring,string\nTEST_VERSION," + DataSettings::ApplicationVersion() + "\n");
    TaskHandle r = GameManager::Instance()->StartTask(ReviewControlUtility::ReviewControlDataLoad({}));
    ASSERT_TRUE(StepUntil([&] { return !r.IsRunning(); }));
    ASSERT_TRUE(ReviewControlUtility::IsTestEnverment());
    InitCatalog("Android_Review", R"({"assets":[]})");
    EXPECT_TRUE(ResourceLoad::CatalogValid());
    // Zero requests prove that the normal catalog was not tried first.
    EXPECT_EQ(server.RequestCount("/embertide/live/Android/catalog_Product.json"), 0);
}

TEST_F(ResourceLoadTest, FailedCatalogStillEndsTheInitialization) {
    InitCatalog("Android", "this is not json");
    EXPECT_TRUE(ResourceLoad::IsDone());
    EXPECT_FALSE(ResourceLoad::CatalogValid());
}

TEST_F(ResourceLoadTest, CatalogLoadsAreKeptByKindAndReleased) {
    const std::string text = "Key,Value\nstring,string\nA,1\n";
    InitCatalog("Android", R"({"assets":[)" + Entry("KeyValueInfo", text, "t/kv.csv") + "]}");
    server.Set("/embertide/live/Android/t/kv.csv", 200, text);
    std::shared_ptr<TextAsset> got;
    bool failedUnknown = false, calledUnknown = false;
    TaskHandle a = GameManager::Instance()->StartTask(ResourceLoad::LoadAsync<TextAsset>(
        "KeyValueInfo", [&](std::shared_ptr<TextAsset> t) { got = t; }, AssetType::CsvData, true));
    // The key is not in the catalog, so the callback stays silent and the failure shows only
    // through the flag. The task writes to that flag, so it must live until the task ends.
    TaskHandle b = GameManager::Instance()->StartTask(ResourceLoad::LoadAsync<TextAsset>(
        "NotListed", [&](std::shared_ptr<TextAsset>) { calledUnknown = true; }, AssetType::CsvData, true,
        &failedUnknown));
    // Both loads run side by side and capture locals by reference, so both must end before the
    // checks.
    ASSERT_TRUE(StepUntil([&] { return !a.IsRunning() && !b.IsRunning(); }));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->Text(), text);
    EXPECT_FALSE(calledUnknown);
    EXPECT_TRUE(failedUnknown);
    EXPECT_EQ(ResourceLoad::HandleCount(AssetType::CsvData), 1u);
    // Taken while the handle is still held, so the release must lower the service's own count by
    // exactly one, not just empty the list for the kind.
    size_t live = AssetService::Instance().LiveHandleCount();
    ResourceLoad::ReleaseAsset(AssetType::CsvData);
    EXPECT_EQ(ResourceLoad::HandleCount(AssetType::CsvData), 0u);
    EXPECT_EQ(AssetService::Instance().LiveHandleCount(), live - 1);

    uint64_t size = 0;
    GameManager::Instance()->StartTask(
        ResourceLoad::CheckDownLoadFileSize({"KeyValueInfo"}, [&](uint64_t s) { size = s; }));
    StepFrames(1);
    EXPECT_EQ(size, text.size()); // the cache is cleared first: always the full size
}

TEST_F(ResourceLoadTest, AsynchronousFileLoadsBypassTheCatalog) {
    InitCatalog("Android", R"({"assets":[]})");
    // A valid catalog that lists nothing: a load that went through it could not find this path.
    ASSERT_TRUE(ResourceLoad::CatalogValid());
    const std::string path = DataDir() + "/t.csv";
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs("Key,Value\nstring,string\nA,1\n", f);
    std::fclose(f);
    bool loaded = false;
    // The dictionary pointer comes back at once and is filled later, so its count is read only
    // after the callback has run.
    auto dic = CSVUtility::LoadDictionary<std::string, KeyValueInfoCSVData>(path, true, false, [&] { loaded = true; });
    ASSERT_TRUE(StepUntil([&] { return loaded; }, 600));
    EXPECT_EQ(dic->Count(), 1u);
}

TEST_F(ResourceLoadTest, TableRefreshThroughTheCatalogReplacesEveryTable) {
    WriteMinimalTables();
    UseFolder();
    const char* names[] = {"Language",         "KeyValueInfo",  "Tagger",
                           "NotificationInfo", "CharacterSkin", "Mission"};
    std::string entries;
    for (const char* n : names) {
        // Read back from the temporary folder, so the tables must be written and UseFolder called
        // before this loop.
        std::string body = *PackagedResources::ReadText(std::string("CSVData/") + n, {".csv"});
        // This row exists only in the served copy, so finding it later proves that the table came
        // from the catalog and not from the folder.
        if (std::string(n) == "KeyValueInfo") body += "REMOTE,yes\n";
        server.Set(std::string("/embertide/live/Android/csv/") + n + ".csv", 200, body);
        entries += (entries.empty() ? "" : ",") + Entry(n, body, std::string("csv/") + n + ".csv");
    }
    InitCatalog("Android", R"({"assets":[)" + entries + "]}");
    CSVDataManager* m = CSVDataManager::Instance();
    bool done = false;
    m->LoadCSVData(true, [&] { done = true; });
    ASSERT_TRUE(StepUntil([&] { return done; }));
    EXPECT_TRUE(m->LoadedDone());
    EXPECT_NE(m->KEYVALUEINFO()->Find("REMOTE"), nullptr);
    EXPECT_EQ(m->MISSIONINFO()->size(), 3u);
    EXPECT_EQ(ResourceLoad::HandleCount(AssetType::CsvData), 0u); // texts released after parsing
}

TEST_F(ResourceLoadTest, RefreshStopsAtABrokenRemoteTable) {
    WriteMinimalTables();
    UseFolder();
    const std::string good = "Key,English\nstring,string\nHELLO,Hi\n";
    const std::string bad = "Key,Value\nstring\n";
    server.Set("/embertide/live/Android/l.csv", 200, good);
    // Two columns but one type, so this table cannot be parsed.
    server.Set("/embertide/live/Android/k.csv", 200, bad);
    InitCatalog("Android", R"({"assets":[)" + Entry("Language", good, "l.csv") + "," +
                               Entry("KeyValueInfo", bad, "k.csv") + "]}");
    CSVDataManager* m = CSVDataManager::Instance();
    bool done = false;
    m->LoadCSVData(true, [&] { done = true; });
    // Waits for the error, because the done callback does not come after a broken table. The two
    // further frames give a late callback the chance to show itself.
    ASSERT_TRUE(StepUntil([&] { return !m->LoadError().empty(); }));
    StepFrames(2);
    EXPECT_FALSE(done);
    EXPECT_FALSE(m->LoadedDone());
    // Language comes before the broken table and stays loaded. KeyValueInfo is still null, since
    // the fixture emptied the manager and the bad text put nothing in its place.
    ASSERT_NE(m->LANGUAGE(), nullptr);
    EXPECT_EQ(m->KEYVALUEINFO(), nullptr);
    EXPECT_NE(m->LoadError().find("Column 수가 일치하지 않음!"), std::string::npos);
}

} // namespace
} // namespace Orvane
