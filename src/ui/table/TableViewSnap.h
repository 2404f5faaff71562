#pragma once
// Paging for a table view: after a drag the list glides to the nearest item, a quick swipe steps one
// item, and Next/Previous step by one. Positions are the scroll view's normalized position along the
// list, 0 at the first item.
#include <functional>

#include "platform/engine/Object.h"

namespace Orvane {

class ScrollRect;
class RectTransform;
class PointerEventData;

class TableViewSnap {
public:
    // `contentPadding`: the list's padding before its first and after its last cell together; padding
    // that lets the end items reach the middle of the view shortens the view they travel through.
    void Initialize(ScrollRect* scrollRect, int tableCount, float cellBaseHeightSize, float cellBaseWidthSize,
                    bool isCircular, float contentPadding = 0);
    // Any callback may be empty.
    void SetEventCallback(std::function<void()> moveStartCallback, std::function<void(int)> moveEndCallback,
                          std::function<void(int)> moveCurrentIndexChangeCallback, float Speed);

    int CurrentTableDataIndex() const;
    void SelectTableData(int tableIndex);
    void NextTableData();
    void PreviousTableData();
    void NextDataCommand();
    void PrevDataCommand();
    float FindClosestFrom(float startNormalize) const;
    // Normalized distance between neighbouring items of a list without spacing; not finite or not
    // positive when the whole list fits in the view.
    static float GetItemInterval(float viewSize, int tableCount, float cellSize);

    void OnBeginDrag(PointerEventData& e);
    void OnDrag(PointerEventData& e);
    void OnEndDrag(PointerEventData& e);
    // The per-frame step.
    void Update();
    void StopMove() { _isLerp = false; }

    bool IsMoving() const { return _isLerp; }
    bool IsInitialize() const { return _isInitialize; }
    int TableCount() const { return _tableCount; }
    bool UseFastSwipe() const { return _useFastSwipe; }
    void UseFastSwipe(bool v) { _useFastSwipe = v; }
    float FastSwipeThreshold() const { return _fastSwipeThreshold; }
    void FastSwipeThreshold(float v) { _fastSwipeThreshold = v; }
    bool IsCircularScrollItem() const { return _isCircular; }
    float CurrentScrollNormalized() const;
    void CurrentScrollNormalized(float v);
    float ItemInterval() const { return _itemInterval; }
    float LerpTarget() const { return _lerpTarget; }
    float Speed() const { return _setSpeed; }

private:
    // A list that fits in its view has no item interval; it never snaps.
    bool Usable() const;
    bool IsBounded() const;
    void StartGesture();

    Ref<RectTransform> _screenContainer, _viewport;
    Ref<ScrollRect> _scrollRect;
    bool _vertical = false;
    bool _isFastSwipeTimer = false;
    float _fastSwipeCounter = 0;
    float _fastSwipeTarget = 0.5f;
    float _setSpeed = 7.5f;
    bool _isLerp = false;
    float _lerpTarget = 0;
    float _itemInterval = 0;
    bool _isStartDrag = true;
    float _startNormalized = 0;
    std::function<void()> _moveStartCallback;
    std::function<void(int)> _moveCurrentIndexChangeCallback;
    std::function<void(int)> _moveEndCallback;
    bool _isInitialize = false;
    int _tableCount = 0;
    bool _useFastSwipe = true;
    float _fastSwipeThreshold = 0.1f;
    bool _isCircular = false;
};

} // namespace Orvane
