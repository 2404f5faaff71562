/*
 * Collects how each game ended in a State that the current game context owns. Notes made while a
 * game runs, the loss reason and the first final day, wait there until RecordLoss or RecordClear
 * copies them into a record, so they have to arrive before that call. SummaryLine joins the
 * records with the saved play counters.
 */
#include "gameplay/GameRecorder.h"

#include <nlohmann/json.hpp>

#include "core/GameContext.h"
#include "platform/engine/Log.h"
#include "save/OffLineDataManager.h"

namespace Orvane::GameRecorder {

namespace {
struct State {
    std::vector<GameRecord> games;
    // A loss that nobody gave a reason for counts as "caught"; RecordLoss puts this value back
    // after each loss.
    std::string reason = "caught";
    int finalDay = 0;
};
State& S() { return GameContext::Current().Own<State>(); }
void LogLast() {
    const GameRecord& g = S().games.back();
    Log::Infof("Game %zu over: %s on day %d", S().games.size(), g.outcome.c_str(), g.days);
}
} // namespace

void NoteLossReason(const std::string& reason) { S().reason = reason; }

void NoteFinalDay(int day) {
    // Zero means no final day yet, so the first one stays: after notes for day 5 and day 6 the
    // record says 5.
    if (S().finalDay == 0) S().finalDay = day;
}

void RecordLoss(int day, int survivors) {
    S().games.push_back({S().reason, day, survivors, S().finalDay});
    LogLast();
    S().reason = "caught";
    S().finalDay = 0;
}

void RecordClear(int day, int survivors) {
    S().games.push_back({"clear", day, survivors, S().finalDay});
    LogLast();
    S().finalDay = 0;
}

const std::vector<GameRecord>& Games() { return S().games; }
int FinishedGames() { return static_cast<int>(S().games.size()); }

std::string SummaryLine() {
    nlohmann::json j;
    j["games"] = nlohmann::json::array();
    for (const GameRecord& g : S().games)
        j["games"].push_back({{"outcome", g.outcome}, {"days", g.days}, {"survivors", g.survivors}});
    // Created as an object so that "counters" prints as {} and not null when there is no data
    // manager or play data.
    nlohmann::json c = nlohmann::json::object();
    if (OffLineDataManager* dm = OffLineDataManager::Instance())
        if (LocalGameData* d = dm->PlayGameData()) {
            c["GamePassCount"] = d->GamePassCount();
            c["GameWinCount"] = d->GameWinCount();
            c["GameOutCount"] = d->GameOutCount();
            c["ContinueCount"] = d->ContinueCount();
            c["GameShareCount"] = d->GameShareCount();
            c["AliveSec"] = d->AliveSec();
            c["IsTutorialComplete"] = d->IsTutorialComplete();
        }
    j["counters"] = c;
    return j.dump();
}

} // namespace Orvane::GameRecorder
