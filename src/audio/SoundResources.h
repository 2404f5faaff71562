#pragma once
// Finds sound assets by resource path (no extension) under the resource roots: the build tree's
// generated resources first, then the packaged ones of the source tree.
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"

namespace Orvane::SoundResources {
AudioClipPtr LoadClip(const std::string& resourcePath);
std::shared_ptr<AudioMixer> LoadMixer(const std::string& resourcePath);
// The file a resource path resolves to ("" when none of `extensions` exists under any root).
std::string Resolve(const std::string& resourcePath, std::initializer_list<const char*> extensions);
} // namespace Orvane::SoundResources
