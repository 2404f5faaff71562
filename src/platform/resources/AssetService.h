#pragma once
// The remote asset service: a JSON content catalog (asset key -> location, kind, size, hash) fetched
// from the content server, asynchronous loads and downloads of the assets it lists, and a download
// cache under the XDG cache directory.
//
// Catalog:
//   {"assets": [{"key": "Mission", "location": "CSVData/Mission.csv", "kind": "text",
//                "size": 1234, "hash": "<sha-256 in hex>"}, ...]}
// A relative location is taken relative to the catalog's URL; absolute ones must be http(s).
// Cached files are named after a hash of the asset key, never after anything the server sent.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/crypto/Sha256.h"

namespace Orvane {

class HttpRequest;

enum class AssetKind : uint8_t { Text, Object };

struct CatalogEntry {
    std::string key;
    std::string location; // absolute http(s) URL
    AssetKind kind = AssetKind::Text;
    uint64_t size = 0; // 0: unknown
    std::string hash;  // lower-case hex SHA-256, "" when not given
};

class ContentCatalog {
public:
    // None (and `error`) when the text is not a catalog. Malformed entries are skipped.
    static std::optional<ContentCatalog> Parse(const std::string& json, const std::string& catalogUrl,
                                               std::string* error = nullptr);
    const CatalogEntry* Locate(const std::string& key, AssetKind kind) const;
    const std::vector<CatalogEntry>& Entries() const { return _entries; }

private:
    std::vector<CatalogEntry> _entries;
};

// One running or finished load, download or catalog fetch. Main thread; Poll() advances it.
class AssetOperation {
public:
    enum class Status { Running, Succeeded, Failed };
    Status Poll();
    bool IsDone() { return Poll() != Status::Running; }
    bool Succeeded() { return Poll() == Status::Succeeded; }
    const std::string& Key() const { return _key; }
    const std::string& Error() const { return _error; }
    // The asset's bytes (loads only; empty after release).
    const std::string& Bytes() const { return _bytes; }
    AssetKind Kind() const { return _kind; }
    bool Released() const { return _released; }
    // The parsed catalog of a catalog fetch.
    std::shared_ptr<const ContentCatalog> Catalog() const { return _catalog; }

private:
    friend class AssetService;
    enum class Mode { Load, Download, Catalog };
    void Finish(Status s, std::string error = "");
    void Complete();
    Mode _mode = Mode::Load;
    Status _status = Status::Running;
    std::string _key;
    std::string _url;
    AssetKind _kind = AssetKind::Text;
    uint64_t _size = 0;
    std::string _hash;
    std::string _cacheFile;
    std::shared_ptr<HttpRequest> _request;
    std::string _bytes;
    std::string _error;
    bool _released = false;
    std::shared_ptr<const ContentCatalog> _catalog;
};

using AssetHandle = std::shared_ptr<AssetOperation>;

class AssetService {
public:
    static AssetService& Instance();

    // Fetches and parses a catalog; SetCatalog() makes a fetched one the catalog that Locate() searches.
    AssetHandle LoadContentCatalogAsync(const std::string& url);
    void SetCatalog(std::shared_ptr<const ContentCatalog> catalog) { _catalog = std::move(catalog); }
    const ContentCatalog* CurrentCatalog() const { return _catalog.get(); }
    void RemoveAllCatalogs() { _catalog.reset(); }
    const CatalogEntry* Locate(const std::string& key, AssetKind kind) const;

    // A listed asset: from the cache when it is there and intact, else downloaded, checked and cached.
    AssetHandle LoadAssetAsync(const CatalogEntry& entry);
    // An asset addressed directly: "file:///..." is read from the disk, http(s) is fetched (no cache);
    // anything else fails.
    AssetHandle LoadAssetAsync(const std::string& key, AssetKind kind);
    // Puts a listed asset into the cache without keeping its bytes.
    AssetHandle DownloadDependenciesAsync(const CatalogEntry& entry);

    // Bytes still to download for these entries (cached, intact entries count 0).
    uint64_t GetDownloadSize(const std::vector<CatalogEntry>& entries) const;
    void ClearDependencyCache(const std::string& key);
    bool IsCached(const CatalogEntry& entry) const;
    std::string CacheFileFor(const std::string& key) const;

    void Release(const AssetHandle& handle);
    // Loads handed out and not yet released.
    size_t LiveHandleCount() const;

private:
    AssetHandle Start(AssetOperation::Mode mode, const CatalogEntry& entry);
    std::shared_ptr<const ContentCatalog> _catalog;
    std::vector<std::weak_ptr<AssetOperation>> _handles;
};

using Crypto::Sha256Hex;

} // namespace Orvane
