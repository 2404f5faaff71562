/*
 * Builds the table of processors and hands each declared subscription to the processor of its
 * major group. Class declarations become result callbacks and method declarations become parameter
 * callbacks. Adding and removing walk the same declarations, so one undoes the other as long as
 * the table is not rebuilt in between.
 */
#include "core/PlayDataManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace Orvane {

PlayDataManager* PlayDataManager::Instance() {
    if (PlayDataManager* m = InstanceSlot().Get()) return m;
    GameObject* go = GameObject::Create("PlayDataManager");
    auto* m = go->AddComponent<PlayDataManager>();
    // Awake may not have run yet if the object joins the frame later; the table must exist now.
    if (!InstanceSlot().Get()) {
        // With the slot and the table both filled here, a later Awake on this component returns
        // early instead of rebuilding the table and losing its subscriptions.
        InstanceSlot() = m;
        m->InitializePlayDataList();
    }
    DontDestroyOnLoad(go);
    return m;
}

void PlayDataManager::Awake() {
    // A second component leaves the slot alone and builds no table here.
    if (InstanceSlot().Get() && InstanceSlot().Get() != this) return;
    if (InstanceSlot().Get() == this && !_playDataList.empty()) return;
    InstanceSlot() = this;
    InitializePlayDataList();
}

void PlayDataManager::OnDestroy() {
    // Only the registered copy empties the slot, so destroying a duplicate leaves the live one
    // reachable.
    if (InstanceSlot().Get() == this) InstanceSlot() = nullptr;
}

void PlayDataManager::InitializePlayDataList() {
    _playDataList.clear();
    _playDataList[PlayDataDetail::ToU16(MAJOR::COMMON)] = std::make_unique<CommonPlayDataProc>();
    _playDataList[PlayDataDetail::ToU16(MAJOR::UI)] = std::make_unique<UISelectProc>();
}

// Null for a major without a processor; adding and removing skip such declarations.
BasePlayData* PlayDataManager::GetPlayDataProc(uint16_t major) const {
    auto it = _playDataList.find(major);
    return it == _playDataList.end() ? nullptr : it->second.get();
}

void PlayDataManager::AddPlayDataCallback(IPlayDataCallbackBase* object) {
    if (!object) return;
    const PlayDataTypeInfo& info = object->PlayDataDeclarations();
    for (const PlayDataCallbackAttribute& a : info.ClassAttributes())
        if (BasePlayData* proc = GetPlayDataProc(a.Major())) proc->AddResultCallback(a.Minor(), object);
    for (const auto& method : info.Methods())
        for (const PlayDataCallbackAttribute& a : method->attributes)
            if (BasePlayData* proc = GetPlayDataProc(a.Major()))
                proc->AddParameterCallback(a.Minor(), object, method, object);
}

void PlayDataManager::RemovePlayDataCallback(IPlayDataCallbackBase* object) {
    if (!object) return;
    const PlayDataTypeInfo& info = object->PlayDataDeclarations();
    for (const PlayDataCallbackAttribute& a : info.ClassAttributes())
        if (BasePlayData* proc = GetPlayDataProc(a.Major())) proc->RemoveResultCallback(a.Minor(), object);
    for (const auto& method : info.Methods())
        for (const PlayDataCallbackAttribute& a : method->attributes)
            if (BasePlayData* proc = GetPlayDataProc(a.Major()))
                proc->RemoveParameterCallback(a.Minor(), object, method.get());
}

} // namespace Orvane
