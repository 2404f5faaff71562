/*
 * Answers questions about the remote preference file from a table kept by the current game
 * context. PreferenceDataLoad hands that table's slot to the fetch; the other methods look up keys
 * in it, and before a fetch they find nothing.
 */
#include "data/PreferenceDataUtility.h"

#include "core/GameContext.h"
#include "core/ILanguage.h"
#include "data/DataSettings.h"
#include "data/ResourceLoad.h"

namespace Orvane {

namespace {
struct PreferenceFile {
    // Starts as an empty table, not a null pointer, because PreferenceData dereferences it without
    // a check.
    std::shared_ptr<KeyValueTable> table = std::make_shared<KeyValueTable>();
};
} // namespace

std::shared_ptr<KeyValueTable>& PreferenceDataUtility::Kept() { return GameContext::Current().Own<PreferenceFile>().table; }

Task PreferenceDataUtility::PreferenceDataLoad(std::function<void(std::string)> errorCallback,
                                               std::function<void()> successCallback) {
    co_await RemoteKeyValueFile::Fetch(RemoteKeyValueFile::Url(PREFRERENCE_DATA_NAME), &Kept(),
                                       std::move(errorCallback), std::move(successCallback));
}

std::optional<std::string> PreferenceDataUtility::Text(const std::string& key) {
    const std::string* v = RemoteKeyValueFile::Find(Kept().get(), key);
    if (!v) return std::nullopt;
    return *v;
}

std::optional<std::string> PreferenceDataUtility::LocalizedText(const std::string& stem) {
    std::string suffix = GameContext::Current().Language().LanguageName();
    for (char& c : suffix)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    // For the stem "INSPECT_MESSAGE" and a language name of "Korean" the first key is
    // "INSPECT_MESSAGE_KOREAN"; if its text is absent or empty, the plain stem is looked up
    // instead.
    auto own = Text(stem + "_" + suffix);
    if (own && !own->empty()) return own;
    return Text(stem);
}

std::optional<std::string> PreferenceDataUtility::InspectMessage() {
    return LocalizedText("INSPECT_MESSAGE");
}

std::optional<std::string> PreferenceDataUtility::NewVersionMessage() {
    return LocalizedText("NEW_VERSION_MSG");
}

// A minimum of "1.2.0" against an application version of "1.1.9" gives true; equal versions, or a
// missing or empty minimum, give false.
bool PreferenceDataUtility::IsUnderVersion() {
    auto min = Text("MIN_VERSION");
    // Ordinal comparison, as the server file has always been written for it.
    return min && !min->empty() && min->compare(DataSettings::ApplicationVersion()) > 0;
}

std::optional<std::string> PreferenceDataUtility::MarketUrl() {
    // Any platform name other than "Android" gets the iOS key.
    return Text(ResourceLoad::PlatformName() == "Android" ? "MARKET_URL_ANDROID" : "MARKET_URL_IOS");
}

} // namespace Orvane
