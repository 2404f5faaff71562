#pragma once
// The resources folder shipped with the game. Resources are addressed by a path without extension
// ("CSVData/Mission", "Prefabs/Skin_01"). Folders searched, first hit wins per file:
//   --resources DIR (alone, when given), else
//   <binary dir>/resources, <binary dir>/../share/embertide, and for development the build tree's
//   and then the source tree's resources folder.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace Orvane::PackagedResources {

// Overrides the search with one folder ("" goes back to the default search). Wins over --resources.
void SetRootOverride(const std::string& dir);
std::vector<std::string> Roots();
// The folders searched when neither an override nor --resources is given, existing ones only.
std::vector<std::string> DefaultRoots();

// A resource path is relative, uses '/', and has no "." or ".." parts.
bool IsValidPath(const std::string& path);

// The file of a resource: path + one of `extensions` (tried in order), or with none given, any file
// whose name without extension is the last part of the path.
std::optional<std::string> Find(const std::string& path, std::initializer_list<const char*> extensions = {});
std::optional<std::string> ReadText(const std::string& path, std::initializer_list<const char*> extensions);

} // namespace Orvane::PackagedResources
