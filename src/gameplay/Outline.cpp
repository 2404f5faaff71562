/*
 * Holds the highlight state and pushes it to the live target meshes on change.
 */
#include "gameplay/Outline.h"

#include "platform/render/MeshRenderer.h"

namespace Orvane {

void Outline::IsOn(bool on) {
    // Targets added later receive the state only at the next real change.
    if (_on == on) return;
    _on = on;
    Apply();
}

void Outline::ColorSlot(int slot) {
    // Clamps to 0..2, so 5 becomes 2.
    slot = slot < 0 ? 0 : (slot > 2 ? 2 : slot);
    if (_slot == slot) return;
    _slot = slot;
    Apply();
}

void Outline::Apply() {
    for (auto& r : Targets)
        if (MeshRenderer* m = r.Get()) {
            m->OutlineEnabled(_on);
            m->OutlineSlot(_slot);
        }
}

} // namespace Orvane
