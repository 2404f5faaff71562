/*
 * Glides a scroll view until it rests on an item. Positions are normalised along the scroll axis,
 * with 0 at the first item, and a step of one item is _itemInterval. Initialize has to run first,
 * since the moves are refused until it has set a usable interval; TableViewController does this in
 * UpdateContents. The end of a drag and the Next, Previous and Select calls pick _lerpTarget and
 * raise _isLerp, then Update moves the view there frame by frame and reports indices through the
 * callbacks.
 */
#include "ui/table/TableViewSnap.h"

#include <algorithm>
#include <cmath>

#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace Orvane {

namespace {
// Nearest integer, halves to the even neighbour.
int RoundEven(float v) { return static_cast<int>(std::nearbyint(v)); }
} // namespace

void TableViewSnap::Initialize(ScrollRect* scrollRect, int tableCount, float cellBaseHeightSize,
                               float cellBaseWidthSize, bool isCircular, float contentPadding) {
    _scrollRect = scrollRect;
    _screenContainer = scrollRect ? scrollRect->Content() : nullptr;
    _viewport = scrollRect ? scrollRect->Viewport() : nullptr;
    // A glide still running aims at a position worked out from the old interval, so it is dropped,
    // without its end callback.
    _isLerp = false;
    _tableCount = tableCount;
    // A view that scrolls both ways is handled as horizontal.
    _vertical = scrollRect && scrollRect->Vertical() && !scrollRect->Horizontal();
    float view = 0;
    if (RectTransform* v = _viewport.Get()) view = _vertical ? v->GetRect().height : v->GetRect().width;
    float cell = _vertical ? cellBaseHeightSize : cellBaseWidthSize;
    // Padding lengthens the content, which in the formula equals a view shorter by the same
    // amount.
    _itemInterval = GetItemInterval(view - contentPadding, tableCount, cell);
    _isCircular = isCircular;
    _isInitialize = true;
}

void TableViewSnap::SetEventCallback(std::function<void()> moveStartCallback, std::function<void(int)> moveEndCallback,
                                     std::function<void(int)> moveCurrentIndexChangeCallback, float Speed) {
    _moveStartCallback = std::move(moveStartCallback);
    _moveEndCallback = std::move(moveEndCallback);
    _moveCurrentIndexChangeCallback = std::move(moveCurrentIndexChangeCallback);
    _setSpeed = Speed;
}

// One cell divided by the length hidden outside the view. Five cells of 100 in a view of 300 hide
// 200, so a step is 100 / 200 = 0.5.
float TableViewSnap::GetItemInterval(float viewSize, int tableCount, float cellSize) {
    return cellSize / ((tableCount - 1) * cellSize - (viewSize - cellSize));
}

bool TableViewSnap::Usable() const {
    // Content that fits the view gives a negative interval, or an infinite one when it fits
    // exactly; neither can be divided into positions.
    return _isInitialize && _scrollRect && std::isfinite(_itemInterval) && _itemInterval > 0;
}

bool TableViewSnap::IsBounded() const {
    ScrollRect* s = _scrollRect.Get();
    return !s || s->GetMovementType() != MovementType::Unrestricted;
}

float TableViewSnap::CurrentScrollNormalized() const {
    ScrollRect* s = _scrollRect.Get();
    if (!s) return 0;
    // The vertical scroll position is 1 at the top, so it is flipped to count up from the first
    // item.
    return _vertical ? 1 - s->VerticalNormalizedPosition() : s->HorizontalNormalizedPosition();
}

void TableViewSnap::CurrentScrollNormalized(float v) {
    ScrollRect* s = _scrollRect.Get();
    if (!s) return;
    if (_vertical) s->VerticalNormalizedPosition(1 - v);
    else s->HorizontalNormalizedPosition(v);
}

int TableViewSnap::CurrentTableDataIndex() const {
    if (!Usable()) return 0;
    int i = RoundEven(CurrentScrollNormalized() / _itemInterval);
    // A bounded list pulled past its last item is on its last item: clamp before wrapping, or the
    // elastic overshoot would read as the first one.
    if (IsBounded() && _tableCount > 0) i = std::clamp(i, 0, _tableCount - 1);
    if (_tableCount != 0) i %= _tableCount;
    // An unbounded list can go below zero: with five items, step -1 stays -1 after the remainder
    // and becomes item 4.
    if (i < 0) i += _tableCount;
    return i;
}

float TableViewSnap::FindClosestFrom(float startNormalize) const {
    if (!Usable()) return 0;
    int i = RoundEven(startNormalize / _itemInterval);
    if (IsBounded()) {
        i = std::clamp(i, 0, std::max(0, _tableCount - 1));
        // Late items may lie beyond the scroll range: with a step of 0.5, item 3 would be at 1.5
        // and is held at 1.
        return std::clamp(_itemInterval * static_cast<float>(i), 0.0f, 1.0f);
    }
    return _itemInterval * static_cast<float>(i);
}

void TableViewSnap::SelectTableData(int tableIndex) {
    if (tableIndex < 0 || tableIndex >= _tableCount || !Usable()) return;
    _isLerp = true;
    if (IsBounded()) {
        _lerpTarget = FindClosestFrom(_itemInterval * static_cast<float>(tableIndex));
    } else {
        // Unbounded positions may be laps away from 0, so the move is relative to the current one.
        // From item 4 to item 0 it runs four steps back, not one forward.
        float offset = _itemInterval * static_cast<float>(tableIndex - CurrentTableDataIndex());
        _lerpTarget = FindClosestFrom(CurrentScrollNormalized() + offset);
    }
    if (_moveStartCallback) _moveStartCallback();
}

void TableViewSnap::NextTableData() {
    if (!Usable()) return;
    // _isCircular matters only in a bounded list, where the step past the last item becomes a
    // glide back to the first.
    if (CurrentTableDataIndex() < _tableCount - 1 || !IsBounded()) NextDataCommand();
    else if (_isCircular) SelectTableData(0);
    if (_moveStartCallback) _moveStartCallback();
}

void TableViewSnap::PreviousTableData() {
    if (!Usable()) return;
    if (CurrentTableDataIndex() > 0 || !IsBounded()) PrevDataCommand();
    else if (_isCircular) SelectTableData(_tableCount - 1);
    if (_moveStartCallback) _moveStartCallback();
}

void TableViewSnap::NextDataCommand() {
    if (!Usable()) return;
    _isLerp = true;
    float pos = CurrentScrollNormalized();
    bool atEnd = IsBounded() && CurrentTableDataIndex() == _tableCount - 1;
    // The step counts from the live position, then rounds: at 0.6 with an interval of 0.25, 0.85
    // gives item 3 at 0.75.
    _lerpTarget = FindClosestFrom(atEnd ? pos : pos + _itemInterval);
}

void TableViewSnap::PrevDataCommand() {
    if (!Usable()) return;
    _isLerp = true;
    float pos = CurrentScrollNormalized();
    bool atStart = IsBounded() && CurrentTableDataIndex() == 0;
    _lerpTarget = FindClosestFrom(atStart ? pos : pos - _itemInterval);
}

void TableViewSnap::StartGesture() {
    _isStartDrag = false;
    _startNormalized = CurrentScrollNormalized();
    _fastSwipeCounter = 0;
    _isFastSwipeTimer = true;
    if (_moveStartCallback) _moveStartCallback();
}

void TableViewSnap::OnBeginDrag(PointerEventData&) {
    StartGesture();
    // Otherwise Update would keep pulling the view towards the old target under the finger.
    _isLerp = false;
}

void TableViewSnap::OnDrag(PointerEventData&) {
    // A gesture whose begin event went elsewhere still starts here.
    if (_isStartDrag) StartGesture();
    _isLerp = false;
}

void TableViewSnap::OnEndDrag(PointerEventData&) {
    // True means that no gesture is open, so the next OnDrag without a begin event opens one. It
    // is set before the early return so that this also holds while snapping is unusable.
    _isStartDrag = true;
    if (!Usable()) return;
    float pos = CurrentScrollNormalized();
    if (_useFastSwipe) {
        _isFastSwipeTimer = false;
        float moved = pos - _startNormalized;
        // A flick must be both quick and longer than a set fraction of one item; other drags
        // settle on the nearest item.
        if (_fastSwipeCounter <= _fastSwipeTarget && std::fabs(moved) > _fastSwipeThreshold * _itemInterval) {
            // One item on from where the gesture began, however far the finger flicked.
            float from = FindClosestFrom(_startNormalized);
            _isLerp = true;
            // With an interval of 0.25, a flick from 0.5 to 0.95 ends at 0.75, where a slow drag
            // would end at 1.
            _lerpTarget = FindClosestFrom(moved > 0 ? from + _itemInterval : from - _itemInterval);
            return;
        }
    }
    _isLerp = true;
    _lerpTarget = FindClosestFrom(pos);
}

void TableViewSnap::Update() {
    if (!_isInitialize) return;
    if (_isLerp && Usable()) {
        float pos = CurrentScrollNormalized();
        // Covers a share of the remaining distance, so the glide slows as it nears. At speed 10
        // and a 0.02 s frame that is a fifth; the clamp stops a long frame from overshooting.
        pos += (_lerpTarget - pos) * std::clamp(_setSpeed * Time::DeltaTime(), 0.0f, 1.0f);
        CurrentScrollNormalized(pos);
        float d = std::fabs(pos - _lerpTarget);
        // Called through copies: a callback may set new callbacks.
        if (d < 0.5f * _itemInterval && _moveCurrentIndexChangeCallback) {
            // Runs on every gliding frame within half an item of the target, not just when the
            // index changes.
            auto changed = _moveCurrentIndexChangeCallback;
            changed(CurrentTableDataIndex());
        }
        if (d < 0.001f * _itemInterval) {
            // Cleared before the end callback, so that a glide started inside the callback is
            // kept.
            _isLerp = false;
            if (auto end = _moveEndCallback) end(CurrentTableDataIndex());
        }
    }
    if (_isFastSwipeTimer) _fastSwipeCounter += Time::UnscaledDeltaTime();
}

} // namespace Orvane
