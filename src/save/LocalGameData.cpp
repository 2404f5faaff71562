/*
 * Holds the player's counters and turns them to and from JSON. Each counter setter stores the
 * value and then passes it to the mission check of its own kind, while FromJson fills the fields
 * without going through the setters. ToJson and FromJson share their member names as plain
 * strings, so a name must change in both or the saved value is no longer found.
 */
#include "save/LocalGameData.h"

#include "save/OffLineDataManager.h"

namespace Orvane {

// Takes the new total, not an increment: to count one more pass, call
// GamePassCount(GamePassCount() + 1). The field is set before the check, so code reached from
// CheckMission that reads this record sees the new count.
void LocalGameData::GamePassCount(int32_t value) {
    _gamePassCount = value;
    OffLineDataManager::Instance()->CheckMission(MissionType::GamePass, value);
}

void LocalGameData::GameWinCount(int32_t value) {
    _gameWinCount = value;
    OffLineDataManager::Instance()->CheckMission(MissionType::GameWin, value);
}

void LocalGameData::ContinueCount(int32_t value) {
    _continueCount = value;
    OffLineDataManager::Instance()->CheckMission(MissionType::Continue, value);
}

void LocalGameData::GameShareCount(int32_t value) {
    _gameShareCount = value;
    OffLineDataManager::Instance()->CheckMission(MissionType::GameShare, value);
}

void LocalGameData::AliveSec(int32_t value) {
    _aliveSec = value;
    OffLineDataManager::Instance()->CheckMission(MissionType::Alive, value);
}

void LocalGameData::GameOutCount(int32_t value) {
    _gameOuntCount = value;
    OffLineDataManager::Instance()->CheckMission(MissionType::GameOut, value);
}

void LocalGameData::DefaultData() {
    _userInfoData.DefaultData();
}

// The list is built once and lives as long as the program, so the returned reference stays valid.
// MigrationToTarget takes its default target from this list.
const std::vector<SerializableVersionAttribute>& LocalGameData::SerializableVersions() {
    static const std::vector<SerializableVersionAttribute> versions = {
        SerializableVersionAttribute(1, 0, "counters, tutorial flag and user info"),
    };
    return versions;
}

SaveJson::Json LocalGameData::ToJson() const {
    SaveJson::Json j = SaveJson::Json::object();
    SaveJson::Json version = SaveJson::Json::object();
    // A record without a version, or a version lacking this part, is written as 0, so the member
    // is always present. FromJson turns 0.0 back into no version.
    version["_majorVersion"] =
        _currentProtocolVersion ? _currentProtocolVersion->MajorVersion().value_or(0) : 0;
    version["_minorVersion"] =
        _currentProtocolVersion ? _currentProtocolVersion->MinorVersion().value_or(0) : 0;
    j["_currentProtocolVersion"] = version;
    j["_userInfoData"] = _userInfoData.ToJson();
    j["_gamePassCount"] = _gamePassCount;
    j["_gameWinCount"] = _gameWinCount;
    j["_continueCount"] = _continueCount;
    j["_gameShareCount"] = _gameShareCount;
    j["_aliveSec"] = _aliveSec;
    // The member name follows the field's spelling; existing saves carry it, so correcting it
    // would lose their count.
    j["_gameOuntCount"] = _gameOuntCount;
    j["_isTutorialComplete"] = _isTutorialComplete;
    return j;
}

LocalGameData LocalGameData::FromJson(const SaveJson::Json& obj) {
    LocalGameData d;
    // Anything but a JSON object gives a default record instead of an error.
    if (!obj.is_object()) return d;
    if (auto it = obj.find("_currentProtocolVersion"); it != obj.end() && it->is_object()) {
        uint16_t major = 0, minor = 0;
        // Both parts are read before the test, so one alone is enough: a record holding only
        // _majorVersion 1 loads as 1.0.
        bool hasMajor = SaveJson::ReadUInt16(*it, "_majorVersion", major);
        bool hasMinor = SaveJson::ReadUInt16(*it, "_minorVersion", minor);
        // 0.0 is how a record without a version is written.
        if ((hasMajor || hasMinor) && (major != 0 || minor != 0))
            d._currentProtocolVersion = ProtocolVersion(std::nullopt, major, minor);
    }
    if (auto it = obj.find("_userInfoData"); it != obj.end())
        d._userInfoData = LocalUserInfoData::FromJson(*it);
    SaveJson::ReadCount(obj, "_gamePassCount", d._gamePassCount);
    SaveJson::ReadCount(obj, "_gameWinCount", d._gameWinCount);
    SaveJson::ReadCount(obj, "_continueCount", d._continueCount);
    SaveJson::ReadCount(obj, "_gameShareCount", d._gameShareCount);
    SaveJson::ReadCount(obj, "_aliveSec", d._aliveSec);
    SaveJson::ReadCount(obj, "_gameOuntCount", d._gameOuntCount);
    SaveJson::ReadBool(obj, "_isTutorialComplete", d._isTutorialComplete);
    return d;
}

} // namespace Orvane
