/*
 * Starts a scene switch as a task: the touch blocker goes up first, then SceneControllManager is
 * asked to load.
 */
#include "core/SceneLoader.h"

#include "core/GameManager.h"
#include "core/SceneControllManager.h"

namespace Orvane {

void SceneLoader::Awake() {
    InstanceSlot() = this;
    if (_rayCastImage) _rayCastImage(false);
}

void SceneLoader::SceneLoad() { StartTask(SceneLoadCheck()); }

Task SceneLoader::SceneLoadCheck() {
    _isSceneLoad = true;
    if (_rayCastImage) _rayCastImage(true);
    SceneControllManager* ctr = GameManager::SceneCtr();
    if (ctr) {
        // With a loading scene, the real target is handed over first and the loading scene is
        // opened instead; a None target loads nothing.
        if (_useLoadScene) {
            if (_loadsceneType != SceneType::None) {
                ctr->NextSceneType(_loadsceneType);
                ctr->LoadScene(_loadingSceneType, _useAsync, _loadSceneMode);
            }
        } else {
            ctr->LoadScene(_loadsceneType, _useAsync, _loadSceneMode);
        }
    }
    co_await NextFrame{};
}

} // namespace Orvane
