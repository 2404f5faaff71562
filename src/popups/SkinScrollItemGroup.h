#pragma once
// One page of the skin store: a grid of skin slots in reading order.
#include <vector>

#include "popups/SkinScrollItem.h"
#include "ui/table/TableViewCell.h"

namespace Orvane {

class SkinScrollItemGroup : public TableViewCell<std::vector<int>> {
public:
    void Configure(std::vector<SkinScrollItem*> items);
    void UpdateContent(const std::vector<int>& itemData) override;
    void RefreshContent() override {}

    const std::vector<Ref<SkinScrollItem>>& Items() const { return _skinScrollItems; }

private:
    std::vector<Ref<SkinScrollItem>> _skinScrollItems;
};

} // namespace Orvane
