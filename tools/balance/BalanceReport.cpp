// Plays many games with the careful bot on the headless field and reports how the days go:
// the day on which the final day is reached (median and range), the share of games won, and the
// shown survivors at the start of each day.
//   et_balance [games=1000] [seed=1] [crowd=100] [frame=0.0333]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "gameplay/GameController.h"
#include "gameplay/GameRecorder.h"
#include "gameplay/HeadlessGame.h"

using namespace Orvane;

int main(int argc, char** argv) {
    // Text that is not a number reads as 0 here, and with 0 games the loop never runs and the
    // report prints zeros.
    int games = argc > 1 ? std::atoi(argv[1]) : 1000;
    uint32_t seed = argc > 2 ? static_cast<uint32_t>(std::atoi(argv[2])) : 1u;
    int crowd = argc > 3 ? std::atoi(argv[3]) : 100;
    double frame = argc > 4 ? std::atof(argv[4]) : 1.0 / 30;
    // The seed is part of the name, so runs with different seeds keep separate working
    // directories; it is deleted at the end.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("et_balance_" + std::to_string(seed));
    std::filesystem::create_directories(dir);

    HeadlessGame game(dir.string(), seed, frame);
    InGameSceneData data = InGameSceneData::Load();
    data.playerCount = crowd;
    data.defaultCreateCount = crowd;
    game.Build(data, "careful");
    GameController* gc = GameController::Instance();

    std::map<int, std::vector<int>> survivorsByDay;  // day -> shown survivors at its start
    bool wasPlaying = false;
    long long frames = 0;
    // Stops a run whose games never finish. The formula allows 800 seconds of play per game: 1000
    // games at 1/30 s give 48,000,000 / 2 = 24,000,000 frames. Starting from a long long keeps the
    // product out of int range trouble.
    const long long frameLimit = static_cast<long long>(games) * 20 * 60 * 40 / (frame * 60);
    while (GameRecorder::FinishedGames() < games && frames < frameLimit) {
        game.Tick();
        ++frames;
        bool playing = gc->IsPushPuttonPossible();
        // Samples only on the change from not playing to playing, so a stretch of play adds one
        // value and not one per frame.
        if (playing && !wasPlaying && gc->DayCount() >= 1) survivorsByDay[gc->DayCount()].push_back(gc->SurvivorCount());
        wasPlaying = playing;
    }
    const auto& rec = GameRecorder::Games();
    int won = 0;
    std::vector<int> finalDays;
    std::map<std::string, int> outcomes;
    for (const GameRecord& g : rec) {
        ++outcomes[g.outcome];
        if (g.outcome == "clear") ++won;
        // Games without a positive final day are left out of the day statistics but still count in
        // the outcomes and the win share.
        if (g.finalDay > 0) finalDays.push_back(g.finalDay);
    }
    std::sort(finalDays.begin(), finalDays.end());
    // Needs the sorted vector. The rank is rounded down: with 10 entries, 0.5 * 9 = 4.5 picks
    // index 4, the fifth smallest. The empty check also keeps size() - 1 from wrapping around.
    auto pct = [&](double q) { return finalDays.empty() ? 0 : finalDays[static_cast<size_t>(q * (finalDays.size() - 1))]; };
    std::printf("games %zu (crowd %d, seed %u, frame %.4f s, %lld frames = %.0f s of play)\n", rec.size(), crowd, seed,
                frame, frames, frames * frame);
    for (const auto& [o, n] : outcomes) std::printf("  %-8s %d\n", o.c_str(), n);
    std::printf("won %.1f%%\n", rec.empty() ? 0.0 : 100.0 * won / rec.size());
    std::printf("final day reached in %zu games: median day %d, range %d..%d, 10%%..90%% %d..%d\n", finalDays.size(),
                pct(0.5), finalDays.empty() ? 0 : finalDays.front(), finalDays.empty() ? 0 : finalDays.back(), pct(0.1),
                pct(0.9));
    std::printf("shown survivors at the start of each day (mean, games that got there):\n");
    for (const auto& [day, v] : survivorsByDay) {
        double sum = 0;
        for (int s : v) sum += s;
        // The division cannot meet an empty vector, because a day enters the map only when a value
        // is pushed for it.
        std::printf("  day %2d  %6.1f  (%zu)\n", day, sum / v.size(), v.size());
    }
    std::filesystem::remove_all(dir);
    return 0;
}
