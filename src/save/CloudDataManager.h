#pragma once
// Copies one player record into the cloud key/value store under a fixed key, encrypted like the
// save files and Base64 text-encoded. Usable once the player is signed in and the store has
// synchronized once. The game does not call it at present; it is offered by the player-data layer.
#include <optional>
#include <string>

#include "core/CommonBehaviour.h"
#include "platform/engine/Event.h"
#include "save/SaveJson.h"

namespace Orvane {

class CloudDataManager : public DontDestroyOnLoadObject<CloudDataManager> {
public:
    // The instance; created on its own object "CloudDataManager" when there is none.
    static CloudDataManager* Instance();

    bool IsAvailable() const;
    bool IsSync() const { return _isSync; }
    // Signs in, or synchronizes once signed in.
    void Syncronize();

    template <class T> bool SaveData(const T* obj) {
        if (!obj) return false;
        return SaveRecordJson(obj->ToJson());
    }
    template <class T> std::optional<T> LoadData() {
        auto json = LoadRecordJson();
        if (!json) return std::nullopt;
        return T::FromJson(*json);
    }
    void RemoveKey(const std::string& key);

    bool SaveRecordJson(const SaveJson::Json& json);
    std::optional<SaveJson::Json> LoadRecordJson();

    const std::string& KeyForLocalSaveData() const { return _KeyForLocalSaveData; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void Unsubscribe();

    bool _isSync = false;
    std::string _KeyForLocalSaveData = "local_savedata_key";
    bool _subscribed = false;
    Event<>::Id _userChangedId = 0;
    Event<std::vector<std::string>>::Id _dataChangedId = 0;
    Event<bool>::Id _syncId = 0;
    Event<std::string, bool>::Id _signInId = 0;
};

} // namespace Orvane
