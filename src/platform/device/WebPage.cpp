#include "platform/device/WebPage.h"

#include <emscripten.h>

#include <algorithm>
#include <vector>

namespace Orvane::WebPage {

constexpr size_t kKept = 1800;  // about half a minute at 60 fps
std::vector<double> g_frames;
size_t g_next = 0;

void GameEnded(int exitCode) {
    EM_ASM({
        if (Module.etGameEnded) Module.etGameEnded($0);
    }, exitCode);
}

void NoteFrame(double ms) {
    if (g_frames.empty() && g_next == 0) MarkTime("firstFrame");
    if (g_frames.size() < kKept) {
        g_frames.push_back(ms);
    } else {
        g_frames[g_next % kKept] = ms;
    }
    ++g_next;
}

void MarkTime(const char* name) {
    EM_ASM({
        var n = UTF8ToString($0);
        if (Module.etTimes && Module.etTimes[n] === undefined) Module.etTimes[n] = performance.now();
    }, name);
}

} // namespace Orvane::WebPage

// The page's figures: a quantile of the kept frame times (-1 when none); reset starts a new sample.
extern "C" EMSCRIPTEN_KEEPALIVE double et_frame_ms(double quantile) {
    std::vector<double> sorted = Orvane::WebPage::g_frames;
    if (sorted.empty()) return -1;
    std::sort(sorted.begin(), sorted.end());
    size_t i = std::min(sorted.size() - 1, static_cast<size_t>(std::max(0.0, quantile) * sorted.size()));
    return sorted[i];
}

extern "C" EMSCRIPTEN_KEEPALIVE void et_frame_reset() {
    Orvane::WebPage::g_frames.clear();
    Orvane::WebPage::g_next = 1;  // the first frame is marked once only
}
