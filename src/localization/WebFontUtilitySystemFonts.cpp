// A browser has no font files to offer: the game draws with the font subsets it ships.
#include "localization/FontUtility.h"

#include <string>
#include <vector>

namespace Orvane {

std::string FontUtility::SystemDefaultFontFile() { return {}; }

std::vector<std::string> FontUtility::InstalledFontFiles() { return {}; }

} // namespace Orvane
