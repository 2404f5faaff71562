#pragma once
// A loaded scene: the owner of its root objects.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Event.h"

namespace Orvane {

class GameObject;
class Scene;
class Engine;
void ProcessSceneLoads(Engine& engine);

enum class LoadSceneMode { Single = 0, Additive = 1 };

// A scene's builder creates its objects (the scene is active while it runs).
using SceneBuilder = std::function<void(Scene&)>;

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    const std::string& Name() const { return _name; }
    int BuildIndex() const { return _buildIndex; }
    bool IsLoaded() const { return _loaded; }
    int RootCount() const { return static_cast<int>(_roots.size()); }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend class Engine;
    std::string _name;
    int _buildIndex;
    bool _loaded = false;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

// Progress of a scene load started with LoadSceneAsync.
class AsyncOperation {
public:
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    bool AllowSceneActivation() const { return _allowActivation; }
    void AllowSceneActivation(bool allow) { _allowActivation = allow; }
    Event<AsyncOperation*> Completed;

private:
    friend class SceneManager;
    friend void ProcessSceneLoads(Engine& engine);
    std::string _scene;
    LoadSceneMode _mode = LoadSceneMode::Single;
    float _progress = 0;
    bool _done = false;
    bool _allowActivation = true;
    int64_t _startFrame = 0;
    bool _unload = false;
};

class SceneManager {
public:
    // Scenes are builders registered by name; the index is the registration order.
    static void Register(const std::string& name, SceneBuilder builder);
    static bool IsRegistered(const std::string& name);
    static int BuildIndexOf(const std::string& name);
    static const std::string& NameOfBuildIndex(int index);

    // Switches at the end of the current frame.
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads over the next frames; reports 0.9 until activation is allowed, then switches.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(const std::string& name);
    // Loaded scenes, not counting the scene of objects that survive loads.
    static int SceneCount();
    static Scene* GetSceneAt(int index);
    // Every scene including that one (it comes first).
    static std::vector<Scene*> AllScenes();
    // The scene of objects that survive scene loads.
    static Scene* DontDestroyOnLoadScene();

    static Event<Scene*, LoadSceneMode>& SceneLoaded();
    static Event<Scene*>& SceneUnloaded();
    static Event<Scene*, Scene*>& ActiveSceneChanged();
};

} // namespace Orvane
