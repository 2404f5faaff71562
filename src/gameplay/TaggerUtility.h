#pragma once
// Lookups over the tagger patterns table of the run's game data (keyed by Index, rows in file order).
#include <vector>

#include "data/OrderedDictionary.h"
#include "data/TaggerCSVData.h"

namespace Orvane {

using TaggerTable = OrderedDictionary<int, TaggerCSVData>;

struct TaggerUtility {
    // None until the tables are loaded.
    static const TaggerTable* Table();

    static const TaggerCSVData* GetTaggerInfo(int index);
    // Seconds from the start of the pattern until the tagger faces the field: every turn plus every
    // pause except the last (the last pause is the watching time).
    static float GetTotalTime(int index);
    static std::vector<int> GetTaggerLevelOfIndex(Level level);
    // The same, appended to `out` (a round start reuses one list).
    static void AppendTaggerLevelOfIndex(Level level, std::vector<int>& out);
};

} // namespace Orvane
