// The browser backend: a WebGL2 context on the page's canvas. The GL renderer draws straight into the
// canvas's frame buffer (no full-screen copy of a finished frame), and the browser shows it when the
// frame's callback returns.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/input/Screen.h"
#include "platform/render/GLDevice.h"

namespace Orvane {

namespace {

constexpr const char* kCanvas = "#canvas";

class WebGLDevice : public GLDevice {
public:
    ~WebGLDevice() override {
        _gl.reset();
        if (_context > 0) emscripten_webgl_destroy_context(_context);
    }
    bool Init(std::string& why) {
        EmscriptenWebGLContextAttributes a;
        emscripten_webgl_init_context_attributes(&a);
        a.majorVersion = 2;
        a.minorVersion = 0;
        a.alpha = EM_FALSE;
        a.depth = EM_TRUE;
        a.stencil = EM_FALSE;
        a.antialias = EM_FALSE;
        a.premultipliedAlpha = EM_FALSE;
        a.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
        _context = emscripten_webgl_create_context(kCanvas, &a);
        if (_context <= 0) {
            why = "this browser offers no WebGL2";
            return false;
        }
        emscripten_webgl_make_context_current(_context);
        double cw = 0, ch = 0;
        emscripten_get_element_css_size(kCanvas, &cw, &ch);
        double dpr = emscripten_get_device_pixel_ratio();
        int w = std::max(1, static_cast<int>(std::lround(cw * dpr))), h = std::max(1, static_cast<int>(std::lround(ch * dpr)));
        emscripten_set_canvas_element_size(kCanvas, w, h);
        Screen::SetDpi(static_cast<float>(96.0 * dpr));
        _gl = std::make_unique<GLRenderer>(w, h, FrameTarget::Default);
        return true;
    }
    RenderBackendKind Kind() const override { return RenderBackendKind::Window; }
    void SetFullscreen(bool on) override {
        if (on) {
            EmscriptenFullscreenStrategy s{};
            s.scaleMode = EMSCRIPTEN_FULLSCREEN_SCALE_DEFAULT;
            s.canvasResolutionScaleMode = EMSCRIPTEN_FULLSCREEN_CANVAS_SCALE_NONE;
            s.filteringMode = EMSCRIPTEN_FULLSCREEN_FILTERING_DEFAULT;
            emscripten_request_fullscreen_strategy(kCanvas, EM_TRUE, &s);
        } else {
            emscripten_exit_fullscreen();
        }
    }
    // The browser shows the canvas when this frame's callback returns: no swap call, no copy.
    void Present() override {}

private:
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE _context = 0;
};

} // namespace

std::unique_ptr<RenderDevice> CreateWindowDevice(const RenderConfig&) {
    auto d = std::make_unique<WebGLDevice>();
    std::string why;
    if (!d->Init(why)) {
        Log::Warning("Cannot draw (" + why + "): running without a picture");
        return nullptr;
    }
    return d;
}

// A page always has its canvas; there is no separate offscreen context.
std::unique_ptr<RenderDevice> CreateOffscreenDevice(const RenderConfig& config) { return CreateWindowDevice(config); }

} // namespace Orvane
