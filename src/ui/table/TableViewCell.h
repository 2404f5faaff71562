#pragma once
// One row or column of a table view. Positions are in the content's space (x right, y up, origin at
// the content's top-left), which holds as long as the cell is anchored to the content's leading edge
// along the scroll axis (the top for vertical lists, the left for horizontal ones).
#include "ui/table/ViewController.h"

namespace Orvane {

template <class T>
class TableViewCell : public ViewController {
public:
    virtual void Initialize() {}
    virtual void UpdateContent(const T& itemData) {}
    virtual void SelectContent(int index) {}
    virtual void RefreshContent() {}
    virtual void DisableContent() {}

    // Index in the table data; outside it while the cell is parked.
    int DataIndex() const { return _dataIndex; }
    void DataIndex(int index) { _dataIndex = index; }

    float Height() { return CachedRectTransform()->GetRect().height; }
    void Height(float v) { CachedRectTransform()->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, v); }
    float Width() { return CachedRectTransform()->GetRect().width; }
    void Width(float v) { CachedRectTransform()->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, v); }

    // (anchored x, top-edge y) and so on; setting an edge moves the cell so the edge lands on the point.
    Vector2 Top() {
        RectTransform* rt = CachedRectTransform();
        return {rt->AnchoredPosition().x, rt->AnchoredPosition().y + rt->GetRect().YMax()};
    }
    void Top(Vector2 p) {
        RectTransform* rt = CachedRectTransform();
        rt->AnchoredPosition({p.x, p.y - rt->GetRect().YMax()});
    }
    Vector2 Bottom() {
        RectTransform* rt = CachedRectTransform();
        return {rt->AnchoredPosition().x, rt->AnchoredPosition().y + rt->GetRect().y};
    }
    void Bottom(Vector2 p) {
        RectTransform* rt = CachedRectTransform();
        rt->AnchoredPosition({p.x, p.y - rt->GetRect().y});
    }
    Vector2 Left() {
        RectTransform* rt = CachedRectTransform();
        return {rt->AnchoredPosition().x + rt->GetRect().x, rt->AnchoredPosition().y};
    }
    void Left(Vector2 p) {
        RectTransform* rt = CachedRectTransform();
        rt->AnchoredPosition({p.x - rt->GetRect().x, p.y});
    }
    Vector2 Right() {
        RectTransform* rt = CachedRectTransform();
        return {rt->AnchoredPosition().x + rt->GetRect().XMax(), rt->AnchoredPosition().y};
    }
    void Right(Vector2 p) {
        RectTransform* rt = CachedRectTransform();
        rt->AnchoredPosition({p.x - rt->GetRect().XMax(), p.y});
    }

protected:
    int _dataIndex = -1;
};

} // namespace Orvane
