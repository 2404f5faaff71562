#pragma once
// Two pages side by side: drags on a scroll view slide a linked view between its horizontal
// positions 1 (the main page) and 0 (the shop page); a flick or a long enough drag switches the
// page, anything else springs back.
#include "core/CommonBehaviour.h"
#include "platform/tween/Tween.h"

namespace Orvane {

class CommonScrollRect;
class ScrollRect;
class PointerEventData;

enum class MainScrollLoc : int32_t { None = 0, Main = 1, Shop = 2, End = 3 };

class ScrollRectLinker : public CommonBehaviour {
public:
    bool clamp = true;
    MainScrollLoc _locType = MainScrollLoc::None;
    Ref<ScrollRect> _linkScrollRect;
    // The scroll view whose drags page the linked one; the one on this object when unset.
    Ref<CommonScrollRect> scrollRect;
    float _scrollingcheckTime = 0.01f;
    float _scrollingcheckDistance = 0.4f; // of the screen width
    float _limitdx = 50;
    float _limitdy = 20;
    float _limitAngle = 20;
    float _limitTimeAngle = 15;
    Ease _scrollEaseType = Ease::Linear;
    static constexpr float kPageMoveTime = 0.2f;

    void Start() override;
    void OnDestroy() override;

    void OnBeginDrag(PointerEventData& e);
    void OnDrag(PointerEventData& e);
    void OnEndDrag(PointerEventData& e);
    // Whether the page move now running (or last run) goes to the other page.
    bool IsSwitching() const { return _switching; }

private:
    // The drag's angle from the horizontal towards the other page, in whole degrees.
    float DragAngle(Vector2 d) const;
    void MoveTo(float x);
    void Unsubscribe();

    Tweener _movePos;
    Vector2 _beginPos;
    float _beginTime = 0;
    bool _switching = false;
    Ref<CommonScrollRect> _subscribed;
    uint64_t _beginId = 0, _dragId = 0, _endId = 0;
};

} // namespace Orvane
