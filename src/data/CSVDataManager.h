#pragma once
// The game's tables, loaded once at start and kept for the life of the process.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/CSVUtility.h"
#include "data/CharacterSkinCSVData.h"
#include "data/KeyValueInfoCSVData.h"
#include "data/LanguageCSVData.h"
#include "data/MissionCSVData.h"
#include "data/NotificationInfoCSVData.h"
#include "data/TaggerCSVData.h"
#include "platform/tasks/Task.h"

namespace Orvane {

using LanguageTable = CSVDictionary<std::string, LanguageCSVData>;
using KeyValueInfoTable = CSVDictionary<std::string, KeyValueInfoCSVData>;
using TaggerTable = CSVDictionary<int, TaggerCSVData>;
using NotificationInfoTable = std::vector<NotificationInfoCSVData>;
using CharacterSkinTable = std::vector<CharacterSkinCSVData>;
using MissionTable = std::vector<MissionCSVData>;

class CSVDataManager {
public:
    enum class CSVType { Language, KeyValueInfo, Tagger, NotificationInfo, CharacterSkin, Mission };

    static inline const std::string CSV_BUNDLE_PATH = "CSVData";
    static const std::map<CSVType, std::string>& CSVDataPath();
    static const char* CSVTypeName(CSVType type);

    // The tables of this run's game context.
    static CSVDataManager* Instance();
    CSVDataManager() = default;

    // The language table as shipped, the fallback of every text.
    void DefaultLoadCSVData();
    // Synchronous from the packaged resources (isBundle false; loadedComplete runs even when the
    // tables were already loaded), or the step-wise refresh through the asset service on the
    // application core.
    void LoadCSVData(bool isBundle, std::function<void()> loadedComplete = {});
    void LoadSyncCSVData();
    Task LoadAsycCSVData(std::function<void()> loadedComplete);
    std::string GetCSVFileName(CSVType type) const;
    void UnLoadCsvTextAsset();

    bool LoadedDone() const { return _resourceLoadedDone; }
    // Why the last load stopped ("" when nothing failed).
    const std::string& LoadError() const { return _loadError; }

    // None (null) until loaded.
    const LanguageTable* DEFAULT_LANGUAGE() const { return _defaultLanguage.get(); }
    const LanguageTable* LANGUAGE() const { return _language.get(); }
    const KeyValueInfoTable* KEYVALUEINFO() const { return _keyValueInfo.get(); }
    const TaggerTable* TAGGERINFO() const { return _taggerInfo.get(); }
    // Another set of owl patterns in place of the loaded one (tests play their own patterns).
    void TAGGERINFO(std::shared_ptr<TaggerTable> table) { _taggerInfo = std::move(table); }
    const NotificationInfoTable* NOTIFICATIONINFO() const { return _notificationInfo.get(); }
    const CharacterSkinTable* CHARACTERSKININFO() const { return _characterSkinInfo.get(); }
    const MissionTable* MISSIONINFO() const { return _missionInfo.get(); }

    // Tests: forget every table.
    void ResetForTests();

private:
    // Runs one table load and records the failure, so the log says which table stopped the start.
    template <class F> void Step(CSVType type, F&& load);

    std::shared_ptr<LanguageTable> _defaultLanguage;
    std::shared_ptr<LanguageTable> _language;
    std::shared_ptr<KeyValueInfoTable> _keyValueInfo;
    std::shared_ptr<TaggerTable> _taggerInfo;
    std::shared_ptr<NotificationInfoTable> _notificationInfo;
    std::shared_ptr<CharacterSkinTable> _characterSkinInfo;
    std::shared_ptr<MissionTable> _missionInfo;
    bool _resourceLoadedDone = false;
    std::string _loadError;
};

} // namespace Orvane
