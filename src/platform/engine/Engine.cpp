/*
 * Runs the frame loop and owns the life and death of objects and scenes. Each Tick advances the
 * clock, then walks the subsystems, component lists and task phases in a fixed order, and leaves
 * deletions and scene switches to the end. Hooks may add or remove almost anything during a walk,
 * so entries are nulled in place and compacted later, and loops go by index. Deletion checks slot
 * and generation before touching an object, because an earlier hook may already have deleted it.
 * Scene 0 is the persistent one and outlives scene switches.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/EngineScenes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/time/Random.h"

namespace Orvane {

void ProcessSceneLoads(Engine& engine);
const SceneBuilder& SceneBuilderAt(int index);

Engine* Engine::s_instance = nullptr;

namespace {
// Counts from 1, so 0 is never the serial of an engine.
uint64_t NextSerial() {
    static uint64_t next = 0;
    return ++next;
}
} // namespace

Engine::Engine(EngineConfig config) : _serial(NextSerial()), _config(config) {
    if (s_instance) Log::Error("A second engine was created; the first one stops being current");
    s_instance = this;
    _tasks = std::make_unique<TaskScheduler>();
    _scenes = std::make_unique<SceneState>();
    // The persistent scene must stay at index 0: DontDestroyOnLoad and ActivateScene find it by
    // position.
    _scenes->loaded.push_back(std::make_unique<Scene>("DontDestroyOnLoad", -1));
    _scenes->loaded[0]->_loaded = true;
    // Objects made before any scene is loaded land in this one, as in a fresh editor scene.
    _scenes->loaded.push_back(std::make_unique<Scene>("Untitled", -1));
    _scenes->loaded[1]->_loaded = true;
    _scenes->active = _scenes->loaded[1].get();
    Random::InitState(config.seed);
}

// Goes backwards, so the persistent scene is emptied last. The Scene entries themselves stay in
// the list.
void Engine::UnloadAllScenes() {
    for (size_t i = _scenes->loaded.size(); i-- > 0;) UnloadScene(_scenes->loaded[i].get());
}

Engine::~Engine() {
    // Scenes go first (their objects' hooks still see a working engine), then the tasks.
    UnloadAllScenes();
    _scenes->loaded.clear();
    _tasks->StopEverything();
    _tasks.reset();
    _owned.Clear();
    // A later engine may have taken over as the current one; its pointer must survive this
    // destructor.
    if (s_instance == this) s_instance = nullptr;
}

Engine& Engine::Running(const char* who) {
    if (!s_instance) throw std::logic_error(std::string(who) + " needs a running engine");
    return *s_instance;
}

// Null and duplicates are ignored, including duplicates still waiting for a walk to end. The
// stable sort keeps subsystems of equal Order() in the order they were added.
void Engine::AddSubsystem(EngineSubsystem* s) {
    if (!s || FindSubsystem<EngineSubsystem>([s](EngineSubsystem* x) { return x == s; })) return;
    // A service started from inside a walk (a click that syncs, a first save) joins after it, so
    // that the walk neither skips nor repeats anyone.
    if (_subsystemWalks > 0) {
        _addedSubsystems.push_back(s);
        return;
    }
    _subsystems.push_back(s);
    std::stable_sort(_subsystems.begin(), _subsystems.end(),
                     [](EngineSubsystem* a, EngineSubsystem* b) { return a->Order() < b->Order(); });
}

void Engine::RemoveSubsystem(EngineSubsystem* s) {
    std::erase(_addedSubsystems, s);
    if (_subsystemWalks == 0) {
        std::erase(_subsystems, s);
        return;
    }
    // Erasing during a walk would shift later entries under the running index and skip one, so the
    // slot is only nulled.
    std::replace(_subsystems.begin(), _subsystems.end(), s, static_cast<EngineSubsystem*>(nullptr));
}

// Walks can nest: a subsystem that destroys an object from its hook triggers NotifyDestroyed,
// which raises the count to 2. The inner walk brings it back to 1 and returns, and only the
// outermost one cleans up.
template <class F>
void Engine::EachSubsystem(F&& f) {
    ++_subsystemWalks;
    for (size_t i = 0; i < _subsystems.size(); ++i)
        if (EngineSubsystem* s = _subsystems[i]) f(s);
    if (--_subsystemWalks > 0) return;
    // The nulls must go before AddSubsystem runs, since its sort calls Order() on every entry.
    std::erase(_subsystems, nullptr);
    std::vector<EngineSubsystem*> added;
    added.swap(_addedSubsystems);
    for (EngineSubsystem* s : added) AddSubsystem(s);
}

// Joins all three lists whatever the component overrides; WalkTick drops it from those it does not
// need. The stored positions let ForgetComponent clear its entries without a search.
void Engine::RegisterComponent(Component* c) {
    c->_tickIndex[0] = static_cast<int32_t>(_fixedList.size());
    _fixedList.push_back(c);
    c->_tickIndex[1] = static_cast<int32_t>(_updateList.size());
    _updateList.push_back(c);
    c->_tickIndex[2] = static_cast<int32_t>(_lateList.size());
    _lateList.push_back(c);
}

void Engine::QueueStart(Component* c) {
    // A non-negative index means it is already queued, so it cannot be queued twice.
    if (c->_startIndex >= 0) return;
    c->_startIndex = static_cast<int32_t>(_startQueue.size());
    _startQueue.push_back(c);
}

// Entries are nulled, not erased: a walk may be running over these lists, and erasing would make
// the positions stored in later components wrong.
void Engine::ForgetComponent(Component* c) {
    std::vector<Component*>* lists[3] = {&_fixedList, &_updateList, &_lateList};
    for (int k = 0; k < 3; ++k)
        if (c->_tickIndex[k] >= 0) {
            (*lists[k])[c->_tickIndex[k]] = nullptr;
            c->_tickIndex[k] = -1;
            _tickListsDirty = true;
        }
    if (c->_startIndex >= 0) {
        _startQueue[c->_startIndex] = nullptr;
        c->_startIndex = -1;
    }
}

void Engine::NotifyDestroyed(Object* obj) {
    EachSubsystem([obj](EngineSubsystem* s) { s->OnObjectDestroyed(obj); });
}

void Engine::RunStarts() {
    // Start calls may queue more components; those start in the same pass.
    for (size_t i = 0; i < _startQueue.size(); ++i) {
        Component* c = _startQueue[i];
        if (!c) continue;
        // The entry is released before the checks, so a component that is inactive now leaves the
        // queue and has to be queued again to start later.
        _startQueue[i] = nullptr;
        c->_startIndex = -1;
        if (c->_started || !c->IsActiveAndEnabled() || c->IsDestroyPending()) continue;
        c->_started = true;
        // Only started components join the frame lists: pooled objects that never came up cost nothing.
        RegisterComponent(c);
        // Nothing touches c after this call, as Start may delete it.
        c->Start();
    }
    _startQueue.clear();
}

void Engine::WalkTick(std::vector<Component*>& list, uint8_t bit) {
    int k = bit == Component::TickFixed ? 0 : (bit == Component::TickUpdate ? 1 : 2);
    // Components added during the walk are appended and wait for the next frame (they have not started).
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c) continue;
        // The base hook clears its bit when called, so a component without an override gets one
        // empty call and is dropped on the next walk. An override must therefore not call the base
        // version, or it loses its ticks too.
        if (!(c->_tickMask & bit)) {
            list[i] = nullptr;
            c->_tickIndex[k] = -1;
            _tickListsDirty = true;
            continue;
        }
        // Disabled or hidden components keep their place in the list and are merely skipped, so
        // they resume without registering again.
        if (!c->_started || !c->_enabled || !c->_gameObject->ActiveInHierarchy() || c->IsDestroyPending()) continue;
        switch (bit) {
        case Component::TickFixed: c->FixedUpdate(); break;
        case Component::TickUpdate: c->Update(); break;
        default: c->LateUpdate(); break;
        }
    }
}

// Closes the gaps and keeps the order: {A, null, B} becomes {A, B}, and B's stored position
// changes from 2 to 1. It must not run during a walk, whose index would then miss entries.
void Engine::CompactTickLists() {
    if (!_tickListsDirty) return;
    std::vector<Component*>* lists[3] = {&_fixedList, &_updateList, &_lateList};
    for (int k = 0; k < 3; ++k) {
        auto& l = *lists[k];
        size_t w = 0;
        for (size_t r = 0; r < l.size(); ++r)
            if (Component* c = l[r]) {
                c->_tickIndex[k] = static_cast<int32_t>(w);
                l[w++] = c;
            }
        l.resize(w);
    }
    _tickListsDirty = false;
}

void Engine::Tick(double dt) {
    _inFrame = true;
    TimeState& t = _time;
    if (dt < 0) dt = 0;
    t.frameCount++;
    t.realtime += dt;
    // Only realtime takes the full frame time. With a maximum of 0.1, a time scale of 2 and dt
    // 0.5, realtime grows by 0.5, unscaledTime by 0.1 and time by 0.2.
    float clamped = static_cast<float>(std::min<double>(dt, t.maximumDeltaTime));
    t.unscaledDeltaTime = clamped;
    t.deltaTime = clamped * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += clamped;

    EachSubsystem([](EngineSubsystem* s) { s->OnInput(); });
    RunStarts();

    // Fixed steps catch up with scaled time, at most as many as the frame clamp allows.
    t.fixedAccumulator += t.deltaTime;
    // Rounds to the nearest count, at least one: a maximum of 0.1 with steps of 0.02 gives 5.
    int maxSteps = std::max(1, static_cast<int>(t.maximumDeltaTime / t.fixedDeltaTime + 0.5f));
    int steps = 0;
    // The small tolerance keeps a rounding error from pushing a step that is due into the next
    // frame.
    while (t.fixedAccumulator + 1e-9 >= t.fixedDeltaTime && steps < maxSteps) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        WalkTick(_fixedList, Component::TickFixed);
        EachSubsystem([](EngineSubsystem* s) { s->OnFixedStep(); });
        _tasks->BeginFixedStep();
        _tasks->RunPhase(TaskScheduler::Phase::FixedUpdate);
        t.inFixedStep = false;
        ++steps;
    }
    // With a high time scale the cap can leave a backlog of more than one step. It is dropped
    // instead of being carried into later frames, so fixedTime then falls behind time.
    if (steps == maxSteps && t.fixedAccumulator > t.fixedDeltaTime) t.fixedAccumulator = 0;

    WalkTick(_updateList, Component::TickUpdate);
    _tasks->RunPhase(TaskScheduler::Phase::Update);
    EachSubsystem([](EngineSubsystem* s) { s->OnAfterUpdate(); });
    WalkTick(_lateList, Component::TickLate);
    EachSubsystem([](EngineSubsystem* s) { s->OnRender(); });
    _tasks->RunPhase(TaskScheduler::Phase::EndOfFrame);
    EachSubsystem([](EngineSubsystem* s) { s->OnEndOfFrame(); });
    // Deletions come after rendering and the last task phase; compaction follows them to remove
    // the gaps they leave.
    ProcessDestroys();
    CompactTickLists();
    ProcessSceneLoads(*this);
    _inFrame = false;
}

// Without a delay the object is marked at once and a repeated call does nothing. With a delay it
// stays unmarked and fully usable until it is due.
void Engine::Destroy(Object* obj, float delay) {
    if (!obj) return;
    if (delay <= 0) {
        if (obj->_destroyPending) return;
        obj->_destroyPending = true;
        if (auto* go = dynamic_cast<GameObject*>(obj)) {
            // Children read as pending too, so Find and GetComponent skip them this frame.
            std::vector<GameObject*> stack{go};
            while (!stack.empty()) {
                GameObject* g = stack.back();
                stack.pop_back();
                g->_destroyPending = true;
                for (auto& c : g->_components) c->_destroyPending = true;
                for (int i = 0; i < g->GetTransform()->ChildCount(); ++i)
                    stack.push_back(g->GetTransform()->GetChild(i)->GetGameObject());
            }
        }
    }
    // Slot and generation are stored because the pointer may be stale by then. The due time is in
    // scaled game time: a delay of 2 asked for at time 5 falls due at 7, and a time scale of 0
    // holds it back.
    _destroyQueue.push_back({obj, obj->Slot(), obj->Generation(), _time.time + std::max(0.0f, delay)});
}

// Hooks and deletion run before this returns, so the caller must not use the pointer afterwards.
void Engine::DestroyImmediate(Object* obj) {
    if (!obj) return;
    obj->_destroyPending = true;
    DestroyNow(obj);
}

namespace {
void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    Transform* t = go->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) CollectSubtree(t->GetChild(i)->GetGameObject(), out);
}
} // namespace

// Works in two passes over the subtree, parents first: every component is deactivated and its
// tasks stopped before the first OnDestroy runs. References replace raw pointers because any of
// these hooks may delete other members of the tree.
void Engine::DestroyNow(Object* obj) {
    if (!Object::IsAlive(obj->Slot(), obj->Generation())) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        std::vector<GameObject*> tree;
        CollectSubtree(go, tree);
        std::vector<Ref<GameObject>> refs(tree.begin(), tree.end());
        for (auto& r : refs) {
            GameObject* g = r.Get();
            if (!g) continue;
            g->_destroyPending = true;
            // Starts at 1 to leave out the transform, which is announced separately below. The
            // size is read again each time, as hooks may add components.
            for (size_t i = 1; i < g->_components.size(); ++i) {
                Component* c = g->_components[i].get();
                c->_destroyPending = true;
                if (g->ActiveInHierarchy()) g->DeactivateComponent(c);
                _tasks->StopForDestroy(c);
            }
        }
        for (auto& r : refs) {
            GameObject* g = r.Get();
            if (!g) continue;
            for (size_t i = 1; i < g->_components.size(); ++i) {
                Component* c = g->_components[i].get();
                if (c->_awoken) c->OnDestroy();
                _tasks->StopForDestroy(c);  // OnDestroy may have started some
                NotifyDestroyed(c);
            }
            NotifyDestroyed(g->GetTransform());
            NotifyDestroyed(g);
        }
        // An OnDestroy hook may have deleted the object itself, and then go is no longer valid.
        if (!Object::IsAlive(obj->Slot(), obj->Generation())) return;
        std::unique_ptr<GameObject> owned = go->GetTransform()->DetachFromOwner();
        owned.reset();
        return;
    }
    if (auto* c = dynamic_cast<Component*>(obj)) {
        GameObject* g = c->GetGameObject();
        if (!g || c == g->GetTransform()) {
            Log::Error("A transform cannot be destroyed on its own; destroy its object");
            return;
        }
        c->_destroyPending = true;
        if (g->ActiveInHierarchy()) g->DeactivateComponent(c);
        if (c->_awoken) c->OnDestroy();
        _tasks->StopForDestroy(c);
        NotifyDestroyed(c);
        auto& comps = g->_components;
        for (auto it = comps.begin(); it != comps.end(); ++it)
            if (it->get() == c) {
                // Taken out of the list before it is deleted, so that its destructor runs when the
                // object no longer lists it.
                std::unique_ptr<Component> owned = std::move(*it);
                comps.erase(it);
                ++g->_componentsVersion;
                owned.reset();
                break;
            }
    }
}

// The queue is split before anything is deleted, so a Destroy call from a hook lands in the new
// queue and waits for the next pass.
void Engine::ProcessDestroys() {
    if (_destroyQueue.empty()) return;
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (auto& p : _destroyQueue) (p.at <= _time.time + 1e-9 ? due : later).push_back(p);
    _destroyQueue = std::move(later);
    for (auto& p : due)
        if (Object::IsAlive(p.slot, p.generation)) {
            p.obj->_destroyPending = true;
            DestroyNow(p.obj);
        }
}

void Engine::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    Transform* t = go->GetTransform();
    if (t->Parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects: " + go->Name());
        return;
    }
    Scene* target = _scenes->loaded[0].get();
    if (go->_scene == target) return;
    // Ownership passes from the old scene through self to the persistent scene's roots.
    std::unique_ptr<GameObject> self = t->DetachFromOwner();
    go->SetSceneRecursive(target);
    target->_roots.push_back(std::move(self));
}

void Engine::UnloadScene(Scene* scene) {
    // Destroying a root changes the scene's list, and a hook may delete other roots, so the walk
    // uses references.
    std::vector<Ref<GameObject>> roots;
    for (auto& r : scene->_roots) roots.emplace_back(r.get());
    for (auto& r : roots)
        if (GameObject* g = r.Get()) DestroyNow(g);
    // Hooks may have created objects in the dying scene; they go too.
    while (!scene->_roots.empty()) DestroyNow(scene->_roots.back().get());
    scene->_loaded = false;
}

void Engine::FreeScene(Scene* scene) {
    auto& v = _scenes->loaded;
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it->get() == scene) {
            // Picks the next active scene before the erase. With {persistent, A, B}, freeing an
            // active A selects B and freeing an active B selects A; with only the persistent scene
            // left, there is none.
            if (_scenes->active == scene) _scenes->active = v.size() > 2 ? (it == v.begin() + 1 ? v[2].get() : v[1].get()) : nullptr;
            v.erase(it);
            break;
        }
}

Scene* Engine::ActivateScene(const std::string& name, LoadSceneMode mode) {
    SceneState& st = *_scenes;
    Scene* old = st.active;
    if (mode == LoadSceneMode::Single) {
        // Pops from the back until only the persistent scene remains. Listeners get the scene
        // emptied but still allocated.
        while (st.loaded.size() > 1) {
            Scene* s = st.loaded.back().get();
            UnloadScene(s);
            st.sceneUnloaded.Invoke(s);
            st.loaded.pop_back();
        }
        st.active = nullptr;
        // The former scene has been freed, so activeSceneChanged must report null instead of its
        // pointer.
        old = nullptr;
    }
    st.loaded.push_back(std::make_unique<Scene>(name, SceneManager::BuildIndexOf(name)));
    Scene* scene = st.loaded.back().get();
    scene->_loaded = true;
    Scene* builderActive = st.active;
    st.active = scene;  // objects the builder creates belong to the new scene
    int idx = SceneManager::BuildIndexOf(name);
    // A name without a build index still gives a loaded scene, just an empty one.
    if (idx >= 0) SceneBuilderAt(idx)(*scene);
    // An additive load gives the active role back, so activeSceneChanged normally stays silent.
    if (mode == LoadSceneMode::Additive && builderActive) st.active = builderActive;
    st.sceneLoaded.Invoke(scene, mode);
    if (st.active != old) st.activeSceneChanged.Invoke(old, st.active);
    return scene;
}

// Pause reaches only enabled components of active objects, whereas quit below makes no such check.
void Engine::SendApplicationPause(bool paused) {
    for (Scene* scene : SceneManager::AllScenes())
        for (GameObject* root : scene->GetRootGameObjects())
            for (auto* c : root->GetComponentsInChildren<Component>(false))
                if (c->IsActiveAndEnabled()) c->OnApplicationPause(paused);
}

void Engine::SendApplicationQuit() {
    for (Scene* scene : SceneManager::AllScenes())
        for (GameObject* root : scene->GetRootGameObjects())
            for (auto* c : root->GetComponentsInChildren<Component>(true)) c->OnApplicationQuit();
}

// Only records the request; the current frame runs to its end.
void Engine::Quit(int exitCode) {
    _quitRequested = true;
    _exitCode = exitCode;
}

// These short forms need a current engine, as they use the instance without a check.
void Destroy(Object* obj, float delay) { Engine::Instance()->Destroy(obj, delay); }
void DestroyImmediate(Object* obj) { Engine::Instance()->DestroyImmediate(obj); }
void DontDestroyOnLoad(GameObject* go) { Engine::Instance()->DontDestroyOnLoad(go); }

} // namespace Orvane
