#pragma once
// The scenes of our own ads, one for each made-up sister game, painted once in code.
#include <memory>

#include "platform/render/Texture.h"

namespace Orvane::HouseAdArt {

constexpr int kCount = 3;
constexpr int kWidth = 480, kHeight = 424;
// The picture of creative `index` (taken modulo kCount), rounded corners clear; made on first use.
std::shared_ptr<Texture> Scene(int index);
// Its pixels (RGBA8, top row first), for tests and the thumbnail.
std::vector<uint8_t> ScenePixels(int index);

} // namespace Orvane::HouseAdArt
