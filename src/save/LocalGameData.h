#pragma once
// Lifetime counters of what the player has done, the tutorial flag and the user info.
// Assigning a counter re-checks the missions of its kind; callers then save (SaveGameData).
#include <cstdint>
#include <optional>
#include <vector>

#include "save/LocalUserInfoData.h"
#include "save/ProtocolVersion.h"
#include "save/SaveJson.h"
#include "save/SerializableVersionAttribute.h"

namespace Orvane {

class LocalGameData {
public:
    LocalGameData() = default;

    const std::optional<ProtocolVersion>& CurrentVersion() const { return _currentProtocolVersion; }
    void CurrentVersion(std::optional<ProtocolVersion> v) { _currentProtocolVersion = v; }

    LocalUserInfoData& GetUserInfoData() { return _userInfoData; }
    const LocalUserInfoData& GetUserInfoData() const { return _userInfoData; }

    int32_t GamePassCount() const { return _gamePassCount; }
    void GamePassCount(int32_t value);
    int32_t GameWinCount() const { return _gameWinCount; }
    void GameWinCount(int32_t value);
    int32_t ContinueCount() const { return _continueCount; }
    void ContinueCount(int32_t value);
    int32_t GameShareCount() const { return _gameShareCount; }
    void GameShareCount(int32_t value);
    int32_t AliveSec() const { return _aliveSec; }
    void AliveSec(int32_t value);
    int32_t GameOutCount() const { return _gameOuntCount; }
    void GameOutCount(int32_t value);

    bool IsTutorialComplete() const { return _isTutorialComplete; }
    void IsTutorialComplete(bool value) { _isTutorialComplete = value; }

    // Resets the user info; the counters are left alone.
    void DefaultData();

    // Declares layout 1.0.
    static const std::vector<SerializableVersionAttribute>& SerializableVersions();

    // Members in declaration order, named as the fields.
    SaveJson::Json ToJson() const;
    // Fields whose member is absent or unusable keep their constructor value; counters are set
    // directly, so loading checks no missions.
    static LocalGameData FromJson(const SaveJson::Json& obj);

    bool operator==(const LocalGameData&) const = default;

private:
    std::optional<ProtocolVersion> _currentProtocolVersion;
    LocalUserInfoData _userInfoData;
    int32_t _gamePassCount = 0;
    int32_t _gameWinCount = 0;
    int32_t _continueCount = 0;
    int32_t _gameShareCount = 0;
    int32_t _aliveSec = 0;
    int32_t _gameOuntCount = 0;
    bool _isTutorialComplete = false;
};

} // namespace Orvane
