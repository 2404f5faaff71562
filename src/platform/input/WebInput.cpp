// The browser page's events: touches and the mouse on the canvas, Escape and the browser's back
// navigation as the back key, resizes and turns of the phone, the page hidden or shown.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"

namespace Orvane {

namespace {

constexpr const char* kCanvas = "#canvas";
bool g_sizeDirty = true;

// Back navigation stays inside the page: one extra history entry sits on top of the page's own, and
// going back from it counts a press of the back key and puts the entry back.
EM_JS(void, et_history_install, (), {
    Module.etBackPresses = 0;
    history.replaceState({embertide: "page"}, "");
    history.pushState({embertide: "game"}, "");
    window.addEventListener("popstate", function() {
        Module.etBackPresses++;
        history.pushState({embertide: "game"}, "");
    });
});
EM_JS(int, et_history_take_back, (), {
    var n = Module.etBackPresses | 0;
    Module.etBackPresses = 0;
    return n;
});
// The CSS safe-area insets (env(safe-area-inset-*)), in CSS pixels, as the page's style exposes them.
EM_JS(double, et_safe_inset, (int side), {
    var names = ["--et-safe-left", "--et-safe-top", "--et-safe-right", "--et-safe-bottom"];
    var v = parseFloat(getComputedStyle(document.documentElement).getPropertyValue(names[side]));
    return isFinite(v) ? v : 0;
});

// Canvas-relative CSS pixels to screen pixels (bottom-left origin).
Vector2 ToScreen(double cssX, double cssY) {
    double cw = 0, ch = 0;
    emscripten_get_element_css_size(kCanvas, &cw, &ch);
    double sx = cw > 0 ? Screen::Width() / cw : 1, sy = ch > 0 ? Screen::Height() / ch : 1;
    return {static_cast<float>(cssX * sx), static_cast<float>(Screen::Height() - cssY * sy)};
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
    if (!Engine::Instance()) return EM_FALSE;  // the game has ended: the input went with its engine
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        Vector2 p = ToScreen(static_cast<double>(t.targetX), static_cast<double>(t.targetY));
        int id = Input::FingerFor(t.identifier);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            Input::PointerDown(id, p);
        } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            Input::PointerMove(id, p);
        } else {
            Input::PointerUp(id, p);
            Input::ReleaseFinger(t.identifier);
        }
    }
    return EM_TRUE;  // no emulated mouse events, no scrolling or zooming of the page
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
    if (!Engine::Instance()) return EM_FALSE;
    Vector2 p = ToScreen(static_cast<double>(e->targetX), static_cast<double>(e->targetY));
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) Input::PointerMove(0, p);
    else if (e->button != 0) return EM_FALSE;
    else if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) Input::PointerDown(0, p);
    else Input::PointerUp(0, p);
    return EM_TRUE;
}

EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* e, void*) {
    if (e->repeat || !Engine::Instance()) return EM_FALSE;
    std::string key = e->key;
    if (key == "Escape" || key == "GoBack" || key == "BrowserBack") {
        Input::BackKey();
        return EM_TRUE;
    }
    return EM_FALSE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void*) {
    g_sizeDirty = true;
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    // The pause fan-out, as a phone sends it when the game goes to the background and back.
    Engine* engine = Engine::Instance();
    if (!engine) return EM_FALSE;
    if (e->hidden) Input::CancelAll();
    engine->SendApplicationPause(e->hidden != 0);
    return EM_FALSE;
}

void Install() {
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnResize);
    emscripten_set_orientationchange_callback(nullptr, EM_FALSE,
                                              [](int, const EmscriptenOrientationChangeEvent*, void*) -> EM_BOOL {
                                                  g_sizeDirty = true;
                                                  return EM_FALSE;
                                              });
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    et_history_install();
}

// The canvas backs its CSS box with device pixels; the game draws at that size.
void ApplySize() {
    g_sizeDirty = false;
    double cw = 0, ch = 0;
    emscripten_get_element_css_size(kCanvas, &cw, &ch);
    double dpr = emscripten_get_device_pixel_ratio();
    if (dpr <= 0) dpr = 1;
    int w = static_cast<int>(std::lround(cw * dpr)), h = static_cast<int>(std::lround(ch * dpr));
    if (w <= 0 || h <= 0) return;
    Screen::SetDpi(static_cast<float>(96.0 * dpr));
    Screen::SetSafeAreaInsets(static_cast<float>(et_safe_inset(0) * dpr), static_cast<float>(et_safe_inset(1) * dpr),
                              static_cast<float>(et_safe_inset(2) * dpr), static_cast<float>(et_safe_inset(3) * dpr));
    int curW = 0, curH = 0;
    emscripten_get_canvas_element_size(kCanvas, &curW, &curH);
    if (curW != w || curH != h) emscripten_set_canvas_element_size(kCanvas, w, h);
    if (Screen::Width() != w || Screen::Height() != h) {
        if (Screen::Surface* s = Screen::CurrentSurface()) s->OnResize(w, h);
        else Screen::SetSize(w, h);
    }
}

} // namespace

void InputSystem::OnInput() {
    if (_poll) {
        static bool installed = false;
        if (!installed) {
            installed = true;
            Install();
        }
        if (g_sizeDirty) ApplySize();
        for (int n = et_history_take_back(); n > 0; --n) Input::BackKey();
    }
    Input::BeginFrame();
}

} // namespace Orvane
