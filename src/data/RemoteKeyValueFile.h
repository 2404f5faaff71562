#pragma once
// Fetching one small key/value table from the content server (shared by the preference and
// review-control files).
#include <functional>
#include <memory>
#include <string>

#include "data/CSVUtility.h"
#include "data/KeyValueInfoCSVData.h"
#include "platform/tasks/Task.h"

namespace Orvane {

using KeyValueTable = CSVDictionary<std::string, KeyValueInfoCSVData>;

namespace RemoteKeyValueFile {

// base URL + "/" + platform + "/" + file name.
std::string Url(const std::string& fileName);

// One GET, polled once per frame. Transport failure: errorCallback(transport text). Empty body:
// errorCallback("data is null or empty"). A body that is not a valid table: logged, no callback.
// Otherwise `target` is replaced whole and successCallback runs. The target is untouched on failure.
Task Fetch(std::string url, std::shared_ptr<KeyValueTable>* target,
           std::function<void(std::string)> errorCallback, std::function<void()> successCallback);

// A fetched body as a table; null (and `error`) when it is not a valid one.
std::shared_ptr<KeyValueTable> ParseTable(const std::string& body, const std::string& url,
                                          std::string* error = nullptr);

// The value under `key`, or none.
const std::string* Find(const KeyValueTable* table, const std::string& key);

} // namespace RemoteKeyValueFile

} // namespace Orvane
