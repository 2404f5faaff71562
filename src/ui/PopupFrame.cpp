/*
 * Builds a popup's frame and runs its opening and closing tweens. BuildFrame has to come first,
 * because it stores the group and the backdrop image that both tweens work on. Both pass on the
 * same alpha value and hand `done` to the tween helper.
 */
#include "ui/PopupFrame.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "ui/TweenAnimationUtility.h"

namespace Orvane {

PopupKit::Frame PopupFrame::BuildFrame(GameObject* host, const std::string& name, int sortingOrder) {
    PopupKit::Frame f = PopupKit::Build(host, name, sortingOrder);
    _canvas = f.canvas.Get<Canvas>();
    _imageMainUIBg = f.backdrop.Get<Image>();
    _objMainUIGroup = f.group.Go();
    return f;
}

Tweener PopupFrame::OpenFrame(std::function<void()> done) {
    return TweenAnimationUtility::OpenPopUpTween(_objMainUIGroup.Get(), _imageMainUIBg.Get(),
                                                 _popUpAlphaValue, std::move(done));
}

Tweener PopupFrame::CloseFrame(std::function<void()> done) {
    return TweenAnimationUtility::ClosePopUpTween(_objMainUIGroup.Get(), _imageMainUIBg.Get(),
                                                  _popUpAlphaValue, std::move(done));
}

} // namespace Orvane
