#include "audio/SoundOptions.h"

namespace Orvane::SoundOptions {
// Full volume until the player's options are wired in.
float EffectVolume() { return 1.0f; }
float BGMVolume() { return 1.0f; }
} // namespace Orvane::SoundOptions
