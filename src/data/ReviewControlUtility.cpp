/*
 * Fetches the review-control table into a slot kept by the game context and compares its
 * TEST_VERSION with the running application's version. Until ReviewControlDataLoad has succeeded
 * the table is empty and IsTestEnverment answers false.
 */
#include "data/ReviewControlUtility.h"

#include "core/GameContext.h"
#include "data/DataSettings.h"

namespace Orvane {

namespace {
// Starts as an empty table, not null, because ReviewCtrlData dereferences it unchecked.
struct ReviewFile {
    std::shared_ptr<KeyValueTable> table = std::make_shared<KeyValueTable>();
};
} // namespace

std::shared_ptr<KeyValueTable>& ReviewControlUtility::Kept() { return GameContext::Current().Own<ReviewFile>().table; }

Task ReviewControlUtility::ReviewControlDataLoad(std::function<void(std::string)> errorCallback) {
    co_await RemoteKeyValueFile::Fetch(RemoteKeyValueFile::Url(REVIEWCONTROLL_DATA_NAME), &Kept(),
                                       std::move(errorCallback), {});
}

bool ReviewControlUtility::IsTestEnverment() {
    std::string v = GetValue<std::string>("TEST_VERSION");
    return !v.empty() && v == DataSettings::ApplicationVersion();
}

} // namespace Orvane
