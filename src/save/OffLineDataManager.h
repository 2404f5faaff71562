#pragma once
// Holds the player's records for the whole process and reads/writes their save files.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/MissionType.h"
#include "save/LocalGameData.h"
#include "save/LocalSkinData.h"
#include "save/ProtocolVersion.h"

namespace Orvane {

class OffLineDataManager {
public:
    static constexpr const char* _offLineDataforder = "/Data";
    static constexpr const char* _localGameDataPath = "/Data/GameData.data";
    static constexpr const char* _loaclSkinDataPath = "/Data/SkinData.data";

    // The records of this run's game context.
    static OffLineDataManager* Instance();

    // Made by the run's saves (GameSaves); makes the save folder.
    OffLineDataManager();

    LocalGameData* PlayGameData() const { return _gameData.get(); }
    LocalSkinData* SkinData() const { return _skinData.get(); }

    void LoadOfflineData();
    // True when no usable file existed and a fresh record was created.
    bool LoadGameData();
    bool LoadSkinData();
    // False when the file could not be written (the error is logged, the old file kept).
    bool SaveGameData();
    bool SaveSkinData();
    void DeleteGameData();
    void RemoveGameDataFile();
    // No target: the last layout version the record declares. True when the version changed.
    bool MigrationToTarget(std::optional<ProtocolVersion> targetVersion = std::nullopt);
    void SetPlayGameData(std::unique_ptr<LocalGameData> data);

    // Completes the missions of `missionType` that `checkCount` reaches, in table order: each one's skin
    // goes to the skin box (the context's skin rewards), then into the skin file, then the
    // "mission_clear" event ("index" = the skin index) to the event log.
    void CheckMission(MissionType missionType, int32_t checkCount);
    // The first start: skin 1 worn and owned, every skin of an AD mission takeable; saves.
    // Does nothing when a skin is already worn.
    void GrantFirstSkins();

private:
    std::unique_ptr<LocalGameData> _gameData;
    std::unique_ptr<LocalSkinData> _skinData;
};

} // namespace Orvane
