/*
 * Drives the ticker from Update, which compares the box and label widths each frame. While the
 * label fits, it is held at x 0 and a leftover clone is dropped. Once it is too wide, a clone is
 * built, and both move by the same step and wrap around. A change in either size copies the text
 * to the clone again and restarts both from their first positions, because the wrap distance
 * depends on those sizes.
 */
#include "ui/TextScrollAnimation.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Orvane {

void TextScrollAnimation::OriginObject(GameObject* label) {
    _originObject = label;
    // The components are cached here, so Update needs no lookup; a null label clears both of them.
    _originText = label ? label->GetComponent<Text>() : nullptr;
    _originTextRectTransform = label ? label->GetComponent<RectTransform>() : nullptr;
}

void TextScrollAnimation::Awake() {
    _currentRectTransform = GetComponent<RectTransform>();
    // Covers a label object that was set without its Text being looked up yet.
    if (_originObject && !_originText) OriginObject(_originObject.Get());
}

float TextScrollAnimation::LabelX(RectTransform* r) { return r->AnchoredPosition().x; }

void TextScrollAnimation::PlaceX(RectTransform* r, float x) { r->AnchoredPosition({x, r->AnchoredPosition().y}); }

void TextScrollAnimation::MakeClone() {
    RectTransform* src = _originTextRectTransform.Get();
    Text* srcText = _originText.Get();
    // A copy of the label next to it under the box, placed, turned and sized like the label.
    GameObject* go = GameObject::Create(_originObject->Name() + "(Clone)", GetTransform());
    go->Layer(_originObject->Layer());
    Transform* t = go->GetTransform();
    Transform* st = src->GetTransform();
    auto* r = go->AddComponent<RectTransform>();
    r->Set(src->AnchorMin(), src->AnchorMax(), src->Pivot(), src->AnchoredPosition(), src->SizeDelta());
    t->LocalPosition(st->LocalPosition());
    t->LocalRotation(st->LocalRotation());
    t->LocalScale(st->LocalScale());
    auto* text = go->AddComponent<Text>();
    text->Font(srcText->Font());
    text->FontSize(srcText->FontSize());
    text->Alignment(srcText->Alignment());
    text->LineSpacing(srcText->LineSpacing());
    text->HorizontalOverflow(srcText->HorizontalOverflow());
    text->VerticalOverflow(srcText->VerticalOverflow());
    text->Language(srcText->Language());
    text->Color(srcText->Color());
    text->RaycastTarget(srcText->RaycastTarget());
    text->SetText(srcText->GetText());
    _cloneObject = go;
    _cloneText = text;
    _cloneRectTransfrom = r;
    // Set together with the clone references, and cleared with them in DropClone.
    isCreateClone = true;
}

void TextScrollAnimation::DropClone() {
    if (GameObject* c = _cloneObject.Get()) Destroy(c);
    // With the references cleared, the next Update that finds the label too wide builds a new
    // clone.
    _cloneObject = nullptr;
    _cloneText = nullptr;
    _cloneRectTransfrom = nullptr;
    isCreateClone = false;
}

void TextScrollAnimation::ResetPositions() {
    RectTransform* box = _currentRectTransform.Get();
    RectTransform* label = _originTextRectTransform.Get();
    // The wrap distance is the gap plus the label's scaled width: box 200, ratio 0.5 and label 300
    // at scale 1 give 100 + 300 = 400.
    limitPositionX = box->GetRect().width * _spacingRatio +
                     label->GetRect().width * label->GetTransform()->LocalScale().x;
    float y = label->AnchoredPosition().y;
    // The clone waits on the side the text comes from. With a limit of 400 and leftward motion it
    // starts at +400, and reaches 0 as the label reaches -400.
    _resetPosition = {direction == DirectionType::Right ? -limitPositionX : limitPositionX, y};
    PlaceX(label, 0);
    if (RectTransform* c = _cloneRectTransfrom.Get()) c->AnchoredPosition(_resetPosition);
}

void TextScrollAnimation::Update() {
    RectTransform* box = _currentRectTransform.Get();
    RectTransform* label = _originTextRectTransform.Get();
    if (!box || !label || !_originText) return;
    Vector2 boxSize = box->GetRect().Size();
    Vector2 labelSize = label->GetRect().Size();
    if (boxSize.x >= labelSize.x) {
        // It fits: stand still.
        PlaceX(label, 0);
        if (_cloneObject) DropClone();
        return;
    }
    if (!_cloneObject) {
        MakeClone();
        // The clone was copied at the label's own position, so without this the two would lie on
        // top of each other.
        ResetPositions();
    }
    // The stored sizes start at zero, so the first frame that scrolls normally passes through here
    // too.
    if (boxSize != preMaskRectSize || labelSize != preTextRectSize) {
        preMaskRectSize = boxSize;
        preTextRectSize = labelSize;
        if (Text* c = _cloneText.Get()) c->SetText(_originText->GetText());
        ResetPositions();
        return;
    }
    // Signed step for this frame: at speed 100 and a frame of 0.02 seconds, moving left gives -2.
    float dx = Time::DeltaTime() * _moveSpeed * Direction();
    for (RectTransform* r : {label, _cloneRectTransfrom.Get()}) {
        if (!r) continue;
        // The absolute value serves both directions. With a limit of 400, a label moving left to
        // -401 is put at +400, which is not beyond the limit, so it goes on from there.
        float x = LabelX(r) + dx;
        // Leaving on one side, it comes back on the other.
        PlaceX(r, std::fabs(x) > limitPositionX ? _resetPosition.x : x);
    }
}

void TextScrollAnimation::OnDestroy() { _cloneObject = nullptr; }

} // namespace Orvane
