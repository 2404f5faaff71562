#include "platform/engine/OneOfEach.h"

namespace Orvane {

std::size_t OneOfEach::NextKindId() {
    static std::size_t next = 0;  // numbers the kinds, not the objects: the same in every set
    return next++;
}

} // namespace Orvane
