/*
 * Tracks which skins have their mission complete and which are owned, as two lists of indexes.
 * Both adding methods skip an index already present, and IsRedDot relies on that because it
 * compares only the list sizes.
 */
#include "save/LocalSkinData.h"

#include <algorithm>

#include "save/OffLineDataManager.h"

namespace Orvane {

namespace {
bool Contains(const std::vector<int32_t>& list, int32_t v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}
} // namespace

// A repeated index would make this list longer than GetSkinList even with every skin taken, and
// IsRedDot would stay true.
void LocalSkinData::MissionComplete(int32_t index) {
    if (!Contains(MissionCompleteList, index)) MissionCompleteList.push_back(index);
}

// The index is added before the check so that the count includes it: with {0, 3} owned, GetSkin(5)
// checks HaveSkin with 3. Calling GetSkin(5) again returns early and checks nothing.
void LocalSkinData::GetSkin(int32_t index) {
    if (Contains(GetSkinList, index)) return;
    GetSkinList.push_back(index);
    OffLineDataManager::Instance()->CheckMission(MissionType::HaveSkin, GetSkinCount());
}

bool LocalSkinData::IsMissionComplete(int32_t index) const {
    return Contains(MissionCompleteList, index);
}
bool LocalSkinData::IsGetSkin(int32_t index) const {
    return Contains(GetSkinList, index);
}

// Emptying both lists together keeps their sizes equal, so IsRedDot turns false.
void LocalSkinData::Clear() {
    MissionCompleteList.clear();
    GetSkinList.clear();
}

// An empty list means this record declares no layout version.
const std::vector<SerializableVersionAttribute>& LocalSkinData::SerializableVersions() {
    static const std::vector<SerializableVersionAttribute> none;
    return none;
}

SaveJson::Json LocalSkinData::ToJson() const {
    SaveJson::Json j = SaveJson::Json::object();
    j["MissionCompleteList"] = MissionCompleteList;
    j["GetSkinList"] = GetSkinList;
    j["_currentSkinIndex"] = _currentSkinIndex;
    return j;
}

LocalSkinData LocalSkinData::FromJson(const SaveJson::Json& obj) {
    LocalSkinData d;
    if (!obj.is_object()) return d;
    SaveJson::ReadIntList(obj, "MissionCompleteList", d.MissionCompleteList);
    SaveJson::ReadIntList(obj, "GetSkinList", d.GetSkinList);
    SaveJson::ReadInt(obj, "_currentSkinIndex", d._currentSkinIndex);
    return d;
}

} // namespace Orvane
