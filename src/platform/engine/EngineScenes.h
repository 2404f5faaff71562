#pragma once
// The engine's scene bookkeeping (internal to the engine layer).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

namespace Orvane {

struct Engine::SceneState {
    std::vector<std::unique_ptr<Scene>> loaded;  // [0] is the scene of objects that survive loads
    Scene* active = nullptr;
    std::vector<std::shared_ptr<AsyncOperation>> pending;
    Event<Scene*, LoadSceneMode> sceneLoaded;
    Event<Scene*> sceneUnloaded;
    Event<Scene*, Scene*> activeSceneChanged;
};

} // namespace Orvane
