/*
 * Turns the screen's safe rectangle into panel anchors, once in Start and again on each resize
 * until OnDestroy removes the handler.
 */
#include "ui/controls/SafeArea.h"

#include "core/GameContext.h"
#include "core/IScreen.h"
#include "platform/input/Screen.h"

namespace Orvane {

void SafeArea::Start() {
    SetSafeArea();
    // A desktop window can be resized or turned after the screen came up.
    if (!_resizeHandler) _resizeHandler = GameContext::Current().Screen().Resized().Add([this](int, int) { SetSafeArea(); });
}

void SafeArea::OnDestroy() {
    if (_resizeHandler) GameContext::Current().Screen().Resized().Remove(_resizeHandler);
    // Zero means no handler, so the destructor can call this a second time without effect.
    _resizeHandler = 0;
}

SafeArea::~SafeArea() {
    // The handler captures this and must not outlive the object.
    OnDestroy();
}

void SafeArea::SetSafeArea() {
    float w = static_cast<float>(GameContext::Current().Screen().Width()), h = static_cast<float>(GameContext::Current().Screen().Height());
    if (w <= 0 || h <= 0) return;
    Rect safe = GameContext::Current().Screen().SafeArea();
    // A safe area starting at x = 100 on a screen 2000 wide gives a left anchor of 0.05.
    Vector2 min{safe.x / w, safe.y / h};
    Vector2 max{(safe.x + safe.width) / w, (safe.y + safe.height) / h};
    for (auto& r : _rectTransform) {
        RectTransform* rt = r.Get();
        if (!rt) continue;
        rt->AnchorMin(min);
        rt->AnchorMax(max);
    }
}

} // namespace Orvane
