/*
 * Gives each Object an instance id and a slot with a generation for its lifetime, so a handle can
 * test whether its target still exists without touching the pointer.
 */
#include "platform/engine/Object.h"

#include "platform/engine/SlotMap.h"

namespace Orvane {

namespace {
SlotMap<Object*>& Slots() {
    static SlotMap<Object*> map;
    return map;
}
int64_t g_nextInstanceId = 1;
} // namespace

Object::Object() : _instanceId(g_nextInstanceId++) {
    SlotKey k = Slots().Acquire();
    Slots()[k.slot] = this;
    _slot = k.slot;
    _generation = k.generation;
}

Object::~Object() {
    // Release leaves the value in place, so the pointer is cleared first.
    Slots()[_slot] = nullptr;
    Slots().Release(_slot);  // every Ref holding this generation now reads null
}

bool Object::IsAlive(uint32_t slot, uint32_t generation) { return Slots().Alive({slot, generation}); }

size_t Object::LiveObjectCount() { return Slots().LiveCount(); }

} // namespace Orvane
