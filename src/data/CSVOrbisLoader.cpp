/*
 * Fetches table text from the packaged resources, a file or the asset service, and hands it to the
 * line splitter under a source name for the log. The synchronous paths report failure by throwing,
 * whereas the task catches the exception and leaves the outcome in the delivered flag and the
 * error text, to be read once it has ended.
 */
#include "data/CSVLoaderBase.h"

#include <memory>

#include "core/GameManager.h"
#include "data/DataParserException.h"
#include "data/ResourceLoad.h"
#include "platform/engine/Log.h"
#include "platform/resources/TextAsset.h"
#include "platform/storage/FileUtil.h"

namespace Orvane {

void CSVOrbisLoader::LoadNamed(std::string_view text, const std::string& sourceName,
                               const std::function<void()>& loadedCallback) {
    _sourceName = sourceName;
    try {
        Load(text, loadedCallback);
    } catch (const CSVDataException& e) {
        Log::Error("Table " + sourceName + ", " + e.Where() + ": " + e.what());
        throw;
    }
}

void CSVOrbisLoader::LoadPath(const std::string& path, bool async, bool resource,
                              std::function<void()> loadedCallback) {
    // `async` has no effect in this branch: packaged text is parsed before the call returns.
    if (resource) {
        std::shared_ptr<TextAsset> asset = ResourceLoad::Load<TextAsset>(path);
        if (!asset) {
            // A packaged table that is missing is a broken build, not an empty table.
            Log::Error("Table " + path + " is missing from the packaged resources");
            throw DataParserException("File Not Found : " + path);
        }
        LoadNamed(asset->Text(), path, loadedCallback);
        return;
    }
    if (!FileUtil::Exists(path)) throw DataParserException("File Not Found : " + path);
    if (async) {
        // The task works on this loader's members, so the loader must outlive it; a caller can
        // ensure that by letting loadedCallback own the loader.
        GameManager::Instance()->StartTask(LoadPathAsync("file:///" + path, std::move(loadedCallback)));
        return;
    }
    std::string error;
    auto bytes = FileUtil::ReadFile(path, &error);
    if (!bytes) throw DataParserException("File Not Found : " + path);
    LoadNamed(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), path,
              loadedCallback);
}

Task CSVOrbisLoader::LoadPathAsync(std::string bundleName, std::function<void()> loadedCallback) {
    _delivered = false;
    _error.clear();
    bool done = false;
    bool failed = false;
    co_await ResourceLoad::LoadAsync<TextAsset>(
        bundleName,
        [&](std::shared_ptr<TextAsset> asset) {
            // Neither flag is set here without an asset, so the wait below then ends only through
            // `failed`, which the service is given by pointer.
            if (!asset) return;
            try {
                LoadNamed(asset->Text(), bundleName, loadedCallback);
                // loadedCallback runs inside LoadNamed, so it still sees Delivered() as false.
                _delivered = true;
                done = true;
            } catch (const std::exception& e) {
                // A task cannot hand an exception to its awaiter; keep it for the caller to read.
                _error = e.what();
                failed = true;
            }
        },
        AssetType::CsvData, true, &failed);
    // A load that can no longer deliver ends here instead of waiting for ever.
    while (!done && !failed)
        co_await NextFrame{};
    // A parse failure normally has its message in _error by now, so this covers the text that
    // never arrived.
    if (failed && _error.empty()) {
        _error = "asset " + bundleName + " could not be loaded";
        Log::Warning("Table " + bundleName + " could not be loaded from the asset service");
    }
}

} // namespace Orvane
