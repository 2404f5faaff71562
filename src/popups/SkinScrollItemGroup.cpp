/*
 * Fills a page's slots by position from a list of skin indexes and switches off the leftovers: 3
 * indexes on 16 slots leave 13 hidden.
 */
#include "popups/SkinScrollItemGroup.h"

namespace Orvane {

void SkinScrollItemGroup::Configure(std::vector<SkinScrollItem*> items) {
    _skinScrollItems.clear();
    for (SkinScrollItem* i : items) _skinScrollItems.emplace_back(i);
}

void SkinScrollItemGroup::UpdateContent(const std::vector<int>& itemData) {
    for (size_t i = 0; i < _skinScrollItems.size(); ++i) {
        SkinScrollItem* slot = _skinScrollItems[i].Get();
        if (!slot) continue;
        if (i < itemData.size()) slot->SetSkinItme(itemData[i]);
        else slot->itemEnable(false);
    }
}

} // namespace Orvane
