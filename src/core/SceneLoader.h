#pragma once
// Placed in a scene: starts the switch to the next scene and blocks touches meanwhile.
#include <functional>

#include "core/GameContext.h"
#include "core/CommonBehaviour.h"
#include "core/SceneType.h"
#include "platform/engine/Scene.h"

namespace Orvane {

class SceneLoader : public CommonBehaviour {
public:
    static SceneLoader* Instance() { return InstanceSlot().Get(); }
    bool IsSceneLoad() const { return _isSceneLoad; }
    void SceneLoad();

    // Scene data.
    SceneType _loadsceneType = SceneType::None;
    bool _useAsync = false;
    LoadSceneMode _loadSceneMode = LoadSceneMode::Single;
    bool _useLoadScene = false;
    SceneType _loadingSceneType = SceneType::Loading;
    // Shows or hides the full-screen touch blocker (the interface image), when the scene has one.
    std::function<void(bool)> _rayCastImage;

    void Awake() override;

private:
    Task SceneLoadCheck();
    bool _isSceneLoad = false;
    // The live copy, kept by the run's game context.
    static Ref<SceneLoader>& InstanceSlot() { return GameContext::Current().Own<Ref<SceneLoader>>(); }
};

} // namespace Orvane
