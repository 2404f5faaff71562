#pragma once
#include <cstdint>

#include "data/CSVValue.h"

namespace Orvane {

// Difficulty of a day and of the tagger patterns played in it.
enum class Level : int32_t {
    None = 0,
    EASY = 1,
    NORMAL = 2,
    HARD = 3,
};

inline const CSVEnumInfo& CSVEnumInfoOf(Level) {
    static const CSVEnumInfo info{"Level", {{"None", 0}, {"EASY", 1}, {"NORMAL", 2}, {"HARD", 3}}};
    return info;
}

} // namespace Orvane
