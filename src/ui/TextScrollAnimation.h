/*
 * Declares the ticker's settings and the state it carries between frames. The label and its
 * components are cached when the label is set, while the clone's references are filled only as
 * long as the text is too wide. The remembered sizes tell Update when the wrap distance and reset
 * position must be worked out again.
 */
#pragma once
// A ticker: a label wider than its box scrolls sideways without end, a copy of it closing the gap.
#include <cstdint>

#include "core/CommonBehaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace Orvane {

class RectTransform;
class Text;

enum class DirectionType : int32_t { Left = 0, Right = 1 };

class TextScrollAnimation : public CommonBehaviour {
public:
    // Scene data.
    DirectionType direction = DirectionType::Left;
    // True from the clone's creation until DropClone.
    bool isCreateClone = false;
    // Distance from x 0 beyond which a label wraps, and also the starting offset between label and
    // clone.
    float limitPositionX = 0;
    // Box and label sizes for which the current positions were computed.
    Vector2 preMaskRectSize{};
    Vector2 preTextRectSize{};

    // -1 moving left, +1 moving right.
    float Direction() const { return direction == DirectionType::Left ? -1.0f : 1.0f; }
    GameObject* OriginObject() const { return _originObject.Get(); }
    void OriginObject(GameObject* label);
    float MoveSpeed() const { return _moveSpeed; }
    void MoveSpeed(float unitsPerSecond) { _moveSpeed = unitsPerSecond; }
    float SpacingRatio() const { return _spacingRatio; }
    void SpacingRatio(float r) { _spacingRatio = r; }
    Vector2 ResetPosition() const { return _resetPosition; }
    GameObject* CloneObject() const { return _cloneObject.Get(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ResetPositions();
    void MakeClone();
    void DropClone();
    static float LabelX(RectTransform* r);
    static void PlaceX(RectTransform* r, float x);

    Ref<GameObject> _originObject;
    float _moveSpeed = 100;
    // Gap between the two copies as a share of the box width: 0.5 of a 200 wide box leaves 100.
    float _spacingRatio = 0.5f;
    // Where the clone starts and where a wrapped label comes back in.
    Vector2 _resetPosition{};
    Ref<RectTransform> _currentRectTransform;
    Ref<Text> _originText;
    Ref<RectTransform> _originTextRectTransform;
    Ref<GameObject> _cloneObject;
    Ref<Text> _cloneText;
    Ref<RectTransform> _cloneRectTransfrom;
};

} // namespace Orvane
