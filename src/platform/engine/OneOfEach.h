#pragma once
// One object of each kind, made on first use and destroyed with the set, last made first. Whoever
// owns the set (the engine for the device services, the game context for the game) owns the state
// kept in it, so a new owner starts clean.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace Orvane {

class OneOfEach {
public:
    OneOfEach() = default;
    ~OneOfEach() { Clear(); }
    OneOfEach(const OneOfEach&) = delete;
    OneOfEach& operator=(const OneOfEach&) = delete;

    template <class T>
    T& Get() {
        const std::size_t id = KindId<T>();
        if (id >= _byKind.size()) _byKind.resize(id + 1, nullptr);
        if (!_byKind[id]) {
            // Made before it is filed: its constructor may ask for others.
            auto made = std::make_unique<T>();
            T* t = made.get();
            _made.push_back({id, Ptr(made.release(), [](void* p) { delete static_cast<T*>(p); })});
            _byKind[id] = t;
        }
        return *static_cast<T*>(_byKind[id]);
    }
    // The T made so far, or null: for whoever goes after the set may have.
    template <class T>
    T* Find() const {
        const std::size_t id = KindId<T>();
        return id < _byKind.size() ? static_cast<T*>(_byKind[id]) : nullptr;
    }

    // Destroys everything, last made first; each may still ask for the others while it goes.
    void Clear() {
        while (!_made.empty()) {
            Made last = std::move(_made.back());
            _made.pop_back();
            _byKind[last.id] = nullptr;
            last.object.reset();
        }
    }

private:
    using Ptr = std::unique_ptr<void, void (*)(void*)>;
    struct Made {
        std::size_t id;
        Ptr object;
    };
    static std::size_t NextKindId();
    template <class T>
    static std::size_t KindId() {
        static const std::size_t id = NextKindId();
        return id;
    }

    std::vector<Made> _made;
    std::vector<void*> _byKind;
};

} // namespace Orvane
