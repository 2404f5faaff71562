#pragma once
// The file of best scores the game-services stand-in keeps: {"<leaderboard id>": score, ...}.
// Kept apart from the service so that a fuzzer can drive the reader alone.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace Orvane::GameServices::LeaderboardFile {

// The scores in `data`, or none when it is not an object. Entries that are not whole numbers
// within 64 bits are skipped.
std::optional<std::map<std::string, int64_t>> Parse(const uint8_t* data, size_t size,
                                                    std::string* error = nullptr);
std::string Serialize(const std::map<std::string, int64_t>& best);

} // namespace Orvane::GameServices::LeaderboardFile
