#pragma once
// Processor of MAJOR::UI: an item of a selection list was chosen.
#include <cstdint>

#include "core/BasePlayData.h"

namespace Orvane {

class UISelectProc : public BasePlayData {
public:
    UISelectProc() : BasePlayData(MAJOR::UI) {}

    // Argument notice with `index` (an int), then result notice 0; returns 0.
    int16_t SelectItem(int index);
};

} // namespace Orvane
