/*
 * Keeps scene builders in a process-wide list and queues loads and unloads, which take effect
 * later in ProcessSceneLoads. A request only appends an AsyncOperation to the pending list in the
 * engine's SceneState; the engine builds or frees scenes when that list is processed. Loads look
 * their name up among the registered builders, unloads among the loaded scenes. Entry 0 of the
 * loaded list holds the objects that survive loads, so lookups by name or index start at entry 1.
 */
#include "platform/engine/Scene.h"

#include <algorithm>

#include "platform/engine/EngineScenes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/time/Time.h"

namespace Orvane {

namespace {
struct Registry {
    // A position here is the build index, so entries must keep their order.
    std::vector<std::pair<std::string, SceneBuilder>> scenes;
};
Registry& Reg() {
    static Registry r;
    return r;
}
Engine::SceneState& St() { return Engine::Instance()->Scenes(); }
} // namespace

Scene::Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}
Scene::~Scene() { _roots.clear(); }

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(_roots.size());
    for (auto& r : _roots)
        if (!r->IsDestroyPending()) out.push_back(r.get());
    return out;
}

void SceneManager::Register(const std::string& name, SceneBuilder builder) {
    for (auto& [n, b] : Reg().scenes)
        if (n == name) {
            // Replacing in place keeps the scene's build index.
            b = std::move(builder);
            return;
        }
    Reg().scenes.emplace_back(name, std::move(builder));
}

bool SceneManager::IsRegistered(const std::string& name) { return BuildIndexOf(name) >= 0; }

int SceneManager::BuildIndexOf(const std::string& name) {
    for (size_t i = 0; i < Reg().scenes.size(); ++i)
        if (Reg().scenes[i].first == name) return static_cast<int>(i);
    return -1;
}

const std::string& SceneManager::NameOfBuildIndex(int index) {
    static const std::string empty;
    return index >= 0 && index < static_cast<int>(Reg().scenes.size()) ? Reg().scenes[index].first : empty;
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    auto op = LoadSceneAsync(name, mode);
    if (op) op->_startFrame = -1;  // no loading frames: switch at the end of this frame
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + name + "' is not registered");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->_scene = name;
    op->_mode = mode;
    // Queued in frame 10, the load is skipped by the pass that ends frame 10 and can first
    // activate in frame 11.
    op->_startFrame = Time::FrameCount();
    St().pending.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    if (!GetSceneByName(name)) return nullptr;
    auto op = std::make_shared<AsyncOperation>();
    op->_scene = name;
    op->_unload = true;
    op->_startFrame = -1;
    St().pending.push_back(op);
    return op;
}

Scene* SceneManager::GetActiveScene() { return St().active; }

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || !scene->IsLoaded() || scene == St().loaded[0].get()) return false;
    Scene* old = St().active;
    if (old == scene) return true;
    // Set before the event, so listeners that ask for the active scene get the new one.
    St().active = scene;
    St().activeSceneChanged.Invoke(old, scene);
    return true;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (size_t i = 1; i < St().loaded.size(); ++i)
        if (St().loaded[i]->Name() == name) return St().loaded[i].get();
    return nullptr;
}

int SceneManager::SceneCount() { return static_cast<int>(St().loaded.size()) - 1; }
Scene* SceneManager::GetSceneAt(int index) {
    // With three entries loaded, SceneCount() is 2 and indexes 0 and 1 give entries 1 and 2.
    return index >= 0 && index < SceneCount() ? St().loaded[index + 1].get() : nullptr;
}
std::vector<Scene*> SceneManager::AllScenes() {
    std::vector<Scene*> out;
    for (auto& s : St().loaded) out.push_back(s.get());
    return out;
}
Scene* SceneManager::DontDestroyOnLoadScene() { return St().loaded[0].get(); }

Event<Scene*, LoadSceneMode>& SceneManager::SceneLoaded() { return St().sceneLoaded; }
Event<Scene*>& SceneManager::SceneUnloaded() { return St().sceneUnloaded; }
Event<Scene*, Scene*>& SceneManager::ActiveSceneChanged() { return St().activeSceneChanged; }

// Called by the engine at the end of every frame.
void ProcessSceneLoads(Engine& engine) {
    Engine::SceneState& st = engine.Scenes();
    if (st.pending.empty()) return;
    // A copy, because callbacks may queue more operations while this loop runs; those wait for the
    // next call. It also keeps each operation alive after it is erased from the real list.
    auto pending = st.pending;
    for (auto& op : pending) {
        if (op->_unload) {
            // Looked up again because the scene may have gone since the request; the operation
            // completes either way.
            Scene* s = SceneManager::GetSceneByName(op->_scene);
            if (s) {
                engine.UnloadScene(s);
                // Must run before FreeScene, as listeners receive the scene pointer.
                st.sceneUnloaded.Invoke(s);
                engine.FreeScene(s);
            }
            op->_progress = 1;
            op->_done = true;
        } else {
            // One frame of "loading", then wait for activation at 0.9.
            if (op->_startFrame >= 0 && Time::FrameCount() <= op->_startFrame) continue;
            op->_progress = 0.9f;
            // Stays pending at 0.9 and is tried again next call, without holding up the operations
            // behind it.
            if (!op->_allowActivation) continue;
            engine.ActivateScene(op->_scene, op->_mode);
            op->_progress = 1;
            op->_done = true;
        }
        // Removed before Completed runs, so a callback finds the finished operation no longer
        // pending.
        std::erase(st.pending, op);
        op->Completed.Invoke(op.get());
    }
}

} // namespace Orvane

namespace Orvane {
// The index must be valid: BuildIndexOf's -1 is not checked here. Registering another scene may
// move the builders and invalidate the reference.
const SceneBuilder& SceneBuilderAt(int index) { return Reg().scenes[index].second; }
} // namespace Orvane
