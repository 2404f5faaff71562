#pragma once
// The remote preference file: inspection notice, minimum version, store links, ad switch.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/ParseUtility.h"
#include "data/RemoteKeyValueFile.h"

namespace Orvane {

class PreferenceDataUtility {
public:
    static inline const std::string PREFRERENCE_DATA_NAME = "PreferenceData.csv";

    static Task PreferenceDataLoad(std::function<void(std::string)> errorCallback,
                                   std::function<void()> successCallback);
    static const KeyValueTable& PreferenceData() { return *Kept(); }

    template <class T> static T GetValue(const std::string& key) {
        const std::string* v = RemoteKeyValueFile::Find(Kept().get(), key);
        return v ? ParseUtility::GetValue<T>(*v) : T{};
    }

    static bool IsInspect() { return GetValue<bool>("INSPECT"); }
    // None when neither the language's own nor the common text is there.
    static std::optional<std::string> InspectMessage();
    static std::optional<std::string> NewVersionMessage();
    // "MIN_VERSION" above the application's version, compared character by character.
    static bool IsUnderVersion();
    static std::optional<std::string> MarketUrl();
    static bool IsLiveAD() { return GetValue<bool>("AD_LIVESERVICE"); }

private:
    // The run's fetched file, kept by the game context (empty until fetched).
    static std::shared_ptr<KeyValueTable>& Kept();
    static std::optional<std::string> Text(const std::string& key);
    static std::optional<std::string> LocalizedText(const std::string& stem);
};

} // namespace Orvane
