/*
 * Loads the game's CSV tables into members and remembers whether all of them are in. LoadCSVData
 * goes one of two ways: synchronously, reading each table by its path through Step, or as a task
 * that requests each table by name and waits for it. Both take the tables in the same order, stop
 * at the first failure with the reason in _loadError, and set _resourceLoadedDone only at the end,
 * so a call after a failure starts again from the first table. DefaultLoadCSVData fills a separate
 * language table and leaves that flag alone.
 */
#include "data/CSVDataManager.h"

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "data/ResourceLoad.h"
#include "platform/engine/Log.h"

namespace Orvane {

const std::map<CSVDataManager::CSVType, std::string>& CSVDataManager::CSVDataPath() {
    static const std::map<CSVType, std::string> paths{
        {CSVType::Language, CSV_BUNDLE_PATH + "/Language"},
        {CSVType::KeyValueInfo, CSV_BUNDLE_PATH + "/KeyValueInfo"},
        {CSVType::Tagger, CSV_BUNDLE_PATH + "/Tagger"},
        {CSVType::NotificationInfo, CSV_BUNDLE_PATH + "/NotificationInfo"},
        {CSVType::CharacterSkin, CSV_BUNDLE_PATH + "/CharacterSkin"},
        {CSVType::Mission, CSV_BUNDLE_PATH + "/Mission"},
    };
    return paths;
}

const char* CSVDataManager::CSVTypeName(CSVType type) {
    switch (type) {
    case CSVType::Language:
        return "Language";
    case CSVType::KeyValueInfo:
        return "KeyValueInfo";
    case CSVType::Tagger:
        return "Tagger";
    case CSVType::NotificationInfo:
        return "NotificationInfo";
    case CSVType::CharacterSkin:
        return "CharacterSkin";
    case CSVType::Mission:
        return "Mission";
    }
    return "";
}

CSVDataManager* CSVDataManager::Instance() { return &GameContext::Current().Own<CSVDataManager>(); }

std::string CSVDataManager::GetCSVFileName(CSVType type) const {
    auto it = CSVDataPath().find(type);
    return it == CSVDataPath().end() ? "" : it->second;
}

// Runs one table's load with its path. A failure is noted in _loadError and logged with the
// table's name, then thrown on, which is what keeps the caller from going on to the next table.
template <class F> void CSVDataManager::Step(CSVType type, F&& load) {
    try {
        load(GetCSVFileName(type));
    } catch (const std::exception& e) {
        _loadError = std::string(CSVTypeName(type)) + ": " + e.what();
        Log::Error(std::string("Game data: table ") + CSVTypeName(type) +
                   " failed to load, the tables after it are not loaded: " + e.what());
        throw;
    }
}

void CSVDataManager::DefaultLoadCSVData() {
    Step(CSVType::Language, [&](const std::string& path) {
        _defaultLanguage = CSVUtility::LoadDictionary<std::string, LanguageCSVData>(path, false, true);
    });
}

// On the synchronous way the callback runs before this returns, also when the tables were loaded
// earlier. A failing table throws out of here and the callback is skipped.
void CSVDataManager::LoadCSVData(bool isBundle, std::function<void()> loadedComplete) {
    if (!isBundle) {
        LoadSyncCSVData();
        if (loadedComplete) loadedComplete();
        return;
    }
    GameManager::Instance()->StartTask(LoadAsycCSVData(std::move(loadedComplete)));
}

void CSVDataManager::LoadSyncCSVData() {
    if (_resourceLoadedDone) return;
    _loadError.clear();
    Step(CSVType::Language, [&](const std::string& p) {
        _language = CSVUtility::LoadDictionary<std::string, LanguageCSVData>(p, false, true);
    });
    Step(CSVType::KeyValueInfo, [&](const std::string& p) {
        _keyValueInfo = CSVUtility::LoadDictionary<std::string, KeyValueInfoCSVData>(p, false, true);
    });
    Step(CSVType::Tagger, [&](const std::string& p) {
        _taggerInfo = CSVUtility::LoadDictionary<int, TaggerCSVData>(p, false, true);
    });
    Step(CSVType::NotificationInfo, [&](const std::string& p) {
        _notificationInfo = CSVUtility::LoadList<NotificationInfoCSVData>(p, false, true);
    });
    Step(CSVType::CharacterSkin, [&](const std::string& p) {
        _characterSkinInfo = CSVUtility::LoadList<CharacterSkinCSVData>(p, false, true);
    });
    Step(CSVType::Mission,
         [&](const std::string& p) { _missionInfo = CSVUtility::LoadList<MissionCSVData>(p, false, true); });
    // Reached only when no Step threw. Tables set before a failure stay in their members, but the
    // next call loads them again.
    _resourceLoadedDone = true;
}

Task CSVDataManager::LoadAsycCSVData(std::function<void()> loadedComplete) {
    if (_resourceLoadedDone) co_return;
    _loadError.clear();
    // These locals live in the coroutine's frame, so the callbacks can refer to them across the
    // waits. If a load ends with neither a table nor a reason, the message reads, for example,
    // "Tagger: not delivered".
    std::string error;
    bool ok = false;
    auto stop = [&](CSVType type) {
        _loadError = std::string(CSVTypeName(type)) + ": " + (error.empty() ? "not delivered" : error);
        Log::Error(std::string("Game data: refresh of table ") + CSVTypeName(type) +
                   " failed, the tables after it are not refreshed: " + _loadError);
    };
// ok is cleared before each load, since a true left over from the table before would hide a
// failure. The member is replaced only when the new table arrives, so after a failure the previous
// one stays in use. This is a macro because its co_return has to end the whole refresh.
#define ORVANE_REFRESH_DIC(TYPE, K, V, MEMBER)                                                               \
    ok = false;                                                                                              \
    co_await CSVUtility::LoadAsyncDictionary<K, V>(                                                          \
        CSVTypeName(TYPE),                                                                                   \
        [&](std::shared_ptr<CSVDictionary<K, V>> t) { MEMBER = std::move(t), ok = true; }, {}, &error);      \
    if (!ok) {                                                                                               \
        stop(TYPE);                                                                                          \
        co_return;                                                                                           \
    }
// Follows the same rules as the dictionary macro, for tables kept as a list without a key.
#define ORVANE_REFRESH_LIST(TYPE, V, MEMBER)                                                                 \
    ok = false;                                                                                              \
    co_await CSVUtility::LoadAsyncList<V>(                                                                   \
        CSVTypeName(TYPE), [&](std::shared_ptr<std::vector<V>> t) { MEMBER = std::move(t), ok = true; }, {}, \
        &error);                                                                                             \
    if (!ok) {                                                                                               \
        stop(TYPE);                                                                                          \
        co_return;                                                                                           \
    }
    ORVANE_REFRESH_DIC(CSVType::Language, std::string, LanguageCSVData, _language)
    ORVANE_REFRESH_DIC(CSVType::KeyValueInfo, std::string, KeyValueInfoCSVData, _keyValueInfo)
    ORVANE_REFRESH_DIC(CSVType::Tagger, int, TaggerCSVData, _taggerInfo)
    ORVANE_REFRESH_LIST(CSVType::NotificationInfo, NotificationInfoCSVData, _notificationInfo)
    ORVANE_REFRESH_LIST(CSVType::CharacterSkin, CharacterSkinCSVData, _characterSkinInfo)
    ORVANE_REFRESH_LIST(CSVType::Mission, MissionCSVData, _missionInfo)
#undef ORVANE_REFRESH_DIC
#undef ORVANE_REFRESH_LIST
    _resourceLoadedDone = true;
    // The flag is already set, so a LoadCSVData call made inside the callback does not load again.
    // The CSV assets are released only after the callback.
    if (loadedComplete) loadedComplete();
    UnLoadCsvTextAsset();
}

void CSVDataManager::UnLoadCsvTextAsset() {
    ResourceLoad::ReleaseAsset(AssetType::CsvData);
}

// Clearing _resourceLoadedDone matters as much as dropping the tables: if it stayed set, both ways
// of loading would return at once and leave the members empty.
void CSVDataManager::ResetForTests() {
    _defaultLanguage.reset();
    _language.reset();
    _keyValueInfo.reset();
    _taggerInfo.reset();
    _notificationInfo.reset();
    _characterSkinInfo.reset();
    _missionInfo.reset();
    _resourceLoadedDone = false;
    _loadError.clear();
}

} // namespace Orvane
