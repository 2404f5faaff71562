/*
 * Joins the game's frame loop to the browser page through inline JavaScript. C++ calls hooks and
 * reads counters on the page's Module object, and the page calls back through the exported et_
 * functions. Frame times collect in a ring of at most kKept values, which et_frame_ms reads and
 * et_frame_reset empties. A hold for saves pauses the loop and leaves a hook on Module; when the
 * page calls it, et_saves_stored resumes the loop.
 */
#include "platform/device/WebPage.h"

#include <emscripten.h>

#include <algorithm>
#include <vector>

namespace Orvane::WebPage {

constexpr size_t kKept = 1800;  // about half a minute at 60 fps
std::vector<double> g_frames;
// Counts up without wrapping; the slot to overwrite is taken from it modulo kKept.
size_t g_next = 0;

void GameEnded(int exitCode) {
    EM_ASM({
        if (Module.etGameEnded) Module.etGameEnded($0);
    }, exitCode);
}

void NoteFrame(double ms) {
    // An empty list alone does not prove the first frame: et_frame_reset empties it too, but
    // leaves g_next at 1.
    if (g_frames.empty() && g_next == 0) MarkTime("firstFrame");
    if (g_frames.size() < kKept) {
        g_frames.push_back(ms);
    } else {
        // In a run without a reset, call 1801 finds g_next at 1800, and 1800 % 1800 puts it over
        // slot 0, the oldest time.
        g_frames[g_next % kKept] = ms;
    }
    ++g_next;
}

// The first call for a name wins; later ones leave its time alone. Nothing is recorded unless the
// page has set up etTimes.
void MarkTime(const char* name) {
    EM_ASM({
        var n = UTF8ToString($0);
        if (Module.etTimes && Module.etTimes[n] === undefined) Module.etTimes[n] = performance.now();
    }, name);
}

float PageLogoSeconds() {
    return static_cast<float>(EM_ASM_DOUBLE({ return Module.etLogoShownAt !== undefined ? (performance.now() - Module.etLogoShownAt) / 1000 : 0; }));
}

void HidePageLogo() {
    EM_ASM({
        if (Module.etHideLogo) Module.etHideLogo();
    });
}

bool HoldForSaves() {
    // If the page keeps no such counters, undefined > undefined is false and the loop runs on.
    if (!EM_ASM_INT({ return Module.etWritten > Module.etSettled ? 1 : 0; })) return false;
    emscripten_pause_main_loop();
    EM_ASM({
        Module.etOnStored = function() {
            // Cleared before resuming, so one hold gives one resume and a later hold can set its
            // own hook.
            Module.etOnStored = null;
            _et_saves_stored();
        };
    });
    return true;
}

// The page's side of sharing and notifications (EM_JS: their object literals hold commas).
EM_JS(void, et_share_picture, (const char* pathText, const char* textText), {
    var path = UTF8ToString(pathText), text = UTF8ToString(textText);
    var bytes;
    try { bytes = FS.readFile(path); } catch (e) { console.warn("Embertide: no picture to share", e); return; }
    var name = path.substring(path.lastIndexOf("/") + 1);
    var blob = new Blob([bytes], {type: "image/png"});
    var download = function() {
        var a = document.createElement("a");
        a.href = URL.createObjectURL(blob);
        a.download = name;
        document.body.appendChild(a);
        a.click();
        a.remove();
        // click() only starts the download, so the blob's address must outlive this call; it is
        // released ten seconds later.
        setTimeout(function() { URL.revokeObjectURL(a.href); }, 10000);
    };
    var file = typeof File === "function" ? new File([blob], name, {type: "image/png"}) : null;
    var data = {files: file ? [file] : [], text: text};
    if (file && navigator.share && navigator.canShare && navigator.canShare(data)) {
        // AbortError means the player closed the share sheet, so nothing more happens; other
        // failures fall back to the download.
        navigator.share(data).catch(function(e) { if (e && e.name !== "AbortError") download(); });
    } else {
        download();
    }
});

// Some browsers allow notifications only from a service worker and throw in this constructor; that
// answers 0, like a missing permission.
EM_JS(int, et_notify, (const char* title, const char* body), {
    if (typeof Notification !== "function" || Notification.permission !== "granted") return 0;
    try { new Notification(UTF8ToString(title), {body: UTF8ToString(body), icon: "icon-192.png"}); } catch (e) { return 0; }
    return 1;
});

EM_JS(void, et_request_notifications, (), {
    if (typeof Notification === "function" && Notification.permission === "default" && Notification.requestPermission)
        Notification.requestPermission().catch(function() {});
});

void SharePicture(const std::string& pngPath, const std::string& text) { et_share_picture(pngPath.c_str(), text.c_str()); }

bool Notify(const std::string& title, const std::string& body) { return et_notify(title.c_str(), body.c_str()) != 0; }

void RequestNotificationPermission() { et_request_notifications(); }

} // namespace Orvane::WebPage

// The page's copy to IndexedDB has caught up with every write (or failed and said so): frames go on.
extern "C" EMSCRIPTEN_KEEPALIVE void et_saves_stored() { emscripten_resume_main_loop(); }

// The page's figures: a quantile of the kept frame times (-1 when none); reset starts a new sample.
extern "C" EMSCRIPTEN_KEEPALIVE double et_frame_ms(double quantile) {
    // Sorts a copy, since NoteFrame overwrites the ring by position.
    std::vector<double> sorted = Orvane::WebPage::g_frames;
    if (sorted.empty()) return -1;
    std::sort(sorted.begin(), sorted.end());
    // With 4 times, 0.5 picks index 2; 1.0 would give 4 and is held to 3, the slowest.
    size_t i = std::min(sorted.size() - 1, static_cast<size_t>(std::max(0.0, quantile) * sorted.size()));
    return sorted[i];
}

extern "C" EMSCRIPTEN_KEEPALIVE void et_frame_reset() {
    Orvane::WebPage::g_frames.clear();
    Orvane::WebPage::g_next = 1;  // the first frame is marked once only
}
