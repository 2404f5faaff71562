#pragma once
// An underline that takes the width of its text (plus a margin) and a set height.
#include "core/CommonBehaviour.h"

namespace Orvane {

class Text;
class RectTransform;

class UnderLineText : public CommonBehaviour {
public:
    Ref<Text> _text;
    Ref<RectTransform> _rt;
    float _heightOffset = 0;
    float _widthOffset = 0;

    void Start() override { SetLine(); }
    // After the text changed.
    void UpdateLine() { SetLine(); }

private:
    void SetLine();
};

} // namespace Orvane
