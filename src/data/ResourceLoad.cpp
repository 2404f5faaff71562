/*
 * Finds, loads, downloads and releases remote assets through the asset service, keeping what it
 * holds in a State owned by the current game context. InitAddressable decides the route for later
 * loads: after a successful catalog load, paths are looked up as catalog keys; without one, they
 * go to the service directly. Handles of finished loads gather in handleDic by kind until
 * ReleaseAsset, ReleaseAllAssets or the State's destructor gives them back.
 */
#include "data/ResourceLoad.h"

#include "core/GameContext.h"
#include "data/DataSettings.h"
#include "data/ReviewControlUtility.h"
#include "platform/device/Application.h"
#include "platform/engine/Log.h"

namespace Orvane {

std::string ResourceLoad::PlatformName() {
    return Application::PlatformName();
}

std::string ResourceLoad::CDNServerURL(bool isTest) {
    (void)isTest;
    return DataSettings::ContentBaseURL();
}

// For a platform name P this gives base + "/P/catalog_Product.json", or base +
// "/P_Review/catalog_Product.json" when isTest is set. The folder name alone separates the two,
// since CDNServerURL ignores its argument.
std::string ResourceLoad::GetCatalogPath(bool isTest) {
    std::string folder = PlatformName();
    if (isTest) folder += "_Review";
    return CDNServerURL(isTest) + "/" + folder + "/" + CATALOG_NAME;
}

std::shared_ptr<void> ResourceLoad::Load(const std::string& path, std::type_index* type) {
    return ResourceTypes::LoadFirst(path, type);
}

ResourceLoad::State& ResourceLoad::Kept() { return GameContext::Current().Own<State>(); }

// Works on its own members instead of going through Kept(), because it runs while the owner is
// letting go of this object. A failed catalog load also leaves a handle here, hence the separate
// Succeeded test before catalogs are removed.
ResourceLoad::State::~State() {
    AssetService& svc = AssetService::Instance();
    for (auto& [type, list] : handleDic)
        for (const auto& h : list)
            svc.Release(h);
    if (handle) {
        svc.Release(handle);
        if (handle->Succeeded()) svc.RemoveAllCatalogs();
    }
}

void ResourceLoad::Initialize() {
    Kept().handleDic.clear();
}

// The emptied list stays in the map under its type; HandleCount reports 0 for it, just as for a
// type that was never loaded.
void ResourceLoad::ReleaseAsset(AssetType type) {
    auto& dic = Kept().handleDic;
    auto it = dic.find(type);
    if (it == dic.end()) return;
    for (const auto& h : it->second)
        AssetService::Instance().Release(h);
    it->second.clear();
}

void ResourceLoad::ReleaseAllAssets() {
    State& kept = Kept();
    for (auto& [type, list] : kept.handleDic) {
        for (const auto& h : list)
            AssetService::Instance().Release(h);
        list.clear();
    }
    kept.handleDic.clear();
    // CatalogValid reads kept.handle, so the handle is reset last. From then on StartLoad and
    // DownLoadAsync take the route without a catalog.
    if (CatalogValid()) {
        AssetService::Instance().Release(kept.handle);
        AssetService::Instance().RemoveAllCatalogs();
        kept.handle.reset();
    }
}

void ResourceLoad::ReleaseAsset(const AssetHandle& handle) {
    AssetService::Instance().Release(handle);
}

size_t ResourceLoad::HandleCount(AssetType type) {
    const auto& dic = Kept().handleDic;
    auto it = dic.find(type);
    return it == dic.end() ? 0 : it->second.size();
}

// The review-control table has to be fetched before this runs, because the folder is chosen from
// it here; with an empty table the ordinary folder is used. isDone is set after a failed load too,
// so IsDone means "tried" and CatalogValid means "usable".
Task ResourceLoad::InitAddressable() {
    if (Kept().isDone) co_return;
    std::string path = GetCatalogPath(ReviewControlUtility::IsTestEnverment());
    co_await NextFrame{};
    AssetHandle op = AssetService::Instance().LoadContentCatalogAsync(path);
    while (!op->IsDone())
        co_await NextFrame{};
    State& kept = Kept();
    kept.handle = op;
    if (op->Succeeded())
        AssetService::Instance().SetCatalog(op->Catalog());
    else
        Log::Warning("Asset catalog " + path + " could not be loaded: " + op->Error());
    kept.isDone = true;
}

// rfind with position 0 can match only at the start, so it is a prefix test. A null result makes
// LoadAsync report failure.
AssetHandle ResourceLoad::StartLoad(const std::string& path, AssetKind kind) {
    AssetService& svc = AssetService::Instance();
    // Local files (asynchronous table loads from a path) never go through the catalog.
    if (CatalogValid() && path.rfind("file:///", 0) != 0) {
        const CatalogEntry* e = svc.Locate(path, kind);
        // A key the catalog does not list starts nothing.
        return e ? svc.LoadAssetAsync(*e) : nullptr;
    }
    return svc.LoadAssetAsync(path, kind);
}

Task ResourceLoad::DownLoadAsync(std::string path, AssetType assetType,
                                 std::function<void()> loadedCallback) {
    AssetService& svc = AssetService::Instance();
    AssetHandle op;
    if (CatalogValid()) {
        if (const CatalogEntry* e = svc.Locate(path, GetAssetType(assetType)))
            op = svc.DownloadDependenciesAsync(*e);
    } else if (path.rfind("https://", 0) == 0 || path.rfind("http://", 0) == 0) {
        CatalogEntry direct;
        direct.key = path;
        direct.location = path;
        direct.kind = GetAssetType(assetType);
        op = svc.DownloadDependenciesAsync(direct);
    }
    // No handle means that the catalog does not list the path, or that there is no catalog and the
    // path is not a web address. The task then ends without calling back, as it also does after a
    // failed download.
    if (!op) co_return;
    Kept().op = op;
    while (!op->IsDone())
        co_await NextFrame{};
    if (op->Succeeded() && loadedCallback) loadedCallback();
    svc.Release(op);
}

Task ResourceLoad::CheckDownLoadFileSize(std::vector<std::string> keys,
                                         std::function<void(uint64_t)> onComplete) {
    AssetService& svc = AssetService::Instance();
    // Asking for a size has a side effect: the cached dependencies of the keys are cleared first.
    for (const auto& k : keys)
        svc.ClearDependencyCache(k);
    // One key may match several entries and each is counted; a key passed twice adds its entries
    // twice. Without a catalog the list stays empty.
    std::vector<CatalogEntry> entries;
    if (const ContentCatalog* cat = svc.CurrentCatalog()) {
        for (const auto& k : keys)
            for (const auto& e : cat->Entries())
                if (e.key == k) entries.push_back(e);
    }
    uint64_t size = svc.GetDownloadSize(entries);
    if (onComplete) onComplete(size);
    co_return;
}

void ResourceLoad::ClearDependecyCacheAsync(const std::string& key) {
    AssetService::Instance().ClearDependencyCache(key);
}

std::string ResourceLoad::GetMBSize(int64_t count) {
    bool negative = count < 0;
    // Adding 1 before negating keeps the smallest int64_t from overflowing. Whole megabytes and
    // the remainder are then scaled separately, so a huge count is not multiplied by 100 directly.
    // For 1,101,005 bytes: 1 * 100 + 52,429 * 100 / 1,048,576 = 105, shown as "1.05 MB".
    uint64_t magnitude = negative ? static_cast<uint64_t>(-(count + 1)) + 1 : static_cast<uint64_t>(count);
    // Hundredths of a unit, cut toward zero.
    uint64_t hundredths = magnitude / 1048576 * 100 + (magnitude % 1048576) * 100 / 1048576;
    uint64_t whole = static_cast<uint64_t>(hundredths / 100);
    unsigned frac = static_cast<unsigned>(hundredths % 100);
    std::string text = std::to_string(whole);
    if (frac) {
        text += '.';
        text += static_cast<char>('0' + frac / 10);
        // A trailing zero is dropped: 50 hundredths become ".5", while 5 become ".05".
        if (frac % 10) text += static_cast<char>('0' + frac % 10);
    }
    // A small negative count that cuts to zero prints "0 MB", not "-0 MB".
    if (negative && (whole || frac)) text = "-" + text;
    return text + " MB";
}

} // namespace Orvane
