/*
 * Translates scene types to engine names, loads scenes by type and passes the engine's events to
 * controllers by scene name. The constructor copies the declared scenes into the manager's own
 * table. A load first moves the current and previous types on and then asks the engine. The
 * loaded, unloaded and active-scene events later reach whichever controller is registered under
 * that scene's name, while a stepwise load also reports its progress to the scene being left.
 */
#include "core/SceneControllManager.h"

#include <algorithm>

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "core/SceneBase.h"
#include "platform/engine/Log.h"

namespace Orvane {

namespace {
// The scene classes of this run.
struct Declarations {
    std::vector<SceneInfoAttribute> list;
};
std::vector<SceneInfoAttribute>& Declared() { return GameContext::Current().Own<Declarations>().list; }
} // namespace

void SceneControllManager::Declare(SceneInfoAttribute info) {
    // One name per scene type: the first declaration stays. Declaring the same pair again is
    // silent, while a different name for the type is logged and dropped.
    for (auto& d : Declared())
        if (d._sceneType == info._sceneType) {
            if (std::string(d._sceneName) != info._sceneName)
                Log::Error(Log::Format("Two scene classes declare the scene type %d", static_cast<int>(info._sceneType)));
            return;
        }
    Declared().push_back(info);
}

void SceneControllManager::ClearDeclarations() { Declared().clear(); }

SceneControllManager::SceneControllManager() {
    InitializeSceneInfo();
    // These handlers capture this, so their handles are kept and the destructor takes them off the
    // engine's events.
    _subChanged = SceneManager::ActiveSceneChanged().Add([this](Scene* a, Scene* b) { SceneChanged(a, b); });
    _subLoaded = SceneManager::SceneLoaded().Add([this](Scene* s, LoadSceneMode m) { SceneLoaded(s, m); });
    _subUnloaded = SceneManager::SceneUnloaded().Add([this](Scene* s) { SceneUnLoaded(s); });
    Scene* active = SceneManager::GetActiveScene();
    _currentSceneType = GetSceneType(active ? active->Name() : "");
    // When the game starts in the Loading scene, the previous general scene stays None.
    if (_currentSceneType != SceneType::Loading) _prevGeneralSceneType = _currentSceneType;
    _prevSceneType = _currentSceneType;
    _nextSceneType = SceneType::None;
}

SceneControllManager::~SceneControllManager() {
    // The engine may already be gone at process end.
    if (Engine::Instance()) {
        SceneManager::ActiveSceneChanged().Remove(_subChanged);
        SceneManager::SceneLoaded().Remove(_subLoaded);
        SceneManager::SceneUnloaded().Remove(_subUnloaded);
    }
}

void SceneControllManager::InitializeSceneInfo() {
    // Emptied first, so the table can be built again. Scenes declared after the manager was built
    // appear only after another call.
    _sceneInfo.clear();
    for (auto& d : Declared()) _sceneInfo.emplace_back(d._sceneType, d._sceneName);
}

SceneType SceneControllManager::GetSceneType(const std::string& name) const {
    for (auto& [t, n] : _sceneInfo)
        if (n == name) return t;
    // None stands for a name that no scene class declared.
    return SceneType::None;
}

std::string SceneControllManager::GetSceneName(SceneType type) const {
    for (auto& [t, n] : _sceneInfo)
        if (t == type) return n;
    // An empty name marks an undeclared type; both ways of loading test for it before they ask the
    // engine.
    return {};
}

void SceneControllManager::SetPrecvSceneType(SceneType t) {
    _prevSceneType = t;
    if (t != SceneType::Loading) _prevGeneralSceneType = t;
}

bool SceneControllManager::IsGeneralScene() const {
    return _currentSceneType != SceneType::None && _currentSceneType != SceneType::Loading;
}

void SceneControllManager::AddScene(SceneBase* scene) {
    if (!scene) return;
    for (auto& s : _currentSceneList)
        if (s.Get() == scene) return;
    _currentSceneList.emplace_back(scene);
}

void SceneControllManager::RemoveScene(SceneBase* scene) {
    // Also clears out references whose scene object has already gone.
    _currentSceneList.erase(std::remove_if(_currentSceneList.begin(), _currentSceneList.end(),
                                           [&](const Ref<SceneBase>& s) { return s.Get() == scene || !s; }),
                            _currentSceneList.end());
}

void SceneControllManager::AddController(const std::string& n, ISceneControllerBase* c) {
    // Each call checks for its own interface, so a controller that implements only some of the
    // four is entered only for those.
    AddLoad(n, c);
    AddDestroy(n, c);
    AddProgress(n, c);
    AddDone(n, c);
}

void SceneControllManager::RemoveController(const std::string& n, ISceneControllerBase* c) {
    RemoveLoad(n, c);
    RemoveDestroy(n, c);
    RemoveProgress(n, c);
    RemoveDone(n, c);
}

// The first registration for a name wins; removal by name removes whatever is there.
#define ET_ADD_REMOVE(Kind, Iface, map)                                                                         \
    void SceneControllManager::Add##Kind(const std::string& n, ISceneControllerBase* c) {                       \
        if (auto* i = dynamic_cast<Iface*>(c); i && !map.count(n)) map[n] = i;                                  \
    }                                                                                                           \
    void SceneControllManager::Remove##Kind(const std::string& n, ISceneControllerBase* c) {                    \
        if (dynamic_cast<Iface*>(c)) map.erase(n);                                                              \
    }
ET_ADD_REMOVE(Load, ISceneControllerLoaded, _loadList)
ET_ADD_REMOVE(Destroy, ISceneControllerDestroy, _destroyList)
ET_ADD_REMOVE(Progress, ISceneControllerProgress, _progressList)
ET_ADD_REMOVE(Done, ISceneControllerDone, _doneList)
#undef ET_ADD_REMOVE

void SceneControllManager::LoadExcute(const std::string& n) {
    // Scenes without a registered controller are passed over, as in the three methods below.
    if (auto it = _loadList.find(n); it != _loadList.end()) it->second->SceneLoaded();
}
void SceneControllManager::DestroyExcute(const std::string& n) {
    if (auto it = _destroyList.find(n); it != _destroyList.end()) it->second->SceneDestroy();
}
void SceneControllManager::ProgressExcute(const std::string& n, float p) {
    if (auto it = _progressList.find(n); it != _progressList.end()) it->second->NextSceneProgress(p);
}
void SceneControllManager::DoneExcute(const std::string& n) {
    if (auto it = _doneList.find(n); it != _doneList.end()) it->second->SceneDone();
}
bool SceneControllManager::GetLoadedDone(const std::string& n) const {
    // False for a name without a controller, so a scene counts as not loaded until its controller
    // has registered.
    auto it = _loadList.find(n);
    return it != _loadList.end() && it->second->LoadedDone();
}

void SceneControllManager::SceneLoaded(Scene* scene, LoadSceneMode) { LoadExcute(scene->Name()); }
void SceneControllManager::SceneUnLoaded(Scene* scene) { DestroyExcute(scene->Name()); }
// SceneDone follows the change of the active scene, not the end of loading, so a scene that is
// loaded without becoming active does not get it here.
void SceneControllManager::SceneChanged(Scene*, Scene* current) {
    if (current) DoneExcute(current->Name());
}

void SceneControllManager::Bookkeep(SceneType target) {
    // The order matters, as both previous values are taken from the old current type. Going from A
    // through Loading to B, the first call leaves previous A, general A and current Loading; the
    // second leaves previous Loading, general still A and current B.
    if (_currentSceneType != SceneType::Loading) _prevGeneralSceneType = _currentSceneType;
    _prevSceneType = _currentSceneType;
    _currentSceneType = target;
}

void SceneControllManager::LoadScene(SceneType sceneType, bool async, LoadSceneMode mode) {
    if (sceneType == SceneType::None) return;
    if (async) {
        // The task runs on the game manager because one started on a scene object could end with
        // that scene.
        GameManager::Instance()->StartTask(LoadSceneStepwise(sceneType, mode));  // outlives the scenes it loads
        return;
    }
    Bookkeep(sceneType);
    std::string name = GetSceneName(sceneType);
    if (name.empty() || !SceneManager::IsRegistered(name)) {
        Log::Error("Scene with an empty or unknown name cannot be loaded");
        return;
    }
    SceneManager::LoadScene(name, mode);
}

Task SceneControllManager::LoadSceneStepwise(SceneType sceneType, LoadSceneMode mode) {
    Bookkeep(sceneType);
    std::string name = GetSceneName(sceneType);
    // Without a name or an operation the task ends here and no progress is reported.
    _asyncOperation = name.empty() ? nullptr : SceneManager::LoadSceneAsync(name, mode);
    if (!_asyncOperation) co_return;
    // A later stepwise load replaces the member, so this task holds its own share of the operation
    // across its waits.
    std::shared_ptr<AsyncOperation> op = _asyncOperation;
    // Activation is held back until the loop below sees enough progress.
    op->AllowSceneActivation(false);
    for (;;) {
        float progress = op->Progress();
        // From 0.9 on the scene may activate and the reported progress jumps to 1: a reading of
        // 0.5 is passed on as 0.5, but 0.92 as 1.0.
        if (!op->IsDone() && progress >= 0.9f) {
            op->AllowSceneActivation(true);
            progress = 1.0f;
        }
        // Bookkeep made the scene being left the previous one, so its controller receives the
        // progress. Once that controller is removed, the call does nothing.
        ProgressExcute(GetSceneName(_prevSceneType), progress);
        if (op->IsDone()) {
            co_await NextFrame{};
            co_return;
        }
        // Progress is read about ten times a second, not every frame.
        co_await WaitForSeconds(0.1f);
    }
}

void SceneControllManager::LoadLoadingScene(SceneType loadingSceneType, SceneType nextSceneType, bool async,
                                            LoadSceneMode mode) {
    if (nextSceneType == SceneType::None) return;
    // Stored before the load starts, so the loading scene can read which scene follows as soon as
    // it runs.
    _nextSceneType = nextSceneType;
    LoadScene(loadingSceneType, async, mode);
}

// A type seen for the first time starts at 0 and becomes 1.
void SceneControllManager::UseScene(SceneType type) { ++_sceneUseCount[type]; }

int SceneControllManager::GetSceneUseCount(SceneType type) const {
    // Looked up with find, so that asking about an unused type adds no entry.
    auto it = _sceneUseCount.find(type);
    return it == _sceneUseCount.end() ? 0 : it->second;
}

} // namespace Orvane
