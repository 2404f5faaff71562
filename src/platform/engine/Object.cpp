#include "platform/engine/Object.h"

namespace Orvane {

namespace {
struct SlotTable {
    std::vector<uint32_t> generations{0};  // slot 0 is never used
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
};
SlotTable& Slots() {
    static SlotTable t;
    return t;
}
int64_t g_nextInstanceId = 1;
} // namespace

Object::Object() : _instanceId(g_nextInstanceId++) {
    SlotTable& t = Slots();
    if (!t.freeSlots.empty()) {
        _slot = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        _slot = static_cast<uint32_t>(t.generations.size());
        t.generations.push_back(0);
    }
    _generation = ++t.generations[_slot];
    ++t.live;
}

Object::~Object() {
    SlotTable& t = Slots();
    ++t.generations[_slot];  // every Ref holding the old generation now reads null
    t.freeSlots.push_back(_slot);
    --t.live;
}

bool Object::IsAlive(uint32_t slot, uint32_t generation) {
    const SlotTable& t = Slots();
    return slot != 0 && slot < t.generations.size() && t.generations[slot] == generation;
}

size_t Object::LiveObjectCount() { return Slots().live; }

} // namespace Orvane
