#pragma once
// Multicast callback that tolerates handlers added or removed while it is being invoked.
#include <cstdint>
#include <functional>
#include <vector>

namespace Orvane {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = uint64_t;

    Id Add(Handler h) {
        Id id = ++_nextId;
        _entries.push_back({id, std::move(h)});
        return id;
    }
    Event& operator+=(Handler h) { Add(std::move(h)); return *this; }
    void Remove(Id id) {
        for (auto& e : _entries)
            if (e.id == id) {
                e.id = 0;
                _dirty = true;
            }
        if (_depth == 0) Compact();
    }
    void Clear() {
        for (auto& e : _entries) e.id = 0;
        _dirty = true;
        if (_depth == 0) Compact();
    }
    bool Empty() const {
        for (auto& e : _entries)
            if (e.id) return false;
        return true;
    }
    size_t Count() const {
        size_t n = 0;
        for (auto& e : _entries) n += e.id ? 1 : 0;
        return n;
    }
    // Handlers added during the call are not called in it; removed ones are skipped at once.
    void Invoke(Args... args) {
        ++_depth;
        size_t n = _entries.size();
        for (size_t i = 0; i < n; ++i) {
            if (_entries[i].id == 0) continue;
            Handler h = _entries[i].fn;  // copy: the vector may grow during the call
            h(args...);
        }
        if (--_depth == 0 && _dirty) Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Entry {
        Id id;
        Handler fn;
    };
    void Compact() {
        std::erase_if(_entries, [](const Entry& e) { return e.id == 0; });
        _dirty = false;
    }
    std::vector<Entry> _entries;
    Id _nextId = 0;
    int _depth = 0;
    bool _dirty = false;
};

} // namespace Orvane
