/*
 * Owns the game and skin records in memory and moves them to and from their files through
 * OffLineDataUtility. Loading replaces the whole record object, with a default one when nothing
 * could be loaded, so pointers or references to the former record must not be kept across a load,
 * a delete or SetPlayGameData. Changes made in memory reach the files only through the save
 * methods.
 */
#include "save/OffLineDataManager.h"

#include "core/GameContext.h"
#include "platform/engine/Log.h"
#include "platform/storage/FileUtil.h"
#include "platform/storage/FileWriteQueue.h"
#include "platform/storage/StoragePaths.h"
#include "save/GameSaves.h"
#include "save/OffLineDataUtility.h"

namespace Orvane {

// The manager belongs to the current run's GameSaves; do not delete the pointer or keep it past
// ReopenRecords.
OffLineDataManager* OffLineDataManager::Instance() { return &GameContext::Current().Saves().OffLine(); }

// Starts with default records, so both exist before any load. The save folder is made here, ahead
// of the first write; a failure is logged and construction goes on.
OffLineDataManager::OffLineDataManager()
    : _gameData(std::make_unique<LocalGameData>()), _skinData(std::make_unique<LocalSkinData>()) {
    std::string error;
    if (!FileUtil::EnsureDirectory(StoragePaths::PersistentDataDir() + _offLineDataforder, &error))
        Log::Error("Save: " + error);
}

void OffLineDataManager::LoadOfflineData() {
    LoadGameData();
    LoadSkinData();
}

// True means a fresh default record was made, false that one was loaded; it is not a success flag.
// LoadSkinData answers the same way.
bool OffLineDataManager::LoadGameData() {
    auto data = OffLineDataUtility::LoadData<LocalGameData>(_localGameDataPath);
    if (!data) {
        _gameData = std::make_unique<LocalGameData>();
        _gameData->DefaultData();
        return true;
    }
    _gameData = std::make_unique<LocalGameData>(std::move(*data));
    return false;
}

bool OffLineDataManager::LoadSkinData() {
    auto data = OffLineDataUtility::LoadData<LocalSkinData>(_loaclSkinDataPath);
    if (!data) {
        _skinData = std::make_unique<LocalSkinData>();
        return true;
    }
    _skinData = std::make_unique<LocalSkinData>(std::move(*data));
    return false;
}

bool OffLineDataManager::SaveGameData() {
    if (!_gameData) return false;
    return OffLineDataUtility::SaveData(_localGameDataPath, *_gameData);
}

bool OffLineDataManager::SaveSkinData() {
    if (!_skinData) return false;
    return OffLineDataUtility::SaveData(_loaclSkinDataPath, *_skinData);
}

// Resets both the file and the memory copy; otherwise the next SaveGameData would write the old
// record back.
void OffLineDataManager::DeleteGameData() {
    RemoveGameDataFile();
    _gameData = std::make_unique<LocalGameData>();
    _gameData->DefaultData();
}

void OffLineDataManager::RemoveGameDataFile() {
    // A save still on its way must not bring the file back.
    FileWriteQueue::Flush();
    std::string error;
    if (!FileUtil::RemoveFile(OffLineDataUtility::FullPath(_localGameDataPath), &error))
        Log::Error("Save: " + error);
}

// Only changes the version stamp; no field is converted and nothing is saved, so the caller saves
// when this returns true. For a record without a version and no target given, the last supported
// version is stamped, 1.0 being the only one declared. A record already at the target answers
// false.
bool OffLineDataManager::MigrationToTarget(std::optional<ProtocolVersion> targetVersion) {
    if (!_gameData) return false;
    if (!targetVersion) {
        auto versions =
            SerializableVersionAttribute::SupportedVersions(LocalGameData::SerializableVersions());
        if (versions.empty()) return false;
        targetVersion = versions.back();
    }
    if (_gameData->CurrentVersion() == targetVersion) return false;
    _gameData->CurrentVersion(targetVersion);
    return true;
}

// Takes ownership of the given record and saves it at once; a null one leaves the current record
// in place.
void OffLineDataManager::SetPlayGameData(std::unique_ptr<LocalGameData> data) {
    if (!data || !_gameData) return;
    _gameData = std::move(data);
    SaveGameData();
}

} // namespace Orvane
