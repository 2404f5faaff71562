/*
 * Turns a network or language change into a result code, handing it to PlayDataResultProcess under
 * its COMMON code before returning the same value.
 */
#include "core/CommonPlayDataProc.h"

#include "platform/device/Reachability.h"

namespace Orvane {

int16_t CommonPlayDataProc::ChangeNetworkState(int reachability) {
    int16_t result = reachability == Reachability::NotReachable ? -1 : 0;
    PlayDataResultProcess(PlayDataDetail::ToU16(COMMON::CHANGE_NETWORK_STATE), result);
    return result;
}

int16_t CommonPlayDataProc::ChangeLanguage() {
    PlayDataResultProcess(PlayDataDetail::ToU16(COMMON::CHANGE_LANGUAGE), 0);
    return 0;
}

} // namespace Orvane
