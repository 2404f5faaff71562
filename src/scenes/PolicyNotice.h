#pragma once
// The notification-policy notice the in-game start-up shows at a first start (a popup above this layer).
#include <functional>

namespace Orvane {

class IPolicyNotice {
public:
    virtual ~IPolicyNotice() = default;
    // Opens the scene's notice; `answered` runs once the player has agreed. False when this scene has
    // no notice: then nothing is agreed and the start-up goes on without asking.
    virtual bool Open(std::function<void()> answered) = 0;
};

} // namespace Orvane
