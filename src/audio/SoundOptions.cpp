/*
 * Reads both volumes from the option data on every call and keeps no copy here.
 */
#include "audio/SoundOptions.h"

#include "save/OptionDataManager.h"

namespace Orvane::SoundOptions {
float EffectVolume() { return OptionDataManager::Instance()->EffectVloume(); }
float BGMVolume() { return OptionDataManager::Instance()->BGMVloume(); }
} // namespace Orvane::SoundOptions
