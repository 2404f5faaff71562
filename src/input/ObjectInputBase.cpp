/*
 * Ties registration with the input manager to the component's lifecycle: _type picks Start with
 * OnDestroy, or OnEnable with OnDisable, and Custom leaves both calls to other code.
 */
#include "input/ObjectInputBase.h"

#include "input/ObjectInputManager.h"

namespace Orvane {

void ObjectInputBase::AddInputInterface() {
    if (ObjectInputManager* m = ObjectInputManager::Instance()) m->AddInputObject(InputObject(), this);
}

// Entries are keyed by InputObject(), so an override must return the same object here as when
// adding.
void ObjectInputBase::RemoveInputInterface() {
    if (ObjectInputManager* m = ObjectInputManager::Instance()) m->RemoveInputObject(InputObject(), this);
}

// "On creation" is Start: the derived parts and the manager exist by then.
void ObjectInputBase::Start() {
    _started = true;
    if (_type == AddRemoveType::Create_Destroy) AddInputInterface();
}

void ObjectInputBase::OnDestroy() {
    if (_type == AddRemoveType::Create_Destroy) RemoveInputInterface();
}

void ObjectInputBase::OnEnable() {
    if (_type == AddRemoveType::Enable_Disable) AddInputInterface();
}

void ObjectInputBase::OnDisable() {
    if (_type == AddRemoveType::Enable_Disable) RemoveInputInterface();
}

} // namespace Orvane
