#pragma once
// Base of the table view and its cells: a component that knows its own rectangle.
#include <string>

#include "core/CommonBehaviour.h"
#include "platform/ui/RectTransform.h"

namespace Orvane {

class ViewController : public CommonBehaviour {
public:
    // The object's rectangle, looked up once.
    RectTransform* CachedRectTransform() {
        if (!cachedRectTransform) cachedRectTransform = EnsureRectTransform(GetGameObject());
        return cachedRectTransform.Get();
    }
    virtual std::string Title() const { return {}; }
    virtual void Title(const std::string&) {}

private:
    Ref<RectTransform> cachedRectTransform;
};

// Space around something, in whole units.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
};

} // namespace Orvane
