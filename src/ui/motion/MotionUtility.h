#pragma once
// What the decorative motion components share.
#include <vector>

#include "platform/tween/Ease.h"

namespace Orvane::MotionUtility {
// Linear for an empty list, else an entry at a random position.
Ease PickEase(const std::vector<Ease>& eases);
} // namespace Orvane::MotionUtility
