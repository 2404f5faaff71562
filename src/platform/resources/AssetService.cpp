/*
 * Turns catalog JSON into entries with absolute URLs and runs loads, downloads and catalog fetches
 * as operations that the caller polls. Start() either settles an operation at once from a cached
 * file or attaches an HTTP request; Poll() later notices that the request is done, and Complete()
 * checks the body, writes the cache file and sets the final status. The cache file name depends on
 * the asset key alone, so a changed asset replaces its old copy. The service lists loads by weak
 * reference, so its list does not keep an operation alive.
 */
#include "platform/resources/AssetService.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/net/HttpRequest.h"
#include "platform/resources/PackagedResources.h"
#include "platform/storage/FileUtil.h"
#include "platform/storage/JsonReader.h"
#include "platform/storage/StoragePaths.h"

namespace Orvane {

namespace {

// With a start position of 0, rfind() can match only at the front, so it does not scan the rest of
// the string as find() would.
bool StartsWith(const std::string& s, const char* p) {
    return s.rfind(p, 0) == 0;
}

// A SHA-256 is 32 bytes, so 64 hex digits. Upper case fails here, which is why Parse() lowers the
// text first.
bool IsHexHash(const std::string& h) {
    return h.size() == 64 && std::all_of(h.begin(), h.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// Keeps the catalog URL up to its last slash and appends the location: a catalog ending in
// /v2/catalog.json and the location CSVData/Mission.csv give a URL ending in
// /v2/CSVData/Mission.csv.
std::optional<std::string> ResolveLocation(const std::string& location, const std::string& catalogUrl) {
    if (StartsWith(location, "https://") || StartsWith(location, "http://")) return location;
    // Other schemes are refused, and the packaged path rules turn away "..", a leading slash and
    // an empty location, so a relative one cannot climb above the catalog's folder.
    if (location.find("://") != std::string::npos || !PackagedResources::IsValidPath(location))
        return std::nullopt;
    size_t slash = catalogUrl.rfind('/');
    if (slash == std::string::npos) return std::nullopt;
    return catalogUrl.substr(0, slash + 1) + location;
}

// The local path of a "file:///..." key.
std::string FilePathOfKey(const std::string& key) {
    std::string rest = key.substr(std::string("file:///").size());
    // Extra slashes shrink to one: "//a" becomes "/a". The size test keeps rest[1] within the
    // string.
    while (rest.size() > 1 && rest[0] == '/' && rest[1] == '/')
        rest.erase(0, 1);
    return rest.empty() || rest[0] != '/' ? "/" + rest : rest;
}

} // namespace

// A broken document fails as a whole, while a broken entry drops only itself. `error` is written
// only on failure.
std::optional<ContentCatalog> ContentCatalog::Parse(const std::string& json, const std::string& catalogUrl,
                                                    std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<ContentCatalog> {
        if (error) *error = why;
        return std::nullopt;
    };
    std::string why;
    auto parsed = JsonReader::Parse(json, &why, JsonReader::Caps::Catalog);
    if (!parsed) return fail("catalog " + why);
    const nlohmann::json& doc = *parsed;
    if (!doc.is_object()) return fail("catalog is not a JSON object");
    auto assets = doc.find("assets");
    if (assets == doc.end() || !assets->is_array()) return fail("catalog has no asset list");
    ContentCatalog cat;
    for (const auto& a : *assets) {
        if (!a.is_object()) continue;
        // A value of another type counts as absent, so a numeric key is treated like a missing
        // one.
        auto str = [&](const char* name) -> std::optional<std::string> {
            auto it = a.find(name);
            if (it == a.end() || !it->is_string()) return std::nullopt;
            return it->get<std::string>();
        };
        auto key = str("key");
        auto location = str("location");
        if (!key || key->empty() || !location) {
            Log::Warning("Asset catalog: an entry without key or location is skipped");
            continue;
        }
        auto url = ResolveLocation(*location, catalogUrl);
        if (!url) {
            Log::Warning("Asset catalog: entry " + *key + " has an unusable location and is skipped");
            continue;
        }
        CatalogEntry e;
        e.key = *key;
        e.location = *url;
        auto kind = str("kind").value_or("text");
        // A missing or unknown kind counts as text.
        e.kind = kind == "object" ? AssetKind::Object : AssetKind::Text;
        auto size = a.find("size");
        // A negative, fractional or non-numeric size leaves 0, which turns the size check off.
        if (size != a.end() && size->is_number_unsigned()) e.size = size->get<uint64_t>();
        auto hash = str("hash").value_or("");
        // The unsigned char parameter matters: std::tolower is undefined for negative char values.
        std::transform(hash.begin(), hash.end(), hash.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        // The whole entry goes, not just its hash: an empty hash would switch the content check
        // off.
        if (!hash.empty() && !IsHexHash(hash)) {
            Log::Warning("Asset catalog: entry " + *key + " has a malformed hash and is skipped");
            continue;
        }
        e.hash = hash;
        cat._entries.push_back(std::move(e));
    }
    return cat;
}

// Key and kind must both match; among duplicates the first in catalog order wins. The pointer
// leads into this catalog's vector and is good only while the catalog lives.
const CatalogEntry* ContentCatalog::Locate(const std::string& key, AssetKind kind) const {
    for (const auto& e : _entries)
        if (e.key == key && e.kind == kind) return &e;
    return nullptr;
}

// The status set here is final, because Poll() does nothing more once it is not Running. Failed
// operations keep no bytes.
void AssetOperation::Finish(Status s, std::string error) {
    _status = s;
    _error = std::move(error);
    _request.reset();
    if (s == Status::Failed) _bytes.clear();
}

AssetOperation::Status AssetOperation::Poll() {
    if (_status != Status::Running) return _status;
    // Release() drops the request of a running operation, so a later poll has to allow for none.
    if (!_request || !_request->IsDone()) return _status;
    Complete();
    return _status;
}

void AssetOperation::Complete() {
    // Finish() resets _request; this copy keeps the request alive until the method returns.
    auto req = _request;
    if (req->IsNetworkError()) return Finish(Status::Failed, req->Error());
    if (req->StatusCode() >= 400)
        return Finish(Status::Failed, "HTTP status " + std::to_string(req->StatusCode()));
    _bytes = req->Body();
    // A catalog fetch keeps only the parsed result, shared so that the service can hold it after
    // the operation is gone.
    if (_mode == Mode::Catalog) {
        std::string error;
        auto cat = ContentCatalog::Parse(_bytes, _url, &error);
        _bytes.clear();
        if (!cat) return Finish(Status::Failed, error);
        _catalog = std::make_shared<ContentCatalog>(std::move(*cat));
        return Finish(Status::Succeeded);
    }
    // Size 0 and an empty hash skip their checks. An asset fetched directly by key has neither,
    // nor a cache file, so its body is accepted as it came.
    if (_size && _bytes.size() != _size) return Finish(Status::Failed, "size does not match the catalog");
    if (!_hash.empty() && Sha256Hex(_bytes.data(), _bytes.size()) != _hash)
        return Finish(Status::Failed, "hash does not match the catalog");
    // The write comes after both checks, so a body that fails them never replaces a cached file. A
    // failed write is only logged and does not change the status.
    if (!_cacheFile.empty()) {
        std::string error;
        FileUtil::EnsureDirectory(StoragePaths::CacheDir() + "/assets");
        if (!FileUtil::WriteFileAtomic(_cacheFile, _bytes, &error))
            Log::Warning("Asset cache: could not store " + _key + ": " + error);
    }
    if (_mode == Mode::Download) _bytes.clear();
    Finish(Status::Succeeded);
}

AssetService& AssetService::Instance() {
    static AssetService s;
    return s;
}

// Hashing gives a fixed-length file name whatever slashes or length the key has. Changing the
// "asset:" prefix would leave all existing cache files unfound.
std::string AssetService::CacheFileFor(const std::string& key) const {
    std::string tag = "asset:" + key;
    return StoragePaths::CacheDir() + "/assets/" + Sha256Hex(tag.data(), tag.size()) + ".bin";
}

// Catalog fetches are not put in _handles, so LiveHandleCount() leaves them out.
AssetHandle AssetService::LoadContentCatalogAsync(const std::string& url) {
    auto op = std::make_shared<AssetOperation>();
    op->_mode = AssetOperation::Mode::Catalog;
    op->_key = url;
    op->_url = url;
    HttpOptions options;
    // The download limit is the parser's own cap, so the two stay in step.
    options.maxBodyBytes = JsonReader::Caps::Catalog.maxBytes;
    op->_request = HttpRequest::Get(url, options);
    return op;
}

// The pointer belongs to the current catalog; replacing or removing that catalog can end its life.
const CatalogEntry* AssetService::Locate(const std::string& key, AssetKind kind) const {
    return _catalog ? _catalog->Locate(key, kind) : nullptr;
}

// Reads the whole file, and hashes it when the entry has a hash, so each call costs a full read.
bool AssetService::IsCached(const CatalogEntry& e) const {
    auto bytes = FileUtil::ReadFile(CacheFileFor(e.key));
    if (!bytes) return false;
    if (e.size && bytes->size() != e.size) return false;
    if (!e.hash.empty() && Sha256Hex(bytes->data(), bytes->size()) != e.hash) return false;
    return true;
}

AssetHandle AssetService::Start(AssetOperation::Mode mode, const CatalogEntry& e) {
    auto op = std::make_shared<AssetOperation>();
    op->_mode = mode;
    op->_key = e.key;
    op->_url = e.location;
    op->_kind = e.kind;
    op->_size = e.size;
    op->_hash = e.hash;
    op->_cacheFile = CacheFileFor(e.key);
    // Only an entry with a hash can be trusted from the cache.
    if (!e.hash.empty()) {
        // A cached copy that no longer matches the entry falls through to a new request, whose
        // checked body then overwrites it.
        if (auto bytes = FileUtil::ReadFile(op->_cacheFile)) {
            if ((!e.size || bytes->size() == e.size) && Sha256Hex(bytes->data(), bytes->size()) == e.hash) {
                if (mode == AssetOperation::Mode::Load) op->_bytes.assign(bytes->begin(), bytes->end());
                op->Finish(AssetOperation::Status::Succeeded);
                // Only loads are listed: downloads keep no bytes that would need a release.
                if (mode == AssetOperation::Mode::Load) _handles.push_back(op);
                return op;
            }
        }
    }
    op->_request = HttpRequest::Get(e.location);
    if (mode == AssetOperation::Mode::Load) _handles.push_back(op);
    return op;
}

AssetHandle AssetService::LoadAssetAsync(const CatalogEntry& entry) {
    return Start(AssetOperation::Mode::Load, entry);
}

AssetHandle AssetService::DownloadDependenciesAsync(const CatalogEntry& entry) {
    return Start(AssetOperation::Mode::Download, entry);
}

// A local file is read before this returns, so its handle is already settled; only http(s) keys
// stay Running. Failed handles are listed too and count as live until they are released or
// dropped.
AssetHandle AssetService::LoadAssetAsync(const std::string& key, AssetKind kind) {
    auto op = std::make_shared<AssetOperation>();
    op->_key = key;
    op->_kind = kind;
    if (StartsWith(key, "file:///")) {
        std::string error;
        if (auto bytes = FileUtil::ReadFile(FilePathOfKey(key), &error)) {
            op->_bytes.assign(bytes->begin(), bytes->end());
            op->Finish(AssetOperation::Status::Succeeded);
        } else {
            op->Finish(AssetOperation::Status::Failed, "cannot read " + key);
        }
    } else if (StartsWith(key, "https://") || StartsWith(key, "http://")) {
        op->_url = key;
        op->_request = HttpRequest::Get(key);
    } else {
        op->Finish(AssetOperation::Status::Failed, "unknown asset " + key);
    }
    _handles.push_back(op);
    return op;
}

// An entry of unknown size adds 0, so the total can fall short of the real amount. An entry given
// twice counts twice.
uint64_t AssetService::GetDownloadSize(const std::vector<CatalogEntry>& entries) const {
    uint64_t total = 0;
    for (const auto& e : entries)
        if (!IsCached(e)) total += e.size;
    return total;
}

void AssetService::ClearDependencyCache(const std::string& key) {
    FileUtil::RemoveFile(CacheFileFor(key));
}

// A second release does nothing. The buffer is shrunk as well as cleared because callers may hold
// the handle long after.
void AssetService::Release(const AssetHandle& handle) {
    if (!handle || handle->_released) return;
    handle->_released = true;
    handle->_bytes.clear();
    handle->_bytes.shrink_to_fit();
    if (handle->_request) handle->_request->Abort();
    handle->_request.reset();
    // The same pass removes this handle and the entries whose operations have already gone.
    _handles.erase(std::remove_if(_handles.begin(), _handles.end(),
                                  [&](const std::weak_ptr<AssetOperation>& w) {
                                      auto p = w.lock();
                                      return !p || p == handle;
                                  }),
                   _handles.end());
}

size_t AssetService::LiveHandleCount() const {
    size_t n = 0;
    for (const auto& w : _handles)
        if (auto p = w.lock(); p && !p->_released) ++n;
    return n;
}

} // namespace Orvane
