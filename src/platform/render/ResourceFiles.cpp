/*
 * Looks up resource files by trying each root folder with each extension.
 */
#include "platform/render/ResourceFiles.h"

#include <filesystem>

#include "platform/engine/EngineOptions.h"
#include "platform/resources/PackagedResources.h"

namespace Orvane::ResourceFiles {

std::vector<std::string> Roots() {
    std::vector<std::string> roots;
    const std::string& opt = EngineOptions::Current().resourcesDir;
    if (!opt.empty()) roots.push_back(opt);
    // Worked out once per process, while the option above is read on each call.
    static const std::vector<std::string> defaults = PackagedResources::DefaultRoots();
    roots.insert(roots.end(), defaults.begin(), defaults.end());
    return roots;
}

std::string Resolve(const std::string& path, const std::vector<std::string>& extensions) {
    std::error_code ec;
    // Roots come first: a later extension in an earlier root beats the first extension in a later
    // root.
    for (const auto& root : Roots())
        for (const auto& ext : extensions) {
            std::string p = root + "/" + path + ext;
            if (std::filesystem::is_regular_file(p, ec)) return p;
        }
    return {};
}

} // namespace Orvane::ResourceFiles
