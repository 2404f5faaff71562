#pragma once
// How each game of the run ended (kept by the game context), for the --summary line and the balance
// report.
#include <string>
#include <vector>

namespace Orvane {

struct GameRecord {
    std::string outcome;  // "clear", "caught" or "timeout"
    int days = 0;         // the day the game ended on
    int survivors = 0;    // shown survivors when it ended
    int finalDay = 0;     // the first final day reached, 0 if none
};

namespace GameRecorder {
// The HUD tells why the coming game over happens ("caught" or "timeout").
void NoteLossReason(const std::string& reason);
void RecordLoss(int day, int survivors);
void RecordClear(int day, int survivors);
// A day began as the final day.
void NoteFinalDay(int day);
const std::vector<GameRecord>& Games();
int FinishedGames();
// One JSON line: {"games":[{"outcome":..,"days":..,"survivors":..}],"counters":{..}}.
std::string SummaryLine();
} // namespace GameRecorder

} // namespace Orvane
