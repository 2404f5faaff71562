/*
 * Builds the four directory paths from environment variables, with one override string on top.
 * Each directory getter goes through Resolve, which tries the root first, then the XDG variable,
 * then HOME. Nothing is cached, so a changed override or variable shows in the next call.
 */
#include "platform/storage/StoragePaths.h"

#include <cstdlib>

namespace Orvane::StoragePaths {

namespace {

std::string g_override;

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    // Unset and empty variables look the same to the callers.
    return v ? std::string(v) : std::string();
}

std::string StripSlash(std::string s) {
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s;
}

std::string Root() {
    if (!g_override.empty()) return StripSlash(g_override);
    return StripSlash(Env("EMBERTIDE_DATA_DIR"));
}

// XDG says relative values are to be ignored.
std::string Resolve(const char* xdgVar, const char* homeSuffix, const char* rootSub) {
    std::string root = Root();
    if (!root.empty()) return root + "/" + rootSub;
    std::string base = Env(xdgVar);
    if (base.empty() || base[0] != '/') {
        std::string home = Env("HOME");
        if (home.empty()) home = "/tmp";
        // HOME=/home/u/ with "/.config" gives /home/u/.config, and the return below adds
        // /embertide.
        base = StripSlash(home) + homeSuffix;
    }
    return StripSlash(base) + "/embertide";
}

} // namespace

void SetRootOverride(const std::string& dir) {
    g_override = dir;
}
const std::string& RootOverride() {
    return g_override;
}

std::string PersistentDataDir() {
    return Resolve("XDG_DATA_HOME", "/.local/share", "data");
}
std::string ConfigDir() {
    return Resolve("XDG_CONFIG_HOME", "/.config", "config");
}
std::string StateDir() {
    return Resolve("XDG_STATE_HOME", "/.local/state", "state");
}
std::string CacheDir() {
    return Resolve("XDG_CACHE_HOME", "/.cache", "cache");
}

} // namespace Orvane::StoragePaths
