#pragma once
// The skin store's small marks (lock, play, check, arrows, page dot), painted in code as white
// shapes on transparent pixels and tinted by the images that show them.
// Each call paints a fresh sprite; the store paints its set once and shares it among its slots.
#include "platform/ui/Image.h"

namespace Orvane::StoreIcons {

SpriteRef Lock();
SpriteRef Play();
SpriteRef Check();
SpriteRef Arrow(bool right);
SpriteRef Dot();

} // namespace Orvane::StoreIcons
