/*
 * Chooses an ease by random index; the empty list is handled first because it has no valid index.
 */
#include "ui/motion/MotionUtility.h"

#include "platform/time/Random.h"

namespace Orvane {

Ease MotionUtility::PickEase(const std::vector<Ease>& eases) {
    if (eases.empty()) return Ease::Linear;
    return eases[static_cast<size_t>(Random::Range(0, static_cast<int>(eases.size())))];
}

} // namespace Orvane
