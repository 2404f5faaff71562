/*
 * Picks the key for the save files on each call, trying the environment variable, then the key
 * file, then the built-in default. Warnings name the source of a bad key, not its content.
 */
#include "save/SaveSettings.h"

#include <cstdlib>

#include "platform/engine/Log.h"
#include "platform/storage/FileUtil.h"
#include "platform/storage/StoragePaths.h"

namespace Orvane::SaveSettings {

bool IsValidFileKey(const std::string& key) {
    if (key.size() != 32) return false;
    for (char c : key) {
        // Explicit ASCII ranges keep the result independent of the locale, and each accepted
        // character is one byte.
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!ok) return false;
    }
    return true;
}

namespace {
// One warning per distinct problem, not one per save; a problem that was mended and comes back is
// said again.
std::string& LastProblem() {
    static std::string last;
    return last;
}
void WarnOnce(const std::string& what) {
    if (LastProblem() == what) return;
    LastProblem() = what;
    Log::Warning("Save key: " + what + " is not 32 ASCII letters and digits; using the default key");
}
std::string NoProblem(std::string key) {
    LastProblem().clear();
    return key;
}
} // namespace

std::string FileKey() {
    // An empty variable counts as unset. A malformed one ends the search with the default, without
    // trying the key file.
    if (const char* env = std::getenv(kFileKeyEnv); env && *env) {
        if (IsValidFileKey(env)) return NoProblem(env);
        WarnOnce(std::string("$") + kFileKeyEnv);
        return kDefaultFileKey;
    }
    const std::string path = StoragePaths::ConfigDir() + "/" + kFileKeyFile;
    if (FileUtil::Exists(path)) {
        auto bytes = FileUtil::ReadFile(path);
        std::string text = bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
        auto eol = text.find_first_of("\r\n");
        // Drops the line ending, which would otherwise make a 32-character key too long.
        if (eol != std::string::npos) text.resize(eol);
        if (IsValidFileKey(text)) return NoProblem(text);
        WarnOnce(path);
        return kDefaultFileKey;
    }
    return NoProblem(kDefaultFileKey);
}

} // namespace Orvane::SaveSettings
