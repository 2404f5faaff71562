#include "gameplay/TaggerUtility.h"

#include "data/CSVDataManager.h"

namespace Orvane {

namespace {
TaggerUtility::TableSource& Source() {
    static TaggerUtility::TableSource source;
    return source;
}
} // namespace

void TaggerUtility::SetTableSource(TableSource source) { Source() = std::move(source); }

const TaggerTable* TaggerUtility::Table() {
    if (Source()) return Source()();
    CSVDataManager* m = CSVDataManager::Instance();
    return m ? m->TAGGERINFO() : nullptr;
}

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
