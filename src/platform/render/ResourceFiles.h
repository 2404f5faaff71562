#pragma once
// Finds packaged resource files: --resources DIR first, then the default resource folders (next to
// the binary, the installed share/embertide, the build tree's generated resources, the source tree).
#include <string>
#include <vector>

namespace Orvane::ResourceFiles {

std::vector<std::string> Roots();
// The first existing file root/<path><ext> for the extensions in order, or "".
std::string Resolve(const std::string& path, const std::vector<std::string>& extensions);

} // namespace Orvane::ResourceFiles
