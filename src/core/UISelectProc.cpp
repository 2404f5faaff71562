/*
 * Publishes a list selection under one minor code, arguments first and result second.
 */
#include "core/UISelectProc.h"

namespace Orvane {

int16_t UISelectProc::SelectItem(int index) {
    uint16_t minor = PlayDataDetail::ToU16(UI::UI_ITEM_SELECT);
    SendParameterCallback(minor, {std::any(index)});
    PlayDataResultProcess(minor, 0);
    return 0;
}

} // namespace Orvane
