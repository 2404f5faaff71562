/*
 * Finds packaged files by relative path in an ordered list of root folders. Roots() yields either
 * the one chosen folder or the default list, Find() checks the path and returns the first file
 * that matches, and ReadText() loads that file whole. The folder and file tests take an error
 * code, so a missing or unreadable place counts as no match instead of throwing.
 */
#include "platform/resources/PackagedResources.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/EngineOptions.h"

namespace fs = std::filesystem;

namespace Orvane::PackagedResources {

namespace {
// A function-local static is built at first use, so it is ready even for callers that run during
// static initialization. Empty means no override.
std::string& Override() {
    static std::string dir;
    return dir;
}

std::string ExeDir() {
    char buf[4096];
    // readlink() writes no terminator; the byte held back leaves room for the one added below.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0) return "";
    buf[n] = 0;
    return fs::path(buf).parent_path().string();
}

bool IsDir(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

bool IsFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}
} // namespace

void SetRootOverride(const std::string& dir) {
    Override() = dir;
}

std::vector<std::string> Roots() {
    // The chosen folder stands alone and is not tested for existence, so a wrong one makes lookups
    // find nothing.
    std::string chosen = !Override().empty() ? Override() : EngineOptions::Current().resourcesDir;
    if (!chosen.empty()) return {chosen};
    // The default folders do not move while the game runs: look them up once.
    static const std::vector<std::string> defaults = DefaultRoots();
    return defaults;
}

// The order of the candidates is the search priority. Folders that do not exist are left out.
std::vector<std::string> DefaultRoots() {
    std::vector<fs::path> candidates;
    std::string exe = ExeDir();
    if (!exe.empty()) {
        candidates.push_back(fs::path(exe) / "resources");
        candidates.push_back(fs::path(exe) / ".." / "share" / "embertide");
    }
#ifdef EMBERTIDE_BUILD_RESOURCE_DIR
    candidates.push_back(EMBERTIDE_BUILD_RESOURCE_DIR);
#endif
#ifdef EMBERTIDE_RESOURCE_DIR
    candidates.push_back(EMBERTIDE_RESOURCE_DIR);
#endif
    std::vector<std::string> roots;
    for (const auto& c : candidates) {
        if (!IsDir(c)) continue;
        std::error_code ec;
        // Resolving ".." and symbolic links lets the same folder reached by two routes be listed
        // once. If that fails, the path is only tidied as text.
        std::string canon = fs::weakly_canonical(c, ec).string();
        if (ec) canon = c.lexically_normal().string();
        if (std::find(roots.begin(), roots.end(), canon) == roots.end()) roots.push_back(canon);
    }
    return roots;
}

bool IsValidPath(const std::string& path) {
    // A std::string can hold a zero byte, at which system calls would cut the path short.
    if (path.empty() || path[0] == '/' || path.find('\\') != std::string::npos ||
        path.find('\0') != std::string::npos)
        return false;
    size_t start = 0;
    for (;;) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // An empty part comes from a doubled or trailing slash, as in "CSVData//Mission" or
        // "CSVData/".
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

std::optional<std::string> Find(const std::string& path, std::initializer_list<const char*> extensions) {
    if (!IsValidPath(path)) return std::nullopt;
    for (const auto& root : Roots()) {
        fs::path base = fs::path(root) / path;
        if (extensions.size() > 0) {
            // All extensions are tried in one root before the next root, so a later extension in
            // the first root beats an earlier one in the second.
            for (const char* ext : extensions) {
                fs::path p = base;
                // += appends to the file name, giving "Mission.csv"; /= would add a path part
                // instead.
                p += ext;
                if (IsFile(p)) return p.string();
            }
            continue;
        }
        // A path that already names its extension matches here, before the search by stem.
        if (IsFile(base)) return base.string();
        fs::path dir = base.parent_path();
        if (!IsDir(dir)) continue;
        std::string stem = base.filename().string();
        std::vector<std::string> hits;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            if (entry.is_regular_file(ec) && entry.path().stem().string() == stem)
                hits.push_back(entry.path().string());
        }
        if (!hits.empty()) {
            // Directory order is unspecified; sorting keeps the choice stable, with Mission.csv
            // ahead of Mission.json.
            std::sort(hits.begin(), hits.end());
            return hits.front();
        }
    }
    return std::nullopt;
}

std::optional<std::string> ReadText(const std::string& path, std::initializer_list<const char*> extensions) {
    auto file = Find(path, extensions);
    if (!file) return std::nullopt;
    // Binary mode keeps line endings as stored. An empty file gives an empty string, not none.
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace Orvane::PackagedResources
