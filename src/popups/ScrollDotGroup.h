#pragma once
// The page dots under the skin store's pages: one dot per page, the current one lit.
#include <array>
#include <vector>

#include "core/CommonBehaviour.h"
#include "platform/ui/Image.h"

namespace Orvane {

class ScrollDotGroup : public CommonBehaviour {
public:
    // Scene data: the dots (at least one per page) and the two looks, [0] other page, [1] current.
    void Configure(std::vector<Image*> dots, std::array<SpriteRef, 2> dotSprite, std::array<Color, 2> dotColor);

    void SetInitPage(int totalPage, int currentPage);
    void SetPage(int page);

    int ShownDots() const;
    // The lit dot, or -1.
    int LitDot() const;

private:
    std::vector<Ref<Image>> _dotImageList;
    std::array<SpriteRef, 2> _dotSprite;
    std::array<Color, 2> _dotColor{Color::White(), Color::White()};
};

} // namespace Orvane
