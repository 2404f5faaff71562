#include "data/ReviewControlUtility.h"

#include "data/DataSettings.h"

namespace Orvane {

Task ReviewControlUtility::ReviewControlDataLoad(std::function<void(std::string)> errorCallback) {
    co_await RemoteKeyValueFile::Fetch(RemoteKeyValueFile::Url(REVIEWCONTROLL_DATA_NAME), &_reviewCtrlData,
                                       std::move(errorCallback), {});
}

bool ReviewControlUtility::IsTestEnverment() {
    std::string v = GetValue<std::string>("TEST_VERSION");
    return !v.empty() && v == DataSettings::ApplicationVersion();
}

} // namespace Orvane
