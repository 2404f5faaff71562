/*
 * Measures the text once per call and resizes the line to match, so later text changes need
 * another call.
 */
#include "ui/controls/UnderLineText.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Orvane {

void UnderLineText::SetLine() {
    Text* text = _text.Get();
    RectTransform* rt = _rt.Get();
    // With either reference unset, the line keeps its current size.
    if (!text || !rt) return;
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, text->PreferredWidth() + _widthOffset);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, _heightOffset);
}

} // namespace Orvane
