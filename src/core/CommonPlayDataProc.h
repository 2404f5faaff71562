#pragma once
// Processor of MAJOR::COMMON: network reachability and language changes.
#include <cstdint>

#include "core/BasePlayData.h"

namespace Orvane {

class CommonPlayDataProc : public BasePlayData {
public:
    CommonPlayDataProc() : BasePlayData(MAJOR::COMMON) {}

    // Result -1 when `reachability` is not reachable (0), else 0; returns that result.
    int16_t ChangeNetworkState(int reachability);
    // Result 0.
    int16_t ChangeLanguage();
};

} // namespace Orvane
