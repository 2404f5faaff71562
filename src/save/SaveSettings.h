#pragma once
// Settings of the save files. The file key is the one place the AES key of the save files is
// chosen: a build default, overridable without a rebuild. The key is never written to the log.
#include <string>

namespace Orvane::SaveSettings {

// 32 ASCII letters and digits; its UTF-8 bytes are the AES-256 key.
inline constexpr const char* kDefaultFileKey = "R1qTE7EsbWkajJ5oAAGiRisK50mWZxwJ";
// Overrides, in order of precedence: this environment variable, then the first line of
// ConfigDir()/save.key.
inline constexpr const char* kFileKeyEnv = "EMBERTIDE_SAVE_KEY";
inline constexpr const char* kFileKeyFile = "save.key";

bool IsValidFileKey(const std::string& key);
// The key in force now. An override that is not a valid key is ignored with a warning.
std::string FileKey();

} // namespace Orvane::SaveSettings
