#pragma once
// The scene controllers' services: the quit question in the message box, the loading block, and the
// clean-up when a scene goes (its message boxes, the save-failure notice's, the toast, the looping effect).
#include "core/ISceneServices.h"

namespace Orvane {

class SceneSupport : public ISceneServices {
public:
    void AskQuit(const std::string& text, std::function<void()> onConfirm) override;
    bool LoadingBlockShown() override;
    void SceneGone() override;
};

} // namespace Orvane
