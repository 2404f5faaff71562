/*
 * Creates each save manager on first request and owns it until it is reopened or the run ends.
 */
#include "save/GameSaves.h"

#include "save/OffLineDataManager.h"
#include "save/OptionDataManager.h"

namespace Orvane {

// Defined here because unique_ptr needs the complete manager types, which the header only
// forward-declares.
GameSaves::GameSaves() = default;
GameSaves::~GameSaves() = default;

OffLineDataManager& GameSaves::OffLine() {
    if (!_offLine) _offLine = std::make_unique<OffLineDataManager>();
    return *_offLine;
}

OptionDataManager& GameSaves::Options() {
    if (!_options) _options = std::make_unique<OptionDataManager>();
    return *_options;
}

// References taken from OffLine() earlier are dead after this; ask for a new one.
void GameSaves::ReopenRecords() { _offLine.reset(); }
void GameSaves::ReopenOptions() { _options.reset(); }

} // namespace Orvane
