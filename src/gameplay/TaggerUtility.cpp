/*
 * Answers questions about tagger patterns by index or by level. Every query goes through Table(),
 * and a null table gives a null row, zero seconds or no indices.
 */
#include "gameplay/TaggerUtility.h"

#include "data/CSVDataManager.h"

namespace Orvane {

const TaggerTable* TaggerUtility::Table() { return CSVDataManager::Instance()->TAGGERINFO(); }

const TaggerCSVData* TaggerUtility::GetTaggerInfo(int index) {
    const TaggerTable* t = Table();
    return t ? t->Find(index) : nullptr;
}

float TaggerUtility::GetTotalTime(int index) {
    const TaggerCSVData* data = GetTaggerInfo(index);
    if (!data) return 0;
    float total = 0;
    for (float s : data->RotateSpeed()) total += s;
    const auto& stops = data->RotateStop();
    // Comparing i + 1 keeps an empty list from wrapping below zero. Turns of 1 and 2 with stops of
    // 0.5 and 3 give 3.5.
    for (size_t i = 0; i + 1 < stops.size(); ++i) total += stops[i];
    return total;
}

std::vector<int> TaggerUtility::GetTaggerLevelOfIndex(Level level) {
    std::vector<int> out;
    AppendTaggerLevelOfIndex(level, out);
    return out;
}

void TaggerUtility::AppendTaggerLevelOfIndex(Level level, std::vector<int>& out) {
    const TaggerTable* t = Table();
    if (!t) return;
    for (const auto& [index, row] : *t)
        if (row.Level() == level) out.push_back(index);
}

} // namespace Orvane
