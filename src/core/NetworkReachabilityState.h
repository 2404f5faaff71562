#pragma once
// Watches the device's reachability once a frame and tells listeners when it changes.
#include "core/BaseManager.h"
#include "platform/engine/Event.h"

namespace Orvane {

class NetworkReachabilityState : public BaseManager, public ManagerUpdate {
public:
    NetworkReachabilityState() = default;
    int State() const { return _netWorkStatus; }
    bool IsOnLine() const { return _netWorkStatus != 0; }
    void Initialize() { _netWorkStatus = 0; }
    void OnManagerUpdate() override;

    Event<int> StateChangeCallback;

private:
    int _netWorkStatus = 0;
};

} // namespace Orvane
