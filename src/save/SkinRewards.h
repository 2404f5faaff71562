#pragma once
// Where the skins that missions win go above the save layer: the skin box queues them (nothing shows
// until the box is opened).
#include <cstdint>

namespace Orvane {

class ISkinRewards {
public:
    virtual ~ISkinRewards() = default;
    virtual void QueueSkin(int32_t skinIndex) = 0;
};

} // namespace Orvane
