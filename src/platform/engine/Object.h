#pragma once
// Base of everything in a scene, and the generation-checked handle that outlives it safely.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Orvane {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the life of the process; never reused.
    int64_t GetInstanceID() const { return _instanceId; }
    uint32_t Slot() const { return _slot; }
    uint32_t Generation() const { return _generation; }

    // True once the object's deletion is pending or done (reads as "null" to Ref only after deletion).
    bool IsDestroyPending() const { return _destroyPending; }

    static bool IsAlive(uint32_t slot, uint32_t generation);
    static size_t LiveObjectCount();

protected:
    bool _destroyPending = false;

private:
    friend class Engine;
    int64_t _instanceId;
    uint32_t _slot;
    uint32_t _generation;
};

// A handle that reads as null once the object it points to has been deleted.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) {
        if (U* p = o.Get()) Reset(p);
    }

    T* Get() const { return _ptr && Object::IsAlive(_slot, _generation) ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    void Reset(T* p = nullptr) {
        _ptr = p;
        if (p) {
            const Object* o = p;
            _slot = o->Slot();
            _generation = o->Generation();
        } else {
            _slot = _generation = 0;
        }
    }

private:
    T* _ptr = nullptr;
    uint32_t _slot = 0;
    uint32_t _generation = 0;
};

// A callback for someone else to keep (a tween, a service, a button) that runs only while `owner`
// exists, so it never reaches a deleted `this`:
//
//   tween.OnComplete(Bound(this, [this] { Close(); }));
//
// It keeps the owner's slot and generation rather than a Ref: with a `[this]` lambda that is 16
// bytes, small enough for std::function to hold without a heap block.
template <class F>
auto Bound(const Object* owner, F f) {
    return [slot = owner->Slot(), generation = owner->Generation(), f = std::move(f)](auto&&... args) {
        if (Object::IsAlive(slot, generation)) f(std::forward<decltype(args)>(args)...);
    };
}

// As Bound, for a callback that answers: `gone` once the owner is deleted.
template <class R, class F>
auto Bound(const Object* owner, R gone, F f) {
    return [slot = owner->Slot(), generation = owner->Generation(), gone = std::move(gone),
            f = std::move(f)](auto&&... args) -> R {
        return Object::IsAlive(slot, generation) ? f(std::forward<decltype(args)>(args)...) : gone;
    };
}

} // namespace Orvane
