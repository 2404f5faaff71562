/*
 * Downloads one CSV body over HTTP, turns it into a key/value table and looks values up in it.
 * Fetch drives the rest: it waits for the request, hands the body to ParseTable and swaps the
 * caller's pointer only once a whole table exists, so a lookup through Find meets either the old
 * table or the new one.
 */
#include "data/RemoteKeyValueFile.h"

#include "data/DataSettings.h"
#include "data/ResourceLoad.h"
#include "platform/engine/Log.h"
#include "platform/net/HttpRequest.h"

namespace Orvane::RemoteKeyValueFile {

std::string Url(const std::string& fileName) {
    return DataSettings::ContentBaseURL() + "/" + ResourceLoad::PlatformName() + "/" + fileName;
}

// The coroutine runs on across frames, so the url and callbacks are taken by value; `target` is a
// bare pointer and must stay valid until the task ends.
Task Fetch(std::string url, std::shared_ptr<KeyValueTable>* target,
           std::function<void(std::string)> errorCallback, std::function<void()> successCallback) {
    HttpOptions options;
    // 4u << 20 is 4,194,304 bytes.
    options.maxBodyBytes = 4u << 20; // these files are a few hundred bytes
    std::shared_ptr<HttpRequest> request = HttpRequest::Get(url, options);
    while (!request->IsDone())
        co_await NextFrame{};
    if (request->IsNetworkError()) {
        Log::Warning("Fetch of " + url + " failed: " + request->Error());
        if (errorCallback) errorCallback(request->Error());
        co_return;
    }
    if (request->Body().empty()) {
        if (errorCallback) errorCallback("data is null or empty");
        co_return;
    }
    std::string error;
    std::shared_ptr<KeyValueTable> table = ParseTable(request->Body(), url, &error);
    if (!table) {
        Log::Error("Fetch of " + url + ": the body is not a valid table (" + error + "); values kept");
        co_return;
    }
    *target = std::move(table);
    if (successCallback) successCallback();
}

std::shared_ptr<KeyValueTable> ParseTable(const std::string& body, const std::string& url, std::string* error) {
    try {
        return CSVUtility::DeserializeDictionary<std::string, KeyValueInfoCSVData>(body, url);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return nullptr;
    }
}

// The result points into the table's own row, so copy it if the table may be replaced by a later
// Fetch.
const std::string* Find(const KeyValueTable* table, const std::string& key) {
    if (!table || table->Empty()) return nullptr;
    const KeyValueInfoCSVData* row = table->Find(key);
    return row ? &row->Value() : nullptr;
}

} // namespace Orvane::RemoteKeyValueFile
