#pragma once
#include <cstdint>

namespace Orvane {

// The sound manager's four fixed channels.
enum class AudioType : int32_t {
    None = 0,
    Effect = 1,       // one-shot effects, overlapping
    EffectLoop = 2,   // one looping effect at a time
    EffectPitch = 3,  // effects played at a changed speed (through the "Master" group)
    BGM = 4,          // music (through the "Master" group)
};

} // namespace Orvane
