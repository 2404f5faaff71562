#pragma once
// Generation-checked slots behind every weak handle of the engine (objects, tasks, tweens).
//
//   SlotMap<Record*> map;
//   SlotKey k = map.Acquire();   map[k.slot] = record;
//   map.Find(k)                  // null once map.Release(k.slot) ran, even after the slot is reused
//
// A slot keeps its value when released, so a pool can recycle what it holds. Freed slots are handed
// out again oldest first, and every acquisition draws a generation from one counter shared by all
// maps: a stale handle stays dead for as long as possible and never matches a map made later.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvane {

struct SlotKey {
    uint32_t slot = 0;  // 0 is never handed out: a default key is always dead
    uint32_t generation = 0;
    bool operator==(const SlotKey&) const = default;
};

namespace SlotGenerations {
inline uint32_t& Counter() {
    static uint32_t next = 0;
    return next;
}
inline uint32_t Next() {
    uint32_t& n = Counter();
    if (++n == 0) ++n;  // 0 stays the generation of "never used"
    return n;
}
} // namespace SlotGenerations

template <class T>
class SlotMap {
public:
    SlotMap() { _slots.emplace_back(); }

    // A slot freed earlier (the oldest) or a new one, with a fresh generation.
    SlotKey Acquire() {
        if (_freeCount == 0) AddSlots(1);
        uint32_t slot = _free[_freeHead];
        _freeHead = (_freeHead + 1) % _free.size();
        --_freeCount;
        Entry& e = _slots[slot];
        e.generation = SlotGenerations::Next();
        e.live = true;
        ++_live;
        return {slot, e.generation};
    }
    // Every key to `slot` reads as dead from now on; the value stays for the next user of the slot.
    void Release(uint32_t slot) {
        Entry& e = _slots[slot];
        if (!e.live) return;
        e.live = false;
        --_live;
        _free[(_freeHead + _freeCount) % _free.size()] = slot;
        ++_freeCount;
    }

    bool Alive(SlotKey k) const { return k.slot != 0 && k.slot < _slots.size() && _slots[k.slot].generation == k.generation && _slots[k.slot].live; }
    T* Find(SlotKey k) { return Alive(k) ? &_slots[k.slot].value : nullptr; }
    const T* Find(SlotKey k) const { return Alive(k) ? &_slots[k.slot].value : nullptr; }
    // Any slot made so far, live or not (1 .. SlotCount()).
    T& operator[](uint32_t slot) { return _slots[slot].value; }
    const T& operator[](uint32_t slot) const { return _slots[slot].value; }
    bool Contains(uint32_t slot) const { return slot != 0 && slot < _slots.size(); }

    size_t SlotCount() const { return _slots.size() - 1; }
    size_t LiveCount() const { return _live; }
    size_t FreeCount() const { return _freeCount; }
    // Makes free slots until `count` exist, so acquiring and releasing up to that many never allocates.
    void Reserve(size_t count) {
        if (count > SlotCount()) AddSlots(count - SlotCount());
    }

private:
    struct Entry {
        T value{};
        uint32_t generation = 0;
        bool live = false;
    };
    void AddSlots(size_t n) {
        size_t first = _slots.size();
        _slots.resize(first + n);
        // Room for every slot in the free ring at once, so releasing never allocates.
        if (_free.size() < _slots.size()) {
            std::vector<uint32_t> ring(_slots.capacity(), 0);
            for (size_t i = 0; i < _freeCount; ++i) ring[i] = _free[(_freeHead + i) % _free.size()];
            _free.swap(ring);
            _freeHead = 0;
        }
        for (size_t s = first; s < _slots.size(); ++s) {
            _free[(_freeHead + _freeCount) % _free.size()] = static_cast<uint32_t>(s);
            ++_freeCount;
        }
    }

    std::vector<Entry> _slots;  // [0] is never used
    std::vector<uint32_t> _free;  // a ring of released slots, oldest at _freeHead
    size_t _freeHead = 0;
    size_t _freeCount = 0;
    size_t _live = 0;
};

} // namespace Orvane
