#pragma once
// The skins' thumbnails, rendered from their models into the atlas "Atlas/SkinThumbnailAtlas" on first
// start (a sprite per skin, named by its ThumbnailFileName). Without a drawing renderer each thumbnail
// is a flat picture of the look's colours, so the store still shows the skins apart.
#include <string>
#include <vector>

namespace Orvane::SkinThumbnails {

constexpr const char* kAtlasPath = "Atlas/SkinThumbnailAtlas";
constexpr int kSize = 160;

// Builds and registers the atlas; returns the number of thumbnails rendered from models (0 when flat).
int Build(const std::vector<std::string>& skinNames);

} // namespace Orvane::SkinThumbnails
