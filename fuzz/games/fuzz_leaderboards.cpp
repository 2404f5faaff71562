// The best-score file reader on arbitrary bytes: it must never crash, and what it writes must
// read back to the same scores.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/sdk/games/LeaderboardFile.h"

using namespace Orvane::GameServices;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto best = LeaderboardFile::Parse(data, size);
    if (!best) return 0;
    std::string text = LeaderboardFile::Serialize(*best);
    auto back = LeaderboardFile::Parse(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    if (!back || *back != *best) std::abort();
    return 0;
}
