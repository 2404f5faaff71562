#include "audio/SoundResources.h"

#include <filesystem>
#include <vector>

namespace Orvane::SoundResources {

namespace {
std::vector<std::string> Roots() {
    return {EMBERTIDE_BUILD_RESOURCE_DIR, EMBERTIDE_RESOURCE_DIR};
}
} // namespace

std::string Resolve(const std::string& resourcePath, std::initializer_list<const char*> extensions) {
    if (resourcePath.empty()) return {};
    std::error_code ec;
    for (auto& root : Roots())
        for (const char* ext : extensions) {
            std::filesystem::path p = std::filesystem::path(root) / (resourcePath + ext);
            if (std::filesystem::is_regular_file(p, ec)) return p.string();
        }
    return {};
}

AudioClipPtr LoadClip(const std::string& resourcePath) {
    std::string file = Resolve(resourcePath, {".wav", ".ogg"});
    return file.empty() ? nullptr : AudioClip::LoadFile(file);
}

std::shared_ptr<AudioMixer> LoadMixer(const std::string& resourcePath) {
    std::string file = Resolve(resourcePath, {".json"});
    return file.empty() ? nullptr : AudioMixer::LoadFile(file);
}

} // namespace Orvane::SoundResources
