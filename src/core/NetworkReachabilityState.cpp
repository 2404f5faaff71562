/*
 * Polls the device's reachability and stores it before notifying, so a listener that reads State()
 * gets the new value.
 */
#include "core/NetworkReachabilityState.h"

#include "platform/device/Reachability.h"

namespace Orvane {

void NetworkReachabilityState::OnManagerUpdate() {
    int now = Reachability::Current();
    int before = _netWorkStatus;
    _netWorkStatus = now;
    if (now != before && !StateChangeCallback.Empty()) StateChangeCallback.Invoke(now);
}

} // namespace Orvane
