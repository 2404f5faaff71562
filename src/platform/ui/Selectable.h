/*
 * Holds the inputs of a control's look, namely its own flag, the groups above and two pointer
 * flags, apart from the fade that displays it. The state is computed on request by
 * CurrentSelectionState and not stored, so code that changes an input must call RefreshState to
 * update the tint.
 */
#pragma once
// Base of the controls: the interactable flag, pointer state and the colour transition of the
// target graphic (normal / highlighted / pressed / disabled, faded over FadeDuration in unscaled time).
#include "platform/engine/Component.h"
#include "platform/ui/EventData.h"

namespace Orvane {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor = Color(0.96f, 0.96f, 0.96f, 1);
    Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1);
    Color selectedColor = Color(0.96f, 0.96f, 0.96f, 1);
    Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);
    // Scales the chosen state colour, alpha included, before it becomes the tint.
    float colorMultiplier = 1;
    // In seconds; zero or less applies the colour at once.
    float fadeDuration = 0.1f;
};

enum class Transition : int32_t { None = 0, ColorTint = 1 };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    // The control's own flag only, without the groups above.
    bool Interactable() const { return _interactable; }
    void Interactable(bool v);
    // Interactable and not switched off by a canvas group above.
    bool IsInteractable() const;

    Graphic* TargetGraphic() const { return _target.Get(); }
    void TargetGraphic(Graphic* g);
    Orvane::Transition GetTransition() const { return _transition; }
    void SetTransition(Orvane::Transition t) { _transition = t; }
    const ColorBlock& Colors() const { return _colors; }
    void Colors(const ColorBlock& c);

    SelectionState CurrentSelectionState() const;
    bool IsPressed() const { return _pointerDown && _pointerInside; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    void RefreshState(bool instant);

private:
    Ref<Graphic> _target;
    Orvane::Transition _transition = Orvane::Transition::ColorTint;
    ColorBlock _colors;
    bool _interactable = true;
    // Kept apart from _pointerInside, so sliding off a held control and back shows it as pressed
    // again.
    bool _pointerDown = false;
    bool _pointerInside = false;
    // Result of IsInteractable at the last refresh; Update compares against it to notice changes
    // in a group.
    bool _lastInteractable = true;
    Color _fadeFrom, _fadeTo;
    float _fadeTime = 0, _fadeElapsed = 0;
    bool _fading = false;
};

} // namespace Orvane
