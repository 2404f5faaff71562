/*
 * Builds the pool of computer runners on first need and passes takes and returns on to it. The
 * pool's take and release hooks keep the count of runners on loan.
 */
#include "gameplay/SurvivorObjectPool.h"

#include "gameplay/SurvivorObject.h"
#include "platform/engine/Templates.h"

namespace Orvane {

void SurvivorObjectPool::Start() { EnsurePool(); }

void SurvivorObjectPool::EnsurePool() {
    if (_objectPool) return;
    _objectPool = std::make_unique<Pool>();
    _objectPool->InitializeCreateCount = _defaultCreateCount;
    _objectPool->ExpandCreateCount = _expandCreateCount;
    // The hooks capture `this`, which holds because this object owns the pool.
    _objectPool->OnTake = [this](const Ref<SurvivorObject>&) { ++_takeObjCount; };
    _objectPool->OnRelease = [this](const Ref<SurvivorObject>&) { --_takeObjCount; };
    _objectPool->OnObjectDestroy = [](const Ref<SurvivorObject>& s) {
        if (SurvivorObject* o = s.Get()) Destroy(o->GetGameObject());
    };
    _objectPool->OnCreate([this]() -> Pool::Created {
        Transform* parent = _survivorParentTransform.Get();
        GameObject* go = Instantiate(_survivorObject, nullptr);
        // A template that cannot be made yields an empty Ref, so a taken runner has to be checked
        // before use.
        if (!go) return Ref<SurvivorObject>();
        if (parent) go->GetTransform()->SetParent(parent, false);
        go->SetActive(false);
        return Ref<SurvivorObject>(go->GetComponent<SurvivorObject>());
    });
}

SurvivorObjectPool::Handle SurvivorObjectPool::TakeObject() {
    EnsurePool();
    return _objectPool->Take();
}

// Before the pool exists this does nothing; only TakeObject and Start create it.
void SurvivorObjectPool::Release(Handle obj) {
    if (_objectPool) _objectPool->Release(std::move(obj));
}

void SurvivorObjectPool::Reset() {
    if (_objectPool) _objectPool->Reset();
}

const std::stack<SurvivorObjectPool::Handle>* SurvivorObjectPool::GetObjects() const {
    return _objectPool && _objectPool->Objects() ? &*_objectPool->Objects() : nullptr;
}

// Counts the runners lying idle in the pool, not those on loan. TakenCount gives the latter.
int SurvivorObjectPool::GetTakeObjcetCount() const { return _objectPool ? _objectPool->IdleCount() : 0; }

} // namespace Orvane
