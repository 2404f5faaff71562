// The OpenGL backends: EGL surfaceless offscreen and the SDL2 window.
#include <SDL.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "platform/engine/Log.h"
#include "platform/input/Screen.h"
#include "platform/render/GLDevice.h"

namespace Orvane {

namespace {

class OffscreenDevice : public GLDevice {
public:
    ~OffscreenDevice() override {
        _gl.reset();
        if (_display != EGL_NO_DISPLAY) {
            eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            if (_context != EGL_NO_CONTEXT) eglDestroyContext(_display, _context);
            // No eglTerminate: the driver would be unloaded, and its allocations at exit would
            // then show up as leaks from an unknown module that no suppression can name.
        }
    }
    // false (and a reason) when EGL surfaceless is not there.
    bool Init(const RenderConfig& c, std::string& why) {
        if (!epoxy_has_egl()) {
            why = "no EGL library";
            return false;
        }
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay) _display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (_display == EGL_NO_DISPLAY) {
            why = "no surfaceless EGL platform";
            return false;
        }
        EGLint major = 0, minor = 0;
        if (!eglInitialize(_display, &major, &minor)) {
            why = "eglInitialize failed";
            _display = EGL_NO_DISPLAY;
            return false;
        }
        if (!eglBindAPI(EGL_OPENGL_API)) {
            why = "EGL cannot bind desktop OpenGL";
            return false;
        }
        const EGLint cfgAttrs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                   EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_NONE};
        EGLConfig cfg = nullptr;
        EGLint n = 0;
        if (!eglChooseConfig(_display, cfgAttrs, &cfg, 1, &n) || n < 1) {
            why = "no EGL config for desktop OpenGL";
            return false;
        }
        const EGLint ctxAttrs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                   EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
        _context = eglCreateContext(_display, cfg, EGL_NO_CONTEXT, ctxAttrs);
        if (_context == EGL_NO_CONTEXT)
            throw RenderError("OpenGL 3.3 core profile is required; EGL could not create such a context");
        if (!eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, _context)) {
            why = "eglMakeCurrent without a surface failed";
            return false;
        }
        _gl = std::make_unique<GLRenderer>(c.width, c.height);
        return true;
    }
    RenderBackendKind Kind() const override { return RenderBackendKind::Offscreen; }
    // A frame is done when it is drawn, as a swap would have it: without that the driver queues
    // frames, holds their memory, and some later frame waits for all of them at once.
    void Present() override { glFinish(); }

private:
    EGLDisplay _display = EGL_NO_DISPLAY;
    EGLContext _context = EGL_NO_CONTEXT;
};

class WindowDevice : public GLDevice {
public:
    ~WindowDevice() override {
        _gl.reset();
        if (_context) SDL_GL_DeleteContext(_context);
        if (_window) SDL_DestroyWindow(_window);
        // The video subsystem stays up until exit: quitting it unloads the GL driver, whose
        // allocations would then show up as leaks from an unknown module.
        if (_sdlUp) SDL_EnableScreenSaver();
    }
    bool Init(const RenderConfig& c, std::string& why) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            why = SDL_GetError();
            return false;
        }
        _sdlUp = true;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // we draw into our own frame buffer and blit
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
        if (c.resizable) flags |= SDL_WINDOW_RESIZABLE;
        if (c.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        _window = SDL_CreateWindow(c.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, c.width, c.height, flags);
        if (!_window) {
            why = SDL_GetError();
            return false;
        }
        _context = SDL_GL_CreateContext(_window);
        if (!_context)
            throw RenderError(std::string("OpenGL 3.3 core profile is required; the window has none: ") + SDL_GetError());
        SDL_GL_MakeCurrent(_window, _context);
        // Best effort: under Xvfb this fails or never throttles, and the frame pacer takes over.
        SDL_GL_SetSwapInterval(1);
        SDL_DisableScreenSaver();
        float ddpi = 0;
        if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(_window), &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
            Screen::SetDpi(ddpi);
        int dw = 0, dh = 0;
        SDL_GL_GetDrawableSize(_window, &dw, &dh);
        _gl = std::make_unique<GLRenderer>(dw, dh);
        return true;
    }
    RenderBackendKind Kind() const override { return RenderBackendKind::Window; }
    void SetFullscreen(bool on) override { SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }
    void Present() override {
        int dw = 0, dh = 0;
        SDL_GL_GetDrawableSize(_window, &dw, &dh);
        // A black frame (the first one, drawn before any scene is up) is cleared onto the window
        // rather than copied: the driver builds its copy shader on the first copy, after that frame.
        if (_gl->FrameIsBlack()) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            glBindFramebuffer(GL_FRAMEBUFFER, _gl->FrameBuffer());
        } else {
            CopyToScreen(dw, dh);
        }
        SDL_GL_SwapWindow(_window);
    }

private:
    bool _sdlUp = false;
    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
};

} // namespace

std::unique_ptr<RenderDevice> CreateOffscreenDevice(const RenderConfig& config) {
    auto d = std::make_unique<OffscreenDevice>();
    std::string why;
    if (!d->Init(config, why)) {
        Log::Warning("Offscreen rendering unavailable (" + why + "): running headless");
        return nullptr;
    }
    return d;
}

std::unique_ptr<RenderDevice> CreateWindowDevice(const RenderConfig& config) {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");  // e.g. "offscreen" needs no display
    if ((!x || !*x) && (!wl || !*wl) && (!driver || !*driver)) {
        Log::Warning("No display found: running headless");
        return nullptr;
    }
    auto d = std::make_unique<WindowDevice>();
    std::string why;
    if (!d->Init(config, why)) {
        Log::Warning("Cannot open a window (" + why + "): running headless");
        return nullptr;
    }
    return d;
}

} // namespace Orvane
