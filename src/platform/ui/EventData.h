#pragma once
// Pointer events and the handler interfaces components implement to receive them.
//
// The event system finds handlers by interface on an object's components. "Execute" calls every
// matching component on one object; "ExecuteHierarchy" walks from an object up its parents and
// stops at the first object that handles the event; "GetEventHandler" answers that object.
#include <functional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace Orvane {

class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Vector2 screenPosition;
    int depth = -1;
    bool IsValid() const { return gameObject != nullptr; }
};

class PointerEventData {
public:
    int pointerId = 0;
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 delta;          // since the previous frame
    Vector2 pressPosition;  // where the current press began
    float clickTime = 0;
    int clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;

    GameObject* PointerEnter() const { return _enter.Get(); }
    void PointerEnter(GameObject* g) { _enter = g; }
    // The object that got the press (and will get the click if released over it).
    GameObject* PointerPress() const { return _press.Get(); }
    void PointerPress(GameObject* g) { _press = g; }
    GameObject* RawPointerPress() const { return _rawPress.Get(); }
    void RawPointerPress(GameObject* g) { _rawPress = g; }
    GameObject* LastPress() const { return _lastPress.Get(); }
    void LastPress(GameObject* g) { _lastPress = g; }
    GameObject* PointerDrag() const { return _drag.Get(); }
    void PointerDrag(GameObject* g) { _drag = g; }
    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0; }
    // A handler that takes the event for itself stops it from reaching anything else.
    bool used = false;
    void Use() { used = true; }
    void Reset() { used = false; }

private:
    Ref<GameObject> _enter, _press, _rawPress, _lastPress, _drag;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& e) = 0;
};

namespace ExecuteEvents {

template <class T>
bool CanHandle(const GameObject* go) {
    if (!go || !go->ActiveInHierarchy()) return false;
    for (auto& c : go->Components())
        if (dynamic_cast<T*>(c.get()) && c->IsActiveAndEnabled() && !c->IsDestroyPending()) return true;
    return false;
}

// Calls `fn` on every enabled component of `go` that implements T. Returns whether any did.
template <class T, class F>
bool Execute(GameObject* go, F&& fn) {
    if (!go || !go->ActiveInHierarchy()) return false;
    Ref<GameObject> guard(go);
    // Index walk: a handler may add components; stop if one destroys the object.
    bool any = false;
    for (size_t i = 0; i < go->Components().size(); ++i) {
        Component* c = go->Components()[i].get();
        auto* h = dynamic_cast<T*>(c);
        if (!h || !c->IsActiveAndEnabled() || c->IsDestroyPending()) continue;
        any = true;
        fn(*h);
        if (!guard) break;
    }
    return any;
}

// The nearest object from `go` upward that handles T, or null.
template <class T>
GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = go ? go->GetTransform() : nullptr; t; t = t->Parent())
        if (CanHandle<T>(t->GetGameObject())) return t->GetGameObject();
    return nullptr;
}

template <class T, class F>
GameObject* ExecuteHierarchy(GameObject* go, F&& fn) {
    GameObject* h = GetEventHandler<T>(go);
    if (h) Execute<T>(h, std::forward<F>(fn));
    return h;
}

} // namespace ExecuteEvents

} // namespace Orvane
