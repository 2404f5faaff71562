/*
 * Turns raw pointer input into enter, exit, down, up, click, drag and drop calls on interface
 * objects. Process gathers a batch from the queue and from either the custom source or the
 * touches, and HandlePointer takes each entry in order: it finds the object under the pointer,
 * then runs Press, Drag or Release along with EnterExit. What these steps need to remember between
 * frames sits in one PointerEventData per pointer, created by Data on first sight and retired by
 * Forget after the release. Enabled systems form a stack whose last entry is the current one.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"
#include "platform/ui/UISystem.h"

namespace Orvane {

namespace {
std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> s;
    return s;
}
constexpr float kMultiClickTime = 0.3f;
} // namespace

EventSystem* EventSystem::Current() {
    auto& s = Systems();
    return s.empty() ? nullptr : s.back();
}

void EventSystem::Awake() {}
void EventSystem::OnEnable() {
    // Erasing first keeps one entry per system and moves it to the back, where Current looks: the
    // last one enabled wins, and disabling it hands over to the one before.
    std::erase(Systems(), this);
    Systems().push_back(this);
}
void EventSystem::OnDisable() {
    std::erase(Systems(), this);
    _pointers.clear();
}
void EventSystem::OnDestroy() { std::erase(Systems(), this); }
EventSystem::~EventSystem() { std::erase(Systems(), this); }

void EventSystem::RaycastAll(Vector2 p, std::vector<RaycastResult>& out) {
    if (UISystem* ui = UISystem::Instance()) ui->RaycastAll(p, out);
    else out.clear();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    PointerEventData* d = GetPointer(pointerId);
    return d && d->pointerCurrentRaycast.gameObject && d->PointerEnter();
}

PointerEventData* EventSystem::GetPointer(int id) const {
    for (auto& p : _pointers)
        if (p->pointerId == id) return p.get();
    return nullptr;
}

// The data lives on the heap, so the returned reference survives growth of _pointers; it must not
// be used after Forget, which may hand the record to another pointer.
PointerEventData& EventSystem::Data(int id, bool& created) {
    created = false;
    if (PointerEventData* d = GetPointer(id)) return *d;
    created = true;
    // Finished presses are kept for the next one: a tap costs no allocation.
    std::unique_ptr<PointerEventData> d;
    if (!_spare.empty()) {
        d = std::move(_spare.back());
        _spare.pop_back();
        // The list is taken out and put back so that its storage outlives the reset of the other
        // fields.
        std::vector<Ref<GameObject>> hovered = std::move(d->hovered);
        hovered.clear();
        *d = PointerEventData{};
        d->hovered = std::move(hovered);
    } else {
        d = std::make_unique<PointerEventData>();
    }
    d->pointerId = id;
    _pointers.push_back(std::move(d));
    return *_pointers.back();
}

void EventSystem::Forget(int id) {
    for (size_t i = 0; i < _pointers.size(); ++i) {
        if (_pointers[i]->pointerId != id) continue;
        _spare.push_back(std::move(_pointers[i]));
        _pointers.erase(_pointers.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

void EventSystem::Process() {
    _batch.clear();
    // Input queued while the handlers below run lands in _queue and waits for the next call.
    std::swap(_batch, _queue);
    if (_source) {
        _source(_batch);
    } else {
        for (const Touch& t : Input::Touches())
            _batch.push_back({t.fingerId, static_cast<PointerPhase>(static_cast<int>(t.phase)), t.position});
    }
    for (size_t i = 0; i < _batch.size(); ++i) HandlePointer(_batch[i]);
}

void EventSystem::HandlePointer(const PointerInput& in) {
    bool created = false;
    PointerEventData& d = Data(in.pointerId, created);
    if (!created && in.phase == PointerPhase::Began) {
        // A press we never saw released: finish it first so nothing stays stuck.
        Release(d, true);
    }
    // A new press starts with no movement, so the jump from the last known position is not taken
    // for a drag.
    d.delta = (created || in.phase == PointerPhase::Began) ? Vector2{} : in.position - d.position;
    d.position = in.position;
    d.Reset();
    RaycastAll(in.position, _hits);
    // Only the first hit counts, so the order RaycastAll gives decides which object gets the
    // event.
    d.pointerCurrentRaycast = _hits.empty() ? RaycastResult{} : _hits.front();
    GameObject* hit = d.pointerCurrentRaycast.gameObject;
    switch (in.phase) {
    case PointerPhase::Began:
        d.pressPosition = in.position;
        d.pointerPressRaycast = d.pointerCurrentRaycast;
        EnterExit(d, hit);
        Press(d);
        break;
    case PointerPhase::Moved:
    case PointerPhase::Stationary:
        if (created) {  // a pointer first seen moving: treat as a press where it is
            d.pressPosition = in.position;
            EnterExit(d, hit);
            Press(d);
            break;
        }
        EnterExit(d, hit);
        Drag(d);
        break;
    case PointerPhase::Ended:
    case PointerPhase::Canceled:
        // Movement that arrives together with the release still reaches the drag handler before
        // the drag ends.
        if (!created && d.IsPointerMoving()) Drag(d);
        Release(d, in.phase == PointerPhase::Canceled);
        EnterExit(d, nullptr);
        Forget(in.pointerId);
        break;
    }
}

void EventSystem::Press(PointerEventData& d) {
    GameObject* hit = d.pointerCurrentRaycast.gameObject;
    d.eligibleForClick = true;
    d.dragging = false;
    d.useDragThreshold = true;
    GameObject* pressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // With no down handler, the nearest click handler becomes the pressed object, so Release can
    // still match it.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    float now = Time::UnscaledTime();
    if (pressed && pressed == d.LastPress() && now - d.clickTime < kMultiClickTime) ++d.clickCount;
    else d.clickCount = 1;
    d.clickTime = now;
    d.PointerPress(pressed);
    d.RawPointerPress(hit);
    d.LastPress(pressed);
    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    d.PointerDrag(drag);
    if (drag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Drag(PointerEventData& d) {
    GameObject* drag = d.PointerDrag();
    if (!drag) return;
    if (!d.dragging) {
        float t = static_cast<float>(_dragThreshold);
        // Squared lengths avoid a square root: with a threshold of 10, a move of (6, 8) gives 100
        // >= 100 and starts the drag.
        bool start = !d.useDragThreshold || (d.position - d.pressPosition).SqrMagnitude() >= t * t;
        if (!start) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
        drag = d.PointerDrag();  // a begin-drag handler may hand the drag elsewhere
        if (!drag) return;
    }
    // The press loses its click once a drag that belongs to someone else has started.
    if (GameObject* press = d.PointerPress(); press != drag) {
        // The pressed object gets its up event here, since clearing PointerPress keeps Release
        // from sending one.
        if (press) ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.PointerPress(nullptr);
        d.RawPointerPress(nullptr);
    }
    if (d.IsPointerMoving()) ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
}

// A click needs the click handler found under the release to be the object pressed. An object that
// is dragged itself stays eligible, and a click rules out a drop. Cancelling skips both, but up
// and end-drag are still sent.
void EventSystem::Release(PointerEventData& d, bool canceled) {
    GameObject* hit = d.pointerCurrentRaycast.gameObject;
    GameObject* press = d.PointerPress();
    if (press) ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* upHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    if (!canceled && press && press == upHandler && d.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    } else if (!canceled && d.dragging && d.PointerDrag()) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(d); });
    }
    d.eligibleForClick = false;
    d.PointerPress(nullptr);
    d.RawPointerPress(nullptr);
    // The dragging flag and PointerDrag are cleared after this call, so the end-drag handler still
    // sees them.
    if (d.dragging && d.PointerDrag())
        ExecuteEvents::Execute<IEndDragHandler>(d.PointerDrag(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.dragging = false;
    d.PointerDrag(nullptr);
}

// Moving from button A to button B under one panel exits A and enters B, while the panel hears
// nothing, being the shared ancestor. A null newEnter exits the whole chain up to the root.
void EventSystem::EnterExit(PointerEventData& d, GameObject* newEnter) {
    GameObject* old = d.PointerEnter();
    if (old == newEnter) return;
    // Exits from the old object up to (not including) the nearest ancestor both share.
    Transform* common = nullptr;
    if (old && newEnter)
        for (Transform* t = old->GetTransform(); t && !common; t = t->Parent())
            if (newEnter->GetTransform() == t || newEnter->GetTransform()->IsChildOf(t)) common = t;
    for (Transform* t = old ? old->GetTransform() : nullptr; t && t != common; t = t->Parent()) {
        GameObject* g = t->GetGameObject();
        ExecuteEvents::Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
        // Entries whose object has died are dropped along the way.
        std::erase_if(d.hovered, [g](const Ref<GameObject>& r) { return r.Get() == g || !r; });
    }
    d.PointerEnter(newEnter);
    for (Transform* t = newEnter ? newEnter->GetTransform() : nullptr; t && t != common; t = t->Parent()) {
        GameObject* g = t->GetGameObject();
        ExecuteEvents::Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
        d.hovered.push_back(g);
    }
}

} // namespace Orvane
