#pragma once
// The player's volume options as the sound manager reads them (0 = off, 1 = full).
namespace Orvane::SoundOptions {
float EffectVolume();
float BGMVolume();
} // namespace Orvane::SoundOptions
