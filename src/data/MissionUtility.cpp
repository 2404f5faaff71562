/*
 * Reads missions from the loaded table by walking it in order. The rows are handed out as pointers
 * into that table, not as copies, so they are valid only while it keeps its rows. Without a table
 * the lookups give null or an empty list.
 */
#include "data/MissionUtility.h"

namespace Orvane::MissionUtility {

const MissionTable* MissionInfoList() {
    return CSVDataManager::Instance()->MISSIONINFO();
}

const MissionCSVData* GetMissionInfo(int index) {
    const MissionTable* t = MissionInfoList();
    if (!t) return nullptr;
    for (const auto& m : *t)
        if (m.Index() == index) return &m;
    return nullptr;
}

std::vector<const MissionCSVData*> GetTypeOfMissionInfoList(MissionType type) {
    std::vector<const MissionCSVData*> out;
    if (const MissionTable* t = MissionInfoList())
        for (const auto& m : *t)
            if (m.MissionType() == type) out.push_back(&m);
    return out;
}

} // namespace Orvane::MissionUtility
