#pragma once
// Where the game keeps its files. Read at run time from the XDG base directories:
//   data   $XDG_DATA_HOME/embertide    (saves)        default ~/.local/share/embertide
//   config $XDG_CONFIG_HOME/embertide  (preferences)  default ~/.config/embertide
//   state  $XDG_STATE_HOME/embertide   (logs)         default ~/.local/state/embertide
//   cache  $XDG_CACHE_HOME/embertide   (downloads)    default ~/.cache/embertide
// A root directory (--data-dir DIR, or EMBERTIDE_DATA_DIR) puts all four under it as
// DIR/data, DIR/config, DIR/state and DIR/cache.
#include <string>

namespace Orvane::StoragePaths {

// Set by main() from --data-dir; "" clears it. Wins over EMBERTIDE_DATA_DIR.
void SetRootOverride(const std::string& dir);
const std::string& RootOverride();

// The directories, without a trailing slash. They are not created here.
std::string PersistentDataDir();
std::string ConfigDir();
std::string StateDir();
std::string CacheDir();

} // namespace Orvane::StoragePaths
