#pragma once
#include <cstdint>

#include "data/CSVValue.h"

namespace Orvane {

// Chooses how a skin's model is presented (poses, animation controller).
enum class SkinGender : int32_t {
    Male = 0,
    Female = 1,
};

inline const CSVEnumInfo& CSVEnumInfoOf(SkinGender) {
    static const CSVEnumInfo info{"SkinGender", {{"Male", 0}, {"Female", 1}}};
    return info;
}

} // namespace Orvane
