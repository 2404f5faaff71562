#pragma once
// Lifts a popup's canvases above everything already shown on their sorting layer (at least the layer
// order distance higher), keeping the popup's own internal order; gives the orders back when destroyed.
#include <string>
#include <vector>

#include "core/CommonBehaviour.h"

namespace Orvane {

class Canvas;

class SortingLayerController : public CommonBehaviour {
public:
    const std::string& SortingLayerName() const { return _sortingLayerName; }
    void SortingLayerName(const std::string& n) { _sortingLayerName = n; }
    bool FixLayerAndOrder() const { return _fixLayerAndOrder; }

    // Scene data. Mesh, sprite and particle renderers of ours have no sorting orders (they are sorted
    // by depth), so only canvases take part.
    std::string _sortingLayerName = "Forward";
    bool _fixLayerAndOrder = false;
    std::vector<Ref<Canvas>> _canvas;

    void AddSortingLayerInfo(const void* obj, int sortingLayerID, int sortingOrder);
    void RemoveSortingLayerInfo(const void* obj, int sortingLayerID);

    void Start() override;
    void OnDestroy() override;
};

} // namespace Orvane
