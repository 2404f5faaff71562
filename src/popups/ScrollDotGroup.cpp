/*
 * Keeps a fixed pool of dots, shows as many as there are pages and paints each shown dot in one of
 * two looks. Configure comes first, then SetInitPage, then SetPage on a page change. No page
 * number is stored: the read-back methods judge by the dots themselves.
 */
#include "popups/ScrollDotGroup.h"

namespace Orvane {

void ScrollDotGroup::Configure(std::vector<Image*> dots, std::array<SpriteRef, 2> dotSprite, std::array<Color, 2> dotColor) {
    _dotImageList.clear();
    for (Image* d : dots) _dotImageList.emplace_back(d);
    _dotSprite = std::move(dotSprite);
    _dotColor = dotColor;
}

void ScrollDotGroup::SetInitPage(int totalPage, int currentPage) {
    for (size_t i = 0; i < _dotImageList.size(); ++i)
        if (Image* d = _dotImageList[i].Get()) d->GetGameObject()->SetActive(static_cast<int>(i) < totalPage);
    SetPage(currentPage);
}

void ScrollDotGroup::SetPage(int page) {
    for (size_t i = 0; i < _dotImageList.size(); ++i) {
        Image* d = _dotImageList[i].Get();
        // Hidden dots keep their old look. A page out of range leaves the shown dots unlit.
        if (!d || !d->GetGameObject()->ActiveSelf()) continue;
        int look = static_cast<int>(i) == page ? 1 : 0;
        d->Sprite(_dotSprite[look]);
        d->Color(_dotColor[look]);
    }
}

int ScrollDotGroup::ShownDots() const {
    int n = 0;
    for (const Ref<Image>& d : _dotImageList)
        if (d && d->GetGameObject()->ActiveSelf()) ++n;
    return n;
}

int ScrollDotGroup::LitDot() const {
    for (size_t i = 0; i < _dotImageList.size(); ++i) {
        const Image* d = _dotImageList[i].Get();
        // Sprite and colour must both match, so the two looks have to differ in at least one.
        if (d && d->GetGameObject()->ActiveSelf() && d->Sprite() == _dotSprite[1] && d->Color() == _dotColor[1])
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace Orvane
