/*
 * Cuts the skin table into pages of row indexes and shows them in a snapping list whose dots and
 * arrows follow the current page. Configure supplies the page size and the widgets, so it comes
 * before LoadData, which shows the pages 0.1 s later. From then on a finished snap move calls
 * PageMoveDone, which updates dots and arrows together.
 */
#include "popups/SkinScrollController.h"

#include "data/CharacterSkinUtility.h"

namespace Orvane {

void SkinScrollController::Configure(const SceneData& d) {
    _isVertical = false;
    _isSnap = true;  // the arrows and dots read the snap's page count and page
    _spacingWidth = 0;
    _spacingHeight = 0;
    _baseWidth = d.baseWidth;
    _scrollDotGroup = d.scrollDotGroup;
    _pageMoveButton = {Ref<GameObject>(d.pageMoveButton[0]), Ref<GameObject>(d.pageMoveButton[1])};
    // A count of zero or less would never equal a page's size in LoadData, so 16 takes its place.
    _itemCount = d.itemCount > 0 ? d.itemCount : 16;
}

void SkinScrollController::OnCreate() {
    // The snap is a member: its callbacks end with this list.
    _snap.SetEventCallback(nullptr, [this](int page) { PageMoveDone(page); }, nullptr, 7.5f);
}

void SkinScrollController::LoadData() {
    _tableData.clear();
    std::vector<int> page;
    if (const CharacterSkinTable* skins = CharacterSkinUtility::CharacterSkinInfoList()) {
        for (const CharacterSkinCSVData& row : *skins) {
            page.push_back(row.Index());
            if (static_cast<int>(page.size()) == _itemCount) {
                _tableData.push_back(std::move(page));
                page.clear();
            }
        }
    }
    // The last page may be short: 35 rows at 16 per page give 16, 16 and 3.
    if (!page.empty()) _tableData.push_back(std::move(page));
    _loadCor.Start(this, InvokeAfter(0.1f, [this] {
                       UpdateContents();
                       _snap.StopMove();
                       if (ScrollRect* sr = CachedScrollRect()) {
                           sr->StopMovement();
                           sr->HorizontalNormalizedPosition(0);
                       }
                       if (ScrollDotGroup* dots = _scrollDotGroup.Get()) dots->SetInitPage(PageCount(), CurrentPage());
                       SetArrowButton();
                   }));
}

void SkinScrollController::PageMoveDone(int page) {
    if (ScrollDotGroup* dots = _scrollDotGroup.Get()) dots->SetPage(page);
    SetArrowButton();
}

void SkinScrollController::SetArrowButton() {
    int current = CurrentPage();
    if (GameObject* prev = _pageMoveButton[0].Get()) prev->SetActive(current != 0);
    // On page 0 of 3 only next shows; on page 2 only previous does, since 2 < 2 fails.
    if (GameObject* next = _pageMoveButton[1].Get()) next->SetActive(current < PageCount() - 1);
}

void SkinScrollController::OnClickPrevScroll() { _snap.PreviousTableData(); }

void SkinScrollController::OnClickNextScroll() { _snap.NextTableData(); }

} // namespace Orvane
