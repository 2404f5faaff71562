#pragma once
// Draws what the house ad network puts on screen: the full-screen interstitial with its close button
// (after a few seconds), the rewarded video with its countdown, and the banner strip at the bottom.
#include "core/CommonBehaviour.h"

namespace Orvane {

class Text;
class Image;

class HouseAdOverlay : public DontDestroyOnLoadObject<HouseAdOverlay> {
public:
    static HouseAdOverlay* Create();
    void LateUpdate() override;
    // The close button as the player sees it (for the bot and tests).
    bool CloseButtonShown() const;
    void PressCloseButton();
    GameObject* CloseButton() const { return _close.Get(); }

protected:
    bool OnCreate() override;

private:
    Ref<GameObject> _full, _banner, _close;
    Ref<Image> _fullBg, _art;
    Ref<Text> _headline, _body, _countdown, _brand;
    int _shownCreative = -1;
};

} // namespace Orvane
