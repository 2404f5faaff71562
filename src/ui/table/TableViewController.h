#pragma once
// A recycling list on a scroll view: only the cells that reach into the visible band exist; cells
// that scroll out at one end move to the other and are filled with the next item. Optional snapping
// (TableViewSnap) turns it into a pager or a notched picker.
//
// Set-up: the component sits on the scroll view's object (the object with the ScrollRect, whose
// content is anchored at its top for vertical lists and at its left for horizontal ones). The cell
// template is an object built by `CellFactory` under the content and hidden at start; every new cell
// is a fresh copy from the same factory, laid out like the template. A subclass fills `_tableData`,
// answers the cell size and calls UpdateContents().
#include <algorithm>
#include <functional>
#include <iterator>
#include <list>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/EventData.h"
#include "platform/ui/ScrollRect.h"
#include "ui/table/TableViewCell.h"
#include "ui/table/TableViewSnap.h"

namespace Orvane {

enum class SortingCellType : int32_t { None = 0, Start = 1, Middle = 2, End = 3 };

template <class T>
class TableViewController : public ViewController {
public:
    using Cell = TableViewCell<T>;
    // Builds one copy of the template (or of the layer container) under `parent`.
    using Factory = std::function<GameObject*(Transform* parent)>;

    ScrollRect* CachedScrollRect() {
        if (!cachedScrollRect) cachedScrollRect = GetComponent<ScrollRect>();
        return cachedScrollRect.Get();
    }
    void VisibleRectPadding(RectOffset p) { visibleRectPadding = p; }
    std::vector<T>& FoldoutUIIndexList() { return _foldoutUIIndex; }
    TableViewSnap& Snap() { return _snap; }
    const std::vector<T>& TableData() const { return _tableData; }
    Rect VisibleRect() const { return _visibleRect; }

    // The live cells in display order (the first is nearest the start).
    std::vector<Cell*> LiveCells() const {
        std::vector<Cell*> out;
        for (const Ref<Cell>& c : _cells)
            if (Cell* p = c.Get()) out.push_back(p);
        return out;
    }
    // Every cell made so far (live ones), for checking that scrolling re-uses them.
    int CreatedCellCount() const { return _createdCells; }

    // The template: an object with a TableViewCell<T> that `factory` built; a fresh copy per new cell.
    void CellTemplate(GameObject* cellBase, Factory factory) {
        _cellBase = cellBase;
        _cellFactory = std::move(factory);
    }
    void LayerTemplate(GameObject* layerBase, Factory factory) {
        _layerBase = layerBase;
        _layerFactory = std::move(factory);
    }

    // (Re)builds the visible cells from the data; live cells are re-used in place.
    void UpdateContents() {
        UpdateContentSize();
        UpdateVisibleRect();
        PurgeDeadCells();
        if (_cells.empty()) {
            float edge = _isVertical ? -static_cast<float>(_padding.top) : static_cast<float>(_padding.left);
            for (int i = 0; i < Count(); ++i) {
                float size = SizeAt(i);
                float lead = edge, trail = _isVertical ? edge - size : edge + size;
                if (InBand(lead) || InBand(trail) || Spans(lead, trail)) {
                    if (Cell* c = CreateCellForIndex(i)) PlaceLeading(c, lead);
                    break;
                }
                edge = _isVertical ? trail - _spacingHeight : trail + _spacingWidth;
            }
        } else {
            Cell* prev = nullptr;
            for (const Ref<Cell>& r : _cells) {
                Cell* c = r.Get();
                if (!prev) {
                    UpdateCellForIndex(c, c->DataIndex());
                } else {
                    UpdateCellForIndex(c, prev->DataIndex() + 1);
                    PlaceBehind(c, prev);
                }
                prev = c;
            }
        }
        FillVisibleRectWithCells();
        // The cells now match where the content is: the next move is told apart from here, not from
        // a position seen before the content had its size.
        if (ScrollRect* sr = CachedScrollRect()) prevScrollPos = sr->NormalizedPosition();
        if (_isSnap)
            _snap.Initialize(CachedScrollRect(), Count(), CellHeightAtIndex(0), CellWidthAtIndex(0), _snapOption_Circle,
                             static_cast<float>(_isVertical ? _padding.top + _padding.bottom : _padding.left + _padding.right));
    }

    virtual void InitializeList() {
        for (Cell* c : LiveCells()) c->Initialize();
    }
    virtual void RefreshContentList() {
        for (Cell* c : LiveCells()) c->RefreshContent();
    }
    virtual void RefreshContent(const T& content) {
        for (Cell* c : LiveCells())
            if (c->DataIndex() >= 0 && c->DataIndex() < Count() && _tableData[c->DataIndex()] == content) c->RefreshContent();
    }
    virtual void SelectContent(int selectIndex) {
        for (Cell* c : LiveCells()) c->SelectContent(selectIndex);
    }
    void Foldoutindex(const T& data) {
        auto it = std::find(_foldoutUIIndex.begin(), _foldoutUIIndex.end(), data);
        if (it == _foldoutUIIndex.end()) _foldoutUIIndex.push_back(data);
        else _foldoutUIIndex.erase(it);
    }

    // Scrolls so that the item `data` sits at the start, middle or end of the view.
    void SortingCell(SortingCellType sellType, const T& data) {
        auto it = std::find(_tableData.begin(), _tableData.end(), data);
        ScrollRect* sr = CachedScrollRect();
        if (it == _tableData.end() || !sr || sellType == SortingCellType::None) return;
        _snap.StopMove();
        int index = static_cast<int>(it - _tableData.begin());
        float lead = _isVertical ? static_cast<float>(_padding.top) : static_cast<float>(_padding.left);
        for (int i = 0; i < index; ++i) lead += SizeAt(i) + Spacing();
        float view = ViewSize(), size = SizeAt(index);
        float offset = lead;
        if (sellType == SortingCellType::Middle) offset = lead - (view - size) * 0.5f;
        else if (sellType == SortingCellType::End) offset = lead - (view - size);
        float hidden = ContentSize() - view;
        float n = hidden > 0 ? std::clamp(offset / hidden, 0.0f, 1.0f) : 0.0f;
        if (_isVertical) sr->VerticalNormalizedPosition(1 - n);
        else sr->HorizontalNormalizedPosition(n);
    }

    // Vertical lists: lays the live cells out again from the top padding down, in list order.
    void InitializePosition() {
        if (!_isVertical) return;
        Cell* prev = nullptr;
        for (Cell* c : LiveCells()) {
            if (!prev) c->Top({c->Top().x, -static_cast<float>(_padding.top)});
            else c->Top({c->Top().x, prev->Bottom().y - _spacingHeight});
            prev = c;
        }
    }

    void OnBeginDrag(PointerEventData& e) {
        OnScroll_BeginDrag(e);
        if (_isSnap) _snap.OnBeginDrag(e);
    }
    void OnEndDrag(PointerEventData& e) {
        OnScroll_EndDrag(e);
        if (_isSnap) _snap.OnEndDrag(e);
    }
    void OnDrag(PointerEventData& e) {
        OnScroll_Drag(e);
        if (_isSnap) _snap.OnDrag(e);
    }

    void Awake() override { OnCreate(); }
    void Start() override {
        if (GameObject* b = _cellBase.Get()) b->SetActive(false);
        if (GameObject* l = _layerBase.Get()) l->SetActive(false);
        ScrollRect* sr = CachedScrollRect();
        if (!sr) return;
        _valueChangedId = sr->OnValueChanged().Add([this](Vector2 p) { OnScrollPosChanged(p); });
        _beginId = sr->OnBeginDragEvent().Add([this](PointerEventData& e) { OnBeginDrag(e); });
        _dragId = sr->OnDragEvent().Add([this](PointerEventData& e) { OnDrag(e); });
        _endId = sr->OnEndDragEvent().Add([this](PointerEventData& e) { OnEndDrag(e); });
        prevScrollPos = sr->NormalizedPosition();
        OnStart();
    }
    void Update() override {
        if (_isSnap) _snap.Update();
        OnUpdate();
    }
    void OnDestroy() override {
        if (ScrollRect* sr = cachedScrollRect.Get()) {
            sr->OnValueChanged().Remove(_valueChangedId);
            sr->OnBeginDragEvent().Remove(_beginId);
            sr->OnDragEvent().Remove(_dragId);
            sr->OnEndDragEvent().Remove(_endId);
        }
    }

    // The scroll view moved: re-use the cells that left the band.
    void OnScrollPosChanged(Vector2 scrollPos) {
        UpdateVisibleRect();
        float now = _isVertical ? scrollPos.y : scrollPos.x;
        float before = _isVertical ? prevScrollPos.y : prevScrollPos.x;
        ReuseCells(now < before ? 1 : -1);
        prevScrollPos = scrollPos;
    }

protected:
    virtual void OnScroll_BeginDrag(PointerEventData&) {}
    virtual void OnScroll_EndDrag(PointerEventData&) {}
    virtual void OnScroll_Drag(PointerEventData&) {}
    // Creation, per-frame and start hooks of subclasses.
    virtual void OnCreate() {}
    virtual void OnUpdate() {}
    virtual void OnStart() {}
    virtual float CellHeightAtIndex(int index) { return 0; }
    virtual float CellWidthAtIndex(int index) { return 0; }

    bool _isVertical = true;
    bool _infinityScroll = false;
    bool _useLayer = false;
    Ref<GameObject> _layerBase;
    RectOffset _padding;
    float _spacingWidth = 4;
    float _spacingHeight = 4;
    Ref<GameObject> _cellBase;
    RectOffset visibleRectPadding;
    std::vector<T> _tableData;
    Rect _visibleRect;
    std::vector<T> _foldoutUIIndex;
    Ref<ScrollRect> cachedScrollRect;
    std::vector<Ref<GameObject>> _layerList;
    bool _isSnap = false;
    bool _snapOption_Circle = false;
    TableViewSnap _snap;
    std::list<Ref<Cell>> _cells;
    Vector2 prevScrollPos;

private:
    int Count() const { return static_cast<int>(_tableData.size()); }
    float SizeAt(int i) { return _isVertical ? CellHeightAtIndex(i) : CellWidthAtIndex(i); }
    float Spacing() const { return _isVertical ? _spacingHeight : _spacingWidth; }
    float ViewSize() {
        Rect r = CachedRectTransform()->GetRect();
        return _isVertical ? r.height : r.width;
    }
    float ContentSize() {
        float total = 0;
        for (int i = 0; i < Count(); ++i) total += SizeAt(i);
        if (Count() > 1) total += (Count() - 1) * Spacing();
        return total + (_isVertical ? _padding.top + _padding.bottom : _padding.left + _padding.right);
    }

    void UpdateContentSize() {
        ScrollRect* sr = CachedScrollRect();
        RectTransform* content = sr ? sr->Content() : nullptr;
        if (!content) return;
        content->SetSizeWithCurrentAnchors(_isVertical ? RectTransform::Axis::Vertical : RectTransform::Axis::Horizontal,
                                           ContentSize());
    }

    void UpdateVisibleRect() {
        ScrollRect* sr = CachedScrollRect();
        RectTransform* content = sr ? sr->Content() : nullptr;
        Vector2 ap = content ? content->AnchoredPosition() : Vector2{};
        Rect own = CachedRectTransform()->GetRect();
        const RectOffset& p = visibleRectPadding;
        _visibleRect = Rect(ap.x + p.left, p.top - ap.y, own.width + p.left + p.right, own.height + p.top + p.bottom);
    }

    // Edges on the band's border count as inside.
    bool InBand(float edge) const {
        const Rect& v = _visibleRect;
        if (_isVertical) return edge <= v.y && edge >= v.y - v.height;
        return edge >= -v.x && edge <= -v.x + v.width;
    }
    // An item bigger than the band covers it with both edges outside.
    bool Spans(float lead, float trail) const {
        const Rect& v = _visibleRect;
        if (_isVertical) return lead > v.y && trail < v.y - v.height;
        return lead < -v.x && trail > -v.x + v.width;
    }

    void PlaceLeading(Cell* c, float edge) {
        if (_isVertical) c->Top({c->Top().x, edge});
        else c->Left({edge, c->Left().y});
    }
    void PlaceBehind(Cell* c, Cell* prev) {
        if (_isVertical) c->Top({c->Top().x, prev->Bottom().y - _spacingHeight});
        else c->Left({prev->Right().x + _spacingWidth, c->Left().y});
    }
    void PlaceInFront(Cell* c, Cell* next) {
        if (_isVertical) c->Bottom({c->Bottom().x, next->Top().y + _spacingHeight});
        else c->Right({next->Left().x - _spacingWidth, c->Right().y});
    }

    void PurgeDeadCells() {
        _cells.remove_if([](const Ref<Cell>& r) { return !r; });
    }

    void FillVisibleRectWithCells() {
        if (_cells.empty()) return;
        // In front of the first cell as well: a list that has made its cells at one end and is then
        // scrolled back may hold fewer cells than the band needs on the way.
        for (int guard = 0; guard <= Count() + static_cast<int>(_cells.size()); ++guard) {
            Cell* first = _cells.front().Get();
            if (!first) break;
            int prev = first->DataIndex() - 1;
            if (_infinityScroll && prev == -1) prev = Count() - 1;
            if (prev < 0 || prev >= Count()) break;
            float trail = _isVertical ? first->Top().y + _spacingHeight : first->Left().x - _spacingWidth;
            if (_isVertical ? trail > _visibleRect.y : trail < -_visibleRect.x) break;
            Cell* c = CreateCellForIndex(prev, true);
            if (!c) break;
            PlaceInFront(c, first);
        }
        // Bounded by the data (and, wrapping, by the band), so it always ends.
        for (int guard = 0; guard <= Count() + static_cast<int>(_cells.size()); ++guard) {
            Cell* last = _cells.back().Get();
            if (!last) return;
            int next = last->DataIndex() + 1;
            if (_infinityScroll && next == Count()) next = 0;
            if (next < 0 || next >= Count()) return;
            float lead = _isVertical ? last->Bottom().y - _spacingHeight : last->Right().x + _spacingWidth;
            if (_isVertical ? lead < _visibleRect.y - _visibleRect.height : lead > -_visibleRect.x + _visibleRect.width)
                return;
            Cell* c = CreateCellForIndex(next);
            if (!c) return;
            PlaceLeading(c, lead);
        }
    }

    Cell* CreateCellForIndex(int index, bool atFront = false) {
        GameObject* base = _cellBase.Get();
        if (!base || !_cellFactory) return nullptr;
        Transform* parent = base->GetTransform()->Parent();
        GameObject* go = _cellFactory(parent);
        if (!go) return nullptr;
        go->SetActive(true);
        Cell* cell = go->GetComponent<Cell>();
        if (!cell) {
            Destroy(go);
            return nullptr;
        }
        if (go->GetTransform()->Parent() != parent) go->GetTransform()->SetParent(parent, false);
        if (RectTransform* from = base->GetComponent<RectTransform>()) {
            RectTransform* to = cell->CachedRectTransform();
            to->Set(from->AnchorMin(), from->AnchorMax(), from->Pivot(), from->AnchoredPosition(), from->SizeDelta());
        }
        Transform* t = go->GetTransform();
        t->LocalScale(base->GetTransform()->LocalScale());
        Vector3 lp = t->LocalPosition();
        t->LocalPosition({lp.x, lp.y, 0});
        ++_createdCells;
        if (_useLayer && _layerBase && _layerFactory) {
            GameObject* layer = _layerFactory(_layerBase->GetTransform()->Parent());
            if (layer) {
                layer->SetActive(true);
                float half = -0.5f * SizeAt(0);
                Vector3 p = layer->GetTransform()->LocalPosition();
                if (_isVertical) p.y = half;
                else p.x = half;
                layer->GetTransform()->LocalPosition(p);
                _layerList.push_back(layer);
            }
        }
        UpdateCellForIndex(cell, index);
        if (atFront) _cells.push_front(cell);
        else _cells.push_back(cell);
        SeatLayers();
        return cell;
    }

    void UpdateCellForIndex(Cell* cell, int index) {
        if (_infinityScroll && Count() > 0) {
            if (index == -1) index = Count() - 1;
            else if (index == Count()) index = 0;
        }
        cell->DataIndex(index);
        if (index < 0 || index >= Count()) {
            cell->DisableContent();
            cell->GetGameObject()->SetActive(false);
        } else {
            cell->GetGameObject()->SetActive(true);
            cell->UpdateContent(_tableData[index]);
            if (_isVertical) cell->Height(CellHeightAtIndex(index));
            else cell->Width(CellWidthAtIndex(index));
        }
        SeatLayers();
    }

    // With layers, the i-th live cell sits in the i-th layer container.
    void SeatLayers() {
        if (!_useLayer) return;
        size_t i = 0;
        for (const Ref<Cell>& r : _cells) {
            Cell* c = r.Get();
            if (!c || i >= _layerList.size()) break;
            GameObject* layer = _layerList[i++].Get();
            if (layer && c->GetTransform()->Parent() != layer->GetTransform()) c->GetTransform()->SetParent(layer->GetTransform(), false);
        }
    }

    void ReuseCells(int scrollDirection) {
        PurgeDeadCells();
        if (_cells.empty() || scrollDirection == 0) return;
        const Rect& v = _visibleRect;
        // Each move walks one step; a long jump walks through every item in between.
        int guard = Count() + static_cast<int>(_cells.size()) + 1;
        auto moveFrontToBack = [&] {
            Cell* first = _cells.front().Get();
            Cell* last = _cells.back().Get();
            UpdateCellForIndex(first, last->DataIndex() + 1);
            PlaceBehind(first, last);
            _cells.splice(_cells.end(), _cells, _cells.begin());
        };
        auto moveBackToFront = [&] {
            Cell* first = _cells.front().Get();
            Cell* last = _cells.back().Get();
            UpdateCellForIndex(last, first->DataIndex() - 1);
            PlaceInFront(last, first);
            _cells.splice(_cells.begin(), _cells, std::prev(_cells.end()));
        };
        if (_isVertical) {
            if (scrollDirection > 0) {
                while (guard-- > 0 && _cells.front()->Bottom().y > v.y) moveFrontToBack();
            } else {
                while (guard-- > 0 && _cells.back()->Top().y < v.y - v.height) moveBackToFront();
            }
        } else {
            if (scrollDirection < 0) {
                while (guard-- > 0 && _cells.front()->Right().x < -v.x) moveFrontToBack();
            } else {
                while (guard-- > 0 && _cells.back()->Left().x > -v.x + v.width) moveBackToFront();
            }
        }
        FillVisibleRectWithCells();
    }

    Factory _cellFactory, _layerFactory;
    int _createdCells = 0;
    uint64_t _valueChangedId = 0, _beginId = 0, _dragId = 0, _endId = 0;
};

} // namespace Orvane
