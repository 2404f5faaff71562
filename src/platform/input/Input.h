#pragma once
// Touches and the back key, as the game reads them each frame.
//
// The mouse is the touch of finger 0 (left button held = touching); SDL touch fingers get ids from 1.
// A touch goes Began -> Moved/Stationary ... -> Ended (or Canceled when the window loses focus);
// an ended touch is reported for exactly one frame. Escape and the platform back button (AC Back)
// are the back key. The window backend feeds events in the input phase; tests feed them directly.
// The state belongs to the running engine: a new engine starts with no touch and no queued event.
#include <cstdint>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"

namespace Orvane {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static int TouchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& Touches();
    // Finger 0 (the mouse) as buttons: true on the frame it went down / up, and while held.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetMouseButton(int button);
    static Vector2 MousePosition();
    // The back key went down this frame.
    static bool BackKeyDown();
    // A screenshot was asked for this frame (F12 in the window).
    static bool ScreenshotKeyDown();

    // Feeding side, in screen pixels (origin bottom-left). Events queued between frames are applied
    // at the next input phase, in order.
    static void PointerDown(int fingerId, Vector2 position);
    static void PointerMove(int fingerId, Vector2 position);
    static void PointerUp(int fingerId, Vector2 position);
    // Every touch in progress ends as Canceled (focus lost, window hidden).
    static void CancelAll();
    static void BackKey();
    static void ScreenshotKey();
    // The finger id for a device's touch id: small, from 1, the same while the touch lasts.
    // ReleaseFinger forgets it once the touch has ended.
    static int FingerFor(int64_t deviceTouchId);
    static void ReleaseFinger(int64_t deviceTouchId);
    // Applies the queued events: called once per frame in the input phase.
    static void BeginFrame();
};

// Plugs input into the frame: polls the window's events (when there is a window) and applies them.
// Also turns a close request into Engine::Quit, and window resizes into Screen sizes.
class InputSystem : public EngineSubsystem {
public:
    InputSystem();
    ~InputSystem() override;
    int Order() const override { return -100; }
    void OnInput() override;
    // Polls SDL events only when SDL video is up; otherwise only queued events are applied.
    void PollWindowEvents(bool poll) { _poll = poll; }

private:
    bool _poll = true;
};

} // namespace Orvane
