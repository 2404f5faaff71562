/*
 * Keeps two separate registries: a list of live scene objects, searched by class, and four maps
 * from scene name to controller, one for each kind of notice. The list holds Refs, which can be
 * tested after a scene has gone. The maps hold raw pointers, so a controller has to be removed
 * before it is destroyed. Scene types and names are matched through a table filled from the static
 * declarations.
 */
#pragma once
// Knows the game's scenes, the current and previous one, switches scenes and relays the engine's
// scene events to the controller registered under each scene name.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/SceneControllerInterfaces.h"
#include "core/SceneType.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "platform/tasks/Task.h"

namespace Orvane {

class SceneBase;

class SceneControllManager {
public:
    SceneControllManager();
    ~SceneControllManager();

    // Scene classes declare themselves here (type, engine name) before the manager is built.
    static void Declare(SceneInfoAttribute info);
    // Empties only the shared declarations; a manager already built keeps its own table.
    static void ClearDeclarations();

    void InitializeSceneInfo();
    SceneType GetSceneType(const std::string& sceneName) const;
    std::string GetSceneName(SceneType type) const;
    SceneType CurrentScene() const { return _currentSceneType; }
    SceneType PrevScene() const { return _prevSceneType; }
    // Skips the Loading scene, so it still names the scene the player came from while PrevScene()
    // gives Loading.
    SceneType PrevGeneralScene() const { return _prevGeneralSceneType; }
    SceneType NextSceneType() const { return _nextSceneType; }
    void NextSceneType(SceneType t) { _nextSceneType = t; }
    // Sets the previous scene by hand; the previous general scene follows unless the type is
    // Loading.
    void SetPrecvSceneType(SceneType t);
    bool IsGeneralScene() const;

    void AddScene(SceneBase* scene);
    void RemoveScene(SceneBase* scene);
    // Returns the first live scene of class T in the order of registration, or null if there is
    // none.
    template <class T>
    T* GetScene() const {
        for (auto& s : _currentSceneList)
            if (auto* t = dynamic_cast<T*>(s.Get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetScene(int idx) const {
        // An index outside the list throws std::out_of_range, while a scene that is gone or of
        // another class gives null.
        return dynamic_cast<T*>(_currentSceneList.at(static_cast<size_t>(idx)).Get());
    }
    // References to scenes that have gone still count until the next RemoveScene clears them.
    size_t SceneListCount() const { return _currentSceneList.size(); }

    void AddController(const std::string& sceneName, ISceneControllerBase* c);
    void RemoveController(const std::string& sceneName, ISceneControllerBase* c);
    void AddLoad(const std::string& n, ISceneControllerBase* c);
    void AddDestroy(const std::string& n, ISceneControllerBase* c);
    void AddProgress(const std::string& n, ISceneControllerBase* c);
    void AddDone(const std::string& n, ISceneControllerBase* c);
    void RemoveLoad(const std::string& n, ISceneControllerBase* c);
    void RemoveDestroy(const std::string& n, ISceneControllerBase* c);
    void RemoveProgress(const std::string& n, ISceneControllerBase* c);
    void RemoveDone(const std::string& n, ISceneControllerBase* c);
    void LoadExcute(const std::string& n);
    void DestroyExcute(const std::string& n);
    void ProgressExcute(const std::string& n, float progress);
    void DoneExcute(const std::string& n);
    bool GetLoadedDone(const std::string& sceneName) const;

    void SceneLoaded(Scene* scene, LoadSceneMode mode);
    void SceneUnLoaded(Scene* scene);
    void SceneChanged(Scene* previous, Scene* current);

    // SceneType::None is ignored. With async the call returns at once and the load goes on as a
    // task.
    void LoadScene(SceneType sceneType, bool async, LoadSceneMode mode);
    void LoadLoadingScene(SceneType loadingSceneType, SceneType nextSceneType, bool async, LoadSceneMode mode);
    void UseScene(SceneType type);
    int GetSceneUseCount(SceneType type) const;

private:
    // Call once per load, before the engine is asked; a second call would record the target itself
    // as the previous scene.
    void Bookkeep(SceneType target);
    Task LoadSceneStepwise(SceneType sceneType, LoadSceneMode mode);

    // The maps do not own their controllers. Each name has at most one entry per map, so two
    // controllers for one scene name cannot both be served.
    std::map<std::string, ISceneControllerLoaded*> _loadList;
    std::map<std::string, ISceneControllerDestroy*> _destroyList;
    std::map<std::string, ISceneControllerProgress*> _progressList;
    std::map<std::string, ISceneControllerDone*> _doneList;
    // The operation of the latest stepwise load, or null if that load could not start.
    std::shared_ptr<AsyncOperation> _asyncOperation;
    SceneType _prevGeneralSceneType = SceneType::None;
    SceneType _prevSceneType = SceneType::None;
    SceneType _currentSceneType = SceneType::None;
    std::vector<Ref<SceneBase>> _currentSceneList;
    std::vector<std::pair<SceneType, std::string>> _sceneInfo;
    std::map<SceneType, int32_t> _sceneUseCount;
    SceneType _nextSceneType = SceneType::None;
    // Handles of the three engine subscriptions, needed to remove them in the destructor.
    uint64_t _subLoaded = 0, _subUnloaded = 0, _subChanged = 0;
};

} // namespace Orvane
