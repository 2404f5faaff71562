#pragma once
#include <cstdint>

namespace Orvane {

enum class SceneType : int32_t { None = 0, Logo = 1, Title = 2, Main = 3, Loading = 4, Ingame = 5, Max = 6 };

// Binds a scene controller class to its type and engine scene name.
struct SceneInfoAttribute {
    SceneType _sceneType = SceneType::None;
    const char* _sceneName = "";
};

} // namespace Orvane
