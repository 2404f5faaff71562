#pragma once
// Keeps the given panels inside the device's safe area (clear of notches and rounded corners).
#include <vector>

#include "core/CommonBehaviour.h"
#include "platform/ui/RectTransform.h"

namespace Orvane {

class SafeArea : public CommonBehaviour {
public:
    std::vector<Ref<RectTransform>> _rectTransform;

    void Start() override;
    void OnDestroy() override;
    ~SafeArea() override;
    // Sets every panel's anchors to the safe area's share of the screen.
    void SetSafeArea();

private:
    uint64_t _resizeHandler = 0;
};

} // namespace Orvane
