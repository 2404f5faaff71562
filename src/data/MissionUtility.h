#pragma once
#include <vector>

#include "data/CSVDataManager.h"

namespace Orvane::MissionUtility {

const MissionTable* MissionInfoList();
// First row with this Index; null when none.
const MissionCSVData* GetMissionInfo(int index);
// Rows of this type in table order; empty (never none) when there are none.
std::vector<const MissionCSVData*> GetTypeOfMissionInfoList(MissionType type);

} // namespace Orvane::MissionUtility
