// The SDL2 window's events: mouse, touches and keys into Input's queue; close and resize requests.
#include "platform/input/Input.h"

#include <SDL.h>

#include "platform/engine/Engine.h"
#include "platform/input/Screen.h"

namespace Orvane {

namespace {
// SDL window coordinates (top-left origin, window units) to screen pixels (bottom-left origin).
Vector2 ToScreen(SDL_Window* w, int x, int y) {
    // On a high-density display the drawable has more pixels than the window has units. A 270x480
    // window with a 540x960 drawable scales by 2, so (100,100) becomes (200,760). Without a window
    // the scale stays 1.
    float sx = 1, sy = 1;
    if (w) {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        SDL_GL_GetDrawableSize(w, &dw, &dh);
        if (ww > 0 && wh > 0 && dw > 0 && dh > 0) sx = float(dw) / ww, sy = float(dh) / wh;
    }
    return {x * sx, Screen::Height() - y * sy};
}
} // namespace

void InputSystem::OnInput() {
    if (_poll && SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            SDL_Window* win = SDL_GetWindowFromID(e.window.windowID);
            switch (e.type) {
            case SDL_QUIT:
                if (Engine::Instance()) Engine::Instance()->Quit(0);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && win) {
                    int dw = 0, dh = 0;
                    SDL_GL_GetDrawableSize(win, &dw, &dh);
                    // The surface, when there is one, takes the resize in place of Screen. Both
                    // get drawable pixels rather than window units.
                    if (Screen::Surface* s = Screen::CurrentSurface()) s->OnResize(dw, dh);
                    else Screen::SetSize(dw, dh);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // The release may go to another window once focus is gone, which would leave a
                    // touch held.
                    Input::CancelAll();
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL can also report a finger as a mouse; those events are skipped because the
                // finger cases below already count the touch.
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    Input::PointerDown(0, ToScreen(SDL_GetWindowFromID(e.button.windowID), e.button.x, e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    Input::PointerUp(0, ToScreen(SDL_GetWindowFromID(e.button.windowID), e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    Input::PointerMove(0, ToScreen(SDL_GetWindowFromID(e.motion.windowID), e.motion.x, e.motion.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger positions are fractions of the window from the top left: (0.25,0.25) on
                // 540x960 becomes (135,720).
                Vector2 p{e.tfinger.x * Screen::Width(), (1.0f - e.tfinger.y) * Screen::Height()};
                int id = Input::FingerFor(e.tfinger.fingerId);
                if (e.type == SDL_FINGERDOWN) Input::PointerDown(id, p);
                else if (e.type == SDL_FINGERMOTION) Input::PointerMove(id, p);
                else {
                    Input::PointerUp(id, p);
                    // The queued release already carries its finger number, so the mapping can go
                    // before BeginFrame applies it. The next touch gets a new number even if the
                    // device reuses its id.
                    Input::ReleaseFinger(e.tfinger.fingerId);
                }
                break;
            }
            case SDL_KEYDOWN:
                // A held key counts as one press.
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) Input::BackKey();
                else if (e.key.keysym.sym == SDLK_F12) Input::ScreenshotKey();
                else if (e.key.keysym.sym == SDLK_F11)
                    if (Screen::Surface* s = Screen::CurrentSurface()) s->ToggleFullscreen();
                break;
            default: break;
            }
        }
    }
    // Runs after polling, so events are seen in the frame they arrive, and also without polling,
    // for events queued by other callers.
    Input::BeginFrame();
}

} // namespace Orvane
