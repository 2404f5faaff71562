#include "platform/device/WebPage.h"

#include <emscripten.h>

namespace Orvane::WebPage {

void GameEnded(int exitCode) {
    EM_ASM({
        if (Module.etGameEnded) Module.etGameEnded($0);
    }, exitCode);
}

} // namespace Orvane::WebPage
