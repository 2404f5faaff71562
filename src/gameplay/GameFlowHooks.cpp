/*
 * Holds the one set of hooks that all callers share, built on first use.
 */
#include "gameplay/GameFlowHooks.h"

namespace Orvane {

GameFlowHooks& GameFlowHooks::Current() {
    static GameFlowHooks hooks;
    return hooks;
}

} // namespace Orvane
