/*
 * Checks the way from a content catalog to verified bytes in the cache, using a local HTTP server.
 * A catalog is parsed or fetched and handed to the service, which looks up entries by key and
 * kind. Loading an entry fetches its location, checks the body and keeps a cache file that later
 * loads use. The service is one shared instance, so tests release their handles and remove
 * catalogs or cached files that could affect the next one. The server's answer must be set before
 * the load that asks for it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/net/LocalHttpServer.h"
#include "platform/resources/AssetService.h"
#include "platform/storage/FileUtil.h"
#include "platform/storage/StoragePaths.h"
#include "support/EngineFixture.h"

namespace Orvane {
namespace {

using Testing::LocalHttpServer;

std::string Hash(const std::string& s) {
    return Sha256Hex(s.data(), s.size());
}

// Failure counts as done too, so callers still have to check Succeeded afterwards.
void WaitDone(const AssetHandle& op) {
    // The transfer runs on a worker thread; poll as a frame would.
    while (!op->IsDone())
        std::this_thread::yield();
}

class AssetServiceTest : public Testing::EngineTest {
protected:
    // Size and hash are computed from body, so a test that loads Mission must serve exactly these
    // bytes. Of the five entries, Mission has a relative location and Skin an absolute one. The
    // others climb out of the folder, name a local file or have no key, and parsing has to drop
    // them.
    std::string Catalog(const std::string& body) {
        return R"({"assets":[{"key":"Mission","location":"CSVData/Mission.csv","kind":"text","size":)" +
               std::to_string(body.size()) + R"(,"hash":")" + Hash(body) + R"("},
                 {"key":"Skin","location":"http://127.0.0.1:1/x","kind":"object"},
                 {"key":"Bad","location":"../../etc/passwd"},
                 {"key":"Local","location":"file:///etc/passwd"},
                 {"location":"nokey"}]})";
    }
};

TEST_F(AssetServiceTest, CatalogParsingKeepsOnlyUsableEntries) {
    auto cat =
        ContentCatalog::Parse(Catalog("abc"), "https://cdn.test/embertide/live/Android/catalog_Product.json");
    ASSERT_TRUE(cat);
    ASSERT_EQ(cat->Entries().size(), 2u);
    const CatalogEntry* m = cat->Locate("Mission", AssetKind::Text);
    ASSERT_NE(m, nullptr);
    // A relative location replaces the last part of the catalog's own URL, so catalog_Product.json
    // gives way to CSVData/Mission.csv.
    EXPECT_EQ(m->location, "https://cdn.test/embertide/live/Android/CSVData/Mission.csv");
    EXPECT_EQ(m->size, 3u);
    // The kind has to match as well as the key: Mission is listed as text, so asking for an object
    // finds nothing.
    EXPECT_EQ(cat->Locate("Mission", AssetKind::Object), nullptr);
    EXPECT_NE(cat->Locate("Skin", AssetKind::Object), nullptr);
    std::string error;
    EXPECT_FALSE(ContentCatalog::Parse("not json", "https://x/c.json", &error));
    EXPECT_FALSE(error.empty());
    // Valid JSON is not enough; assets must be a list.
    EXPECT_FALSE(ContentCatalog::Parse(R"({"assets": 3})", "https://x/c.json"));
}

TEST_F(AssetServiceTest, HostileCatalogBodiesFailTheFetchAndKeepTheCatalog) {
    LocalHttpServer server;
    struct Case {
        const char* path;
        std::string body;
        const char* reason;
    };
    // 64u << 20 is 67108864 bytes. With braces at both ends and spaces between, the body is a
    // valid empty object, so its size is the reason to refuse it.
    std::string huge(64u << 20, ' ');
    huge.front() = '{';
    huge.back() = '}';
    // The nested arrays are balanced, so depth is what must stop them. The reason is matched
    // against the error text to show that the intended rule refused the body and not some other
    // failure.
    const Case cases[] = {
        {"/deep.json", "{\"assets\":" + std::string(200000, '[') + std::string(200000, ']') + "}", "nests deeper"},
        {"/huge.json", std::move(huge), "too"},
        {"/array.json", "[]", "not a JSON object"},
    };
    AssetService& svc = AssetService::Instance();
    auto good = ContentCatalog::Parse(Catalog("abc"), "https://x/c.json");
    ASSERT_TRUE(good);
    // A working catalog is put in place first, so the end of the test can show that failed fetches
    // did not replace it.
    svc.SetCatalog(std::make_shared<ContentCatalog>(*good));
    for (const Case& c : cases) {
        server.Set(c.path, 200, c.body);
        auto op = svc.LoadContentCatalogAsync(server.Url(c.path));
        WaitDone(op);
        EXPECT_FALSE(op->Succeeded()) << c.path;
        EXPECT_NE(op->Error().find(c.reason), std::string::npos) << c.path << ": " << op->Error();
        EXPECT_EQ(op->Catalog(), nullptr);
    }
    EXPECT_NE(svc.Locate("Mission", AssetKind::Text), nullptr) << "the catalog in use stays";
    svc.RemoveAllCatalogs();
}

TEST_F(AssetServiceTest, LoadsVerifiesAndCachesListedAssets) {
    LocalHttpServer server;
    const std::string body = "Index,MissionDesc\nint,string\n1,MISSION_DESC_AD\n";
    server.Set("/live/Android/catalog_Product.json", 200, Catalog(body));
    server.Set("/live/Android/CSVData/Mission.csv", 200, body);
    AssetService& svc = AssetService::Instance();
    auto catOp = svc.LoadContentCatalogAsync(server.Url("/live/Android/catalog_Product.json"));
    WaitDone(catOp);
    ASSERT_TRUE(catOp->Succeeded()) << catOp->Error();
    svc.SetCatalog(catOp->Catalog());
    const CatalogEntry* e = svc.Locate("Mission", AssetKind::Text);
    ASSERT_NE(e, nullptr);
    // Copied so that the later calls do not depend on the catalog that e points into.
    const CatalogEntry entry = *e;

    // Counts the bytes still to be fetched: the full body now, 0 once it is cached, and the full
    // body again after the cache is cleared.
    EXPECT_EQ(svc.GetDownloadSize({entry}), body.size());
    auto op = svc.LoadAssetAsync(entry);
    WaitDone(op);
    ASSERT_TRUE(op->Succeeded()) << op->Error();
    EXPECT_EQ(op->Bytes(), body);
    EXPECT_EQ(svc.GetDownloadSize({entry}), 0u);
    // The cache file is named after the key's hash and lives under the cache directory.
    const std::string file = svc.CacheFileFor("Mission");
    // A result of 0 from rfind with start position 0 means the path begins with this prefix.
    EXPECT_EQ(file.rfind(StoragePaths::CacheDir() + "/assets/", 0), 0u);
    // 64 hex digits of a SHA-256 hash and four more characters.
    EXPECT_EQ(std::filesystem::path(file).filename().string().size(), 64u + 4u);
    EXPECT_TRUE(FileUtil::Exists(file));

    // A second load comes from the cache without asking the server.
    int before = server.RequestCount("/live/Android/CSVData/Mission.csv");
    auto again = svc.LoadAssetAsync(entry);
    // No waiting here: a load served from the cache is already finished when the call returns.
    EXPECT_TRUE(again->IsDone());
    EXPECT_EQ(again->Bytes(), body);
    EXPECT_EQ(server.RequestCount("/live/Android/CSVData/Mission.csv"), before);

    size_t live = svc.LiveHandleCount();
    svc.Release(again);
    EXPECT_EQ(svc.LiveHandleCount(), live - 1);
    // Release empties the bytes even though this test still holds the handle, so they must be read
    // or copied before it.
    EXPECT_TRUE(again->Bytes().empty());

    svc.ClearDependencyCache("Mission");
    EXPECT_FALSE(FileUtil::Exists(file));
    EXPECT_EQ(svc.GetDownloadSize({entry}), body.size());
    svc.Release(op);
    svc.RemoveAllCatalogs();
}

TEST_F(AssetServiceTest, CorruptCacheOrBodyIsNotTrusted) {
    LocalHttpServer server;
    const std::string body = "good";
    CatalogEntry entry;
    entry.key = "Thing";
    entry.location = server.Url("/thing");
    entry.size = body.size();
    entry.hash = Hash(body);
    AssetService& svc = AssetService::Instance();

    server.Set("/thing", 200, "evil"); // same size, other content
    auto bad = svc.LoadAssetAsync(entry);
    WaitDone(bad);
    EXPECT_FALSE(bad->Succeeded());
    // A body that fails the check must not reach the cache, or later loads would find it there.
    EXPECT_FALSE(FileUtil::Exists(svc.CacheFileFor("Thing")));

    server.Set("/thing", 200, body);
    FileUtil::EnsureDirectory(StoragePaths::CacheDir() + "/assets");
    // Four bytes long like the real body, so the size matches and the hash has to reveal the wrong
    // content. The load must then fetch the body again instead of failing.
    FileUtil::WriteFileAtomic(svc.CacheFileFor("Thing"), std::string("gone"));
    auto fixed = svc.LoadAssetAsync(entry);
    WaitDone(fixed);
    ASSERT_TRUE(fixed->Succeeded()) << fixed->Error();
    EXPECT_EQ(fixed->Bytes(), body);

    server.Set("/thing", 404, "missing");
    // Without this the good file cached by the previous load would answer, and the 404 would never
    // be seen.
    svc.ClearDependencyCache("Thing");
    auto missing = svc.LoadAssetAsync(entry);
    WaitDone(missing);
    EXPECT_FALSE(missing->Succeeded());
    svc.Release(bad);
    svc.Release(fixed);
    svc.Release(missing);
}

// Keys can be loaded without an entry. A file URL is read before the call returns, and a name that
// no catalog lists fails at once, so neither case waits.
TEST_F(AssetServiceTest, DirectKeys) {
    AssetService& svc = AssetService::Instance();
    const std::string path = DataDir() + "/direct.csv";
    FileUtil::WriteFileAtomic(path, std::string("a,b"));
    auto local = svc.LoadAssetAsync("file:///" + path, AssetKind::Text);
    ASSERT_TRUE(local->Succeeded());
    EXPECT_EQ(local->Bytes(), "a,b");
    auto unknown = svc.LoadAssetAsync("Language", AssetKind::Text);
    EXPECT_TRUE(unknown->IsDone());
    EXPECT_FALSE(unknown->Succeeded());
    svc.Release(local);
    svc.Release(unknown);
}

TEST_F(AssetServiceTest, DownloadKeepsOnlyTheCacheFile) {
    LocalHttpServer server;
    server.Set("/d", 200, "payload");
    CatalogEntry entry;
    entry.key = "Dep";
    entry.location = server.Url("/d");
    entry.hash = Hash("payload");
    AssetService& svc = AssetService::Instance();
    auto op = svc.DownloadDependenciesAsync(entry);
    WaitDone(op);
    ASSERT_TRUE(op->Succeeded());
    // Downloading fills the cache without handing the content to the caller; a load is needed to
    // get the bytes.
    EXPECT_TRUE(op->Bytes().empty());
    EXPECT_TRUE(svc.IsCached(entry));
    svc.ClearDependencyCache("Dep");
}

} // namespace
} // namespace Orvane
