/*
 * Registers two loaders for each sound type, one starting from a resource path and one from a name
 * with raw bytes.
 */
#include "audio/SoundResources.h"

#include <mutex>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/resources/PackagedResources.h"
#include "platform/resources/ResourceTypes.h"

namespace Orvane::SoundResources {

void RegisterTypes() {
    static std::once_flag once;
    // Concurrent callers wait here until the first has finished registering; if it throws, a later
    // call tries again.
    std::call_once(once, [] {
        ResourceTypes::Register<AudioClip>(
            [](const std::string& path) -> std::shared_ptr<AudioClip> {
                auto file = PackagedResources::Find(path, {".wav", ".ogg"});
                // A path with no matching packaged file yields null, and LoadFile is not called.
                return file ? AudioClip::LoadFile(*file) : nullptr;
            },
            [](const std::string& name, const std::string& bytes) {
                // The cast changes only the pointer type; the bytes still belong to the string.
                return AudioClip::Decode(name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            });
        ResourceTypes::Register<AudioMixer>(
            [](const std::string& path) -> std::shared_ptr<AudioMixer> {
                auto file = PackagedResources::Find(path, {".json"});
                return file ? AudioMixer::LoadFile(*file) : nullptr;
            },
            [](const std::string& name, const std::string& bytes) { return AudioMixer::Parse(name, bytes); });
    });
}

} // namespace Orvane::SoundResources
