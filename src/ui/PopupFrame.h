#pragma once
// What a popup keeps of its kit frame: the canvas, the dimming backdrop and the content group, and the
// shared open and close motion over them (the backdrop up to `_popUpAlphaValue`).
#include <functional>
#include <string>

#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"
#include "ui/PopupKit.h"

namespace Orvane {

class GameObject;
class Image;

class PopupFrame {
public:
    float _popUpAlphaValue;

protected:
    explicit PopupFrame(float popUpAlphaValue) : _popUpAlphaValue(popUpAlphaValue) {}
    // Builds the kit's frame under `host` and keeps its parts; the caller fills the content group.
    PopupKit::Frame BuildFrame(GameObject* host, const std::string& name, int sortingOrder);
    Tweener OpenFrame(std::function<void()> done = nullptr);
    Tweener CloseFrame(std::function<void()> done = nullptr);

    Ref<GameObject> _objMainUIGroup;
    Ref<Image> _imageMainUIBg;
    Ref<Component> _canvas;
};

} // namespace Orvane
