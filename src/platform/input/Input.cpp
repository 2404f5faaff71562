/*
 * Turns events that arrive at any moment into a state that holds still for a frame. The feeding
 * calls only append to a queue; BeginFrame clears what lasted one frame, then applies the queue in
 * order to the touches, the mouse flags and the key flags. The getters read that result, so they
 * give the same answers until the next BeginFrame.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <map>

#include "platform/engine/Engine.h"
#include "platform/input/Screen.h"

namespace Orvane {

namespace {
enum class Kind { Down, Move, Up, CancelAll, Back, Shot };
struct Queued {
    Kind kind;
    int finger;
    Vector2 pos;
};
struct InputState {
    std::vector<Queued> queue;
    std::vector<Touch> touches;
    bool mouseDown = false, mouseUp = false, mouseHeld = false;
    Vector2 mousePos;
    bool back = false, shot = false;
    std::map<int64_t, int> fingerIds;
    int nextFinger = 1;
};
// The touches and keys of the running engine: a new engine starts with none.
InputState& S() { return Engine::Running("Input").Own<InputState>(); }
// The pointer leads into the touches vector and is good only until a touch is added or removed, so
// BeginFrame looks it up anew for each event.
Touch* FindTouch(int finger) {
    for (auto& t : S().touches)
        if (t.fingerId == finger) return &t;
    return nullptr;
}
} // namespace

int Input::TouchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int index) {
    const auto& t = S().touches;
    // An index out of range gives a default Touch, which reads as finger 0 in phase Began, so
    // compare with TouchCount first.
    return index >= 0 && index < static_cast<int>(t.size()) ? t[index] : Touch{};
}
const std::vector<Touch>& Input::Touches() { return S().touches; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && S().mouseDown; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().mouseUp; }
bool Input::GetMouseButton(int button) { return button == 0 && S().mouseHeld; }
Vector2 Input::MousePosition() { return S().mousePos; }
bool Input::BackKeyDown() { return S().back; }
bool Input::ScreenshotKeyDown() { return S().shot; }

void Input::PointerDown(int fingerId, Vector2 p) { S().queue.push_back({Kind::Down, fingerId, p}); }
void Input::PointerMove(int fingerId, Vector2 p) { S().queue.push_back({Kind::Move, fingerId, p}); }
void Input::PointerUp(int fingerId, Vector2 p) { S().queue.push_back({Kind::Up, fingerId, p}); }
void Input::CancelAll() { S().queue.push_back({Kind::CancelAll, 0, {}}); }
void Input::BackKey() { S().queue.push_back({Kind::Back, 0, {}}); }
void Input::ScreenshotKey() { S().queue.push_back({Kind::Shot, 0, {}}); }

void Input::BeginFrame() {
    auto& s = S();
    // Touches that ended last frame have been seen once; the rest are still until an event moves them.
    s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(),
                                   [](const Touch& t) {
                                       return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                   }),
                    s.touches.end());
    // Cleared here because the moves below add to deltaPosition.
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    s.mouseDown = s.mouseUp = false;
    s.back = s.shot = false;

    std::vector<Queued> later;
    size_t i = 0;
    for (; i < s.queue.size(); ++i) {
        const Queued& q = s.queue[i];
        // The other kinds carry finger 0 only as a filler, so they must not look up a touch.
        Touch* t = q.kind == Kind::Down || q.kind == Kind::Move || q.kind == Kind::Up ? FindTouch(q.finger) : nullptr;
        // A touch that begins and ends within one frame still shows Began first: the rest waits.
        if (t && (q.kind == Kind::Up || q.kind == Kind::Down) &&
            (t->phase == TouchPhase::Began || t->phase == TouchPhase::Ended)) {
            // Leaves the loop, not just this event, so later events of other fingers wait too and
            // the order holds. For Down and Up in one frame, Down is applied and Up stays queued;
            // next frame the touch is Stationary and Up ends it. A Down after an Ended touch waits
            // likewise until that touch is removed.
            break;
        }
        switch (q.kind) {
        case Kind::Down:
            if (t) break;
            s.touches.push_back({q.finger, q.pos, {}, TouchPhase::Began});
            if (q.finger == 0) s.mouseDown = s.mouseHeld = true;
            break;
        case Kind::Move:
            if (q.finger == 0) s.mousePos = q.pos;
            // A mouse moving with no button held has no touch, yet its position above is still
            // kept.
            if (!t) break;
            // Several moves in a frame add up: (10,10) to (13,10) to (18,12) gives a delta of
            // (8,2).
            t->deltaPosition += q.pos - t->position;
            t->position = q.pos;
            // Began survives a move in the same frame, or the game would miss the start of the
            // touch.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            break;
        case Kind::Up:
            if (!t) break;
            t->deltaPosition += q.pos - t->position;
            t->position = q.pos;
            t->phase = TouchPhase::Ended;
            if (q.finger == 0) {
                s.mouseUp = true;
                s.mouseHeld = false;
            }
            break;
        case Kind::CancelAll:
            for (auto& x : s.touches) x.phase = TouchPhase::Canceled;
            // A release is reported only if the button was held, so each press is matched by one.
            if (s.mouseHeld) s.mouseUp = true;
            s.mouseHeld = false;
            break;
        case Kind::Back: s.back = true; break;
        case Kind::Shot: s.shot = true; break;
        }
        if (q.kind == Kind::Down || q.kind == Kind::Up) {
            if (q.finger == 0) s.mousePos = q.pos;
        }
    }
    // Drops only the applied events; what the loop stopped at stays first in line.
    s.queue.erase(s.queue.begin(), s.queue.begin() + static_cast<long>(i));
}

int Input::FingerFor(int64_t deviceTouchId) {
    auto& s = S();
    auto it = s.fingerIds.find(deviceTouchId);
    if (it != s.fingerIds.end()) return it->second;
    // Numbers are not handed out twice: device id 77 may get 1 and, after ReleaseFinger, 2. A new
    // touch is thus not confused with an old one whose end is still queued. Finger 0 stays free
    // for the mouse.
    return s.fingerIds[deviceTouchId] = s.nextFinger++;
}

void Input::ReleaseFinger(int64_t deviceTouchId) { S().fingerIds.erase(deviceTouchId); }

InputSystem::InputSystem() = default;
InputSystem::~InputSystem() = default;

} // namespace Orvane
