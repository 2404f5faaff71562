#pragma once
// The one way to content that is not code: packaged resources (synchronous, what the game uses) and
// the remote asset service (asynchronous; loaded handles are kept by kind so they can be released).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/resources/AssetService.h"
#include "platform/resources/ResourceTypes.h"
#include "platform/resources/TextAsset.h"
#include "platform/tasks/Task.h"

namespace Orvane {

enum class AssetType : int32_t { None = 0, CsvData = 1 };

class ResourceLoad {
public:
    static inline const std::string CATALOG_NAME = "catalog_Product.json";

    static std::string PlatformName();
    static std::string CDNServerURL(bool isTest);
    static std::string GetCatalogPath(bool isTest);

    // Packaged resources; none when missing.
    template <class T> static std::shared_ptr<T> Load(const std::string& path) {
        return ResourceTypes::Load<T>(path);
    }
    static std::shared_ptr<void> Load(const std::string& path, std::type_index* type = nullptr);
    template <class T> static std::shared_ptr<T> LoadResource(const std::string& path, std::type_index type) {
        (void)type;
        return Load<T>(path);
    }

    static void Initialize();
    static void Destroy() {}
    static void ReleaseAsset(AssetType type);
    static void ReleaseAllAssets();
    static void ReleaseAsset(const AssetHandle& handle);
    static void ReleaseInstance(const AssetHandle& handle) { ReleaseAsset(handle); }

    static bool IsDone() { return Kept().isDone; }
    static bool CatalogValid() { return Kept().handle && Kept().handle->Succeeded(); }
    // Loads the content catalog once per run; the review build reads the "_Review" folder.
    static Task InitAddressable();

    // isBundle false: the packaged resource, delivered at once. Otherwise through the asset service;
    // a failed load delivers nothing and sets *failed (when given).
    template <class T>
    static Task LoadAsync(std::string path, std::function<void(std::shared_ptr<T>)> loadedCallback,
                          AssetType type, bool isBundle, bool* failed = nullptr);
    static Task DownLoadAsync(std::string path, AssetType assetType, std::function<void()> loadedCallback);
    static Task CheckDownLoadFileSize(std::vector<std::string> keys,
                                      std::function<void(uint64_t)> onComplete);
    static void ClearDependecyCacheAsync(const std::string& key);
    static AssetKind GetAssetType(AssetType type) {
        return type == AssetType::CsvData ? AssetKind::Text : AssetKind::Object;
    }
    // Bytes in MB, cut to two decimals: 1.5 MB, 0.99 MB, 0 MB.
    static std::string GetMBSize(int64_t count);

    // Handles held for a kind, for tests and diagnostics.
    static size_t HandleCount(AssetType type);

private:
    // What the asset service gave this run, kept by the game context: a new run fetches its own
    // catalog, and the handles and catalog of a run are released when it ends.
    struct State {
        ~State();
        std::map<AssetType, std::vector<AssetHandle>> handleDic;
        AssetHandle op;
        AssetHandle handle;
        bool isDone = false;
    };
    static State& Kept();
    static AssetHandle StartLoad(const std::string& path, AssetKind kind);
};

template <class T>
Task ResourceLoad::LoadAsync(std::string path, std::function<void(std::shared_ptr<T>)> loadedCallback,
                             AssetType type, bool isBundle, bool* failed) {
    if (!isBundle) {
        if (loadedCallback) loadedCallback(Load<T>(path));
        co_return;
    }
    AssetKind kind = std::is_same_v<T, TextAsset> ? AssetKind::Text : AssetKind::Object;
    AssetHandle op = StartLoad(path, kind);
    if (!op) {
        if (failed) *failed = true;
        co_return;
    }
    Kept().op = op;
    while (!op->IsDone())
        co_await NextFrame{};
    if (!op->Succeeded()) {
        if (failed) *failed = true;
        co_return;
    }
    Kept().handleDic[type].push_back(op);
    if (loadedCallback) loadedCallback(ResourceTypes::FromBytes<T>(path, op->Bytes()));
}

} // namespace Orvane
