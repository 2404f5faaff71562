/*
 * Defines the kinds of mission and the name-to-number table for converting them from text. The
 * numbers are written out in both, so a new member must be added to the enum and to the table with
 * the same value.
 */
#pragma once
#include <cstdint>

#include "data/CSVValue.h"

namespace Orvane {

// What a mission counts.
enum class MissionType : int32_t {
    None = 0,
    AD = 1,
    Continue = 2,
    Alive = 3,
    GameOut = 4,
    GameWin = 5,
    GamePass = 6,
    GameShare = 7,
    HaveSkin = 9,
};

// The parameter only selects the overload by its type; its value is ignored, so generic code can
// pass T{}.
inline const CSVEnumInfo& CSVEnumInfoOf(MissionType) {
    static const CSVEnumInfo info{"MissionType",
                                  {{"None", 0},
                                   {"AD", 1},
                                   {"Continue", 2},
                                   {"Alive", 3},
                                   {"GameOut", 4},
                                   {"GameWin", 5},
                                   {"GamePass", 6},
                                   {"GameShare", 7},
                                   {"HaveSkin", 9}}};
    return info;
}

} // namespace Orvane
