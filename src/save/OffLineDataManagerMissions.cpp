#include "save/OffLineDataManager.h"

#include "core/GameContext.h"
#include "core/IEventLog.h"
#include "data/CharacterSkinUtility.h"
#include "data/MissionUtility.h"
#include "save/SkinRewards.h"

namespace Orvane {

namespace {
// The lookups hand out rows by value or by pointer; read them the same way.
template <class T> const T& Row(const T& row) {
    return row;
}
template <class T> const T& Row(const T* row) {
    return *row;
}
} // namespace

void OffLineDataManager::CheckMission(MissionType missionType, int32_t checkCount) {
    // Advertisement missions are taken by watching, never by counting.
    if (missionType == MissionType::AD) return;
    if (!_skinData) return;
    // A copy: the skin box and the event log may reach the tables while the list is walked.
    const auto missions = MissionUtility::GetTypeOfMissionInfoList(missionType);
    for (const auto& entry : missions) {
        const MissionCSVData& mission = Row(entry);
        if (checkCount < mission.MissionComplete()) continue;
        int32_t skinIndex = CharacterSkinUtility::GetSkinIndex(mission.Index());
        if (skinIndex == -1) continue;
        if (_skinData->IsMissionComplete(skinIndex)) continue;
        GameContext& context = GameContext::Current();
        context.SkinRewards().QueueSkin(skinIndex);
        _skinData->MissionComplete(skinIndex);
        SaveSkinData();
        context.Events().LogEvent("mission_clear", "index", static_cast<int>(skinIndex));
    }
}

void OffLineDataManager::GrantFirstSkins() {
    if (!_skinData || _skinData->CurrentSkinIndex() > 0) return;
    _skinData->CurrentSkinIndex(1);
    _skinData->MissionComplete(1);
    _skinData->GetSkin(1);
    const auto skins = CharacterSkinUtility::CharacterSkinInfoList();
    if (skins) {
        for (const auto& entry : MissionUtility::GetTypeOfMissionInfoList(MissionType::AD)) {
            const MissionCSVData& mission = Row(entry);
            for (const auto& skinEntry : *skins) {
                const CharacterSkinCSVData& skin = Row(skinEntry);
                if (skin.MissionIndex() == mission.Index()) _skinData->MissionComplete(skin.Index());
            }
        }
    }
    SaveSkinData();
}

} // namespace Orvane
