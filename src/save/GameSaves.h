#pragma once
// The player's records and options of one run. Each is made on first use, when the data folder is
// known, and goes with the run: a new run (or test) starts from the files, never from memory.
#include <memory>

namespace Orvane {

class OffLineDataManager;
class OptionDataManager;

class GameSaves {
public:
    GameSaves();
    ~GameSaves();
    GameSaves(const GameSaves&) = delete;
    GameSaves& operator=(const GameSaves&) = delete;

    OffLineDataManager& OffLine();
    OptionDataManager& Options();

    // Drop what is held in memory: the next use reads the files again, as a restarted game would.
    void ReopenRecords();
    void ReopenOptions();

private:
    std::unique_ptr<OffLineDataManager> _offLine;
    std::unique_ptr<OptionDataManager> _options;
};

} // namespace Orvane
