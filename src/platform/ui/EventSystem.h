#pragma once
// Turns pointer input (touches; the mouse is finger 0) into events on interface objects.
//
// Each frame the interface system calls Process(): pointer records queued with QueuePointer() and
// those pulled from the input source are handled in order. A press ray-casts the canvases top-down
// and sends enter, down and initialize-potential-drag; moving past the drag threshold begins a drag
// (and cancels the click when the drag went to another object than the press); release sends up,
// then click (if still over the pressed object and no drag took it) or drop, end-drag and exit.
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/EventData.h"

namespace Orvane {

enum class PointerPhase : int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct PointerInput {
    int pointerId = 0;
    PointerPhase phase = PointerPhase::Began;
    Vector2 position;  // screen pixels, origin bottom-left
};

class EventSystem : public Component {
public:
    static EventSystem* Current();

    // Pixels a press must move before it becomes a drag.
    int PixelDragThreshold() const { return _dragThreshold; }
    void PixelDragThreshold(int px) { _dragThreshold = px < 0 ? 0 : px; }

    // Adds a pointer record handled at the next Process() (synthetic touches, bots, tests).
    void QueuePointer(PointerInput in) { _queue.push_back(in); }
    void QueuePointer(int id, PointerPhase phase, Vector2 position) { _queue.push_back({id, phase, position}); }
    // Where real input comes from: appends this frame's pointer records. Unset, the touches of
    // Input (mouse = finger 0) are used.
    void SetPointerSource(std::function<void(std::vector<PointerInput>&)> source) { _source = std::move(source); }

    // Handles the queued and the source's records (called once per frame by the interface system).
    void Process();
    void HandlePointer(const PointerInput& in);

    // Interface hits under a screen point, topmost first.
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out);
    // Whether a pointer is over an interface graphic (so scene input can ignore it).
    bool IsPointerOverGameObject(int pointerId = 0) const;
    // The data of a held pointer, or null.
    PointerEventData* GetPointer(int pointerId) const;
    int PressedPointerCount() const { return static_cast<int>(_pointers.size()); }

    ~EventSystem() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Press(PointerEventData& d);
    void Drag(PointerEventData& d);
    void Release(PointerEventData& d, bool canceled);
    void EnterExit(PointerEventData& d, GameObject* newEnter);
    PointerEventData& Data(int id, bool& created);
    void Forget(int id);

    int _dragThreshold = 10;
    std::vector<PointerInput> _queue, _batch;
    std::function<void(std::vector<PointerInput>&)> _source;
    std::vector<std::unique_ptr<PointerEventData>> _pointers;
    std::vector<std::unique_ptr<PointerEventData>> _spare;
    std::vector<RaycastResult> _hits;
};

} // namespace Orvane
