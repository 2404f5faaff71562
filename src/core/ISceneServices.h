#pragma once
// What a scene controller needs from the layers above it: the quit question, whether the loading block
// holds the back key, and the clean-up when its scene goes.
#include <functional>
#include <string>

namespace Orvane {

class ISceneServices {
public:
    virtual ~ISceneServices() = default;
    // Asks with `text` (already in the player's language) whether to quit; `onConfirm` quits.
    virtual void AskQuit(const std::string& text, std::function<void()> onConfirm) = 0;
    // The full-screen loading block is up: the back key waits.
    virtual bool LoadingBlockShown() = 0;
    // The scene is going: its message boxes and toast go, the looping effect stops.
    virtual void SceneGone() = 0;
};

} // namespace Orvane
