#pragma once
// The skin store's pages: a horizontal, snapping table view of pages of skin indexes, with page dots
// and previous/next arrows.
#include <array>
#include <vector>

#include "popups/ScrollDotGroup.h"
#include "ui/table/TableViewController.h"

namespace Orvane {

class SkinScrollController : public TableViewController<std::vector<int>> {
public:
    struct SceneData {
        float baseWidth = 1000;
        ScrollDotGroup* scrollDotGroup = nullptr;
        std::array<GameObject*, 2> pageMoveButton{};  // [0] previous, [1] next
        int itemCount = 16;
    };
    void Configure(const SceneData& d);

    void LoadData();
    void PageMoveDone(int page);
    void SetArrowButton();
    void OnClickPrevScroll();
    void OnClickNextScroll();

    int PageCount() const { return static_cast<int>(_tableData.size()); }
    int CurrentPage() const { return _snap.CurrentTableDataIndex(); }
    // True from LoadData until the pages are on screen.
    bool IsLoading() const { return _loadCor.IsRunning(); }
    GameObject* PageMoveButton(int i) const { return _pageMoveButton[i].Get(); }

protected:
    void OnCreate() override;
    float CellWidthAtIndex(int index) override { return _baseWidth; }

private:
    float _baseWidth = 1000;
    Ref<ScrollDotGroup> _scrollDotGroup;
    std::array<Ref<GameObject>, 2> _pageMoveButton;
    int _itemCount = 16;
    TaskSlot _loadCor;
};

} // namespace Orvane
