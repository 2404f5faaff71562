#pragma once
// Draws what the house ad network puts on screen: the full-screen interstitial with its close button
// (after a few seconds), the rewarded video with its countdown, and the banner strip at the bottom.
#include <memory>

#include "core/CommonBehaviour.h"

namespace Orvane {

class Text;
class Image;
class RawImage;
class Texture;

class HouseAdOverlay : public DontDestroyOnLoadObject<HouseAdOverlay> {
public:
    static HouseAdOverlay* Create();
    void LateUpdate() override;
    // The close button as the player sees it (for the bot and tests).
    bool CloseButtonShown() const;
    void PressCloseButton();
    GameObject* CloseButton() const { return _close.Get(); }
    // The scene shown for the current ad.
    RawImage* Art() const { return _art.Get(); }

protected:
    bool OnCreate() override;

private:
    Ref<GameObject> _full, _banner, _close;
    Ref<Image> _fullBg, _titlePlate;
    Ref<RawImage> _art;
    std::shared_ptr<Texture> _artTexture, _bannerArt;
    Ref<Text> _headline, _body, _countdown, _brand;
    int _shownCreative = -1;
};

} // namespace Orvane
