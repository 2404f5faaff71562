#pragma once
// Asks for a star rating after a cleared game; four or five stars send the player to the store page.
#include <array>
#include <functional>
#include <string>

#include "core/GameContext.h"
#include "core/CommonBehaviour.h"
#include "core/PopUpInterfaces.h"
#include "platform/ui/Image.h"
#include "ui/PopupFrame.h"

namespace Orvane {

class RateAppPopup : public CommonBehaviour, public IPopUp, public PopupFrame {
public:
    static constexpr const char* kName = "RateAppPopup";
    static constexpr int kStars = 5;

    static RateAppPopup* Instance() { return InstanceSlot().Get(); }
    static RateAppPopup* Create(Transform* parent);
    // Has the stars painted off the frame loop, before the popup is built.
    static void PaintAhead();
    RateAppPopup() : PopupFrame(0.6f) {}

    void Open();
    void Close();
    void Init();
    void OnClickClose();
    void OnClickStar(int index);

    Component* PopUpComponent() override { return this; }
    void ClosePopUp(bool) override { Close(); }

    bool IsOpen() const { return _open; }
    bool StarFilled(int index) const;
    GameObject* StarButton(int index) const { return _starButtons[index].Get(); }
    GameObject* CloseButton() const { return _closeButton.Get(); }

    void Awake() override;

private:
    void Build();
    Task RateAfterDelay(int index);
    // Sends the rating of the star `index`: the store page for four or five, the event, the option.
    void Rate(int index);

    std::array<Ref<Image>, kStars> _starImages;
    std::array<Ref<GameObject>, kStars> _starButtons;
    std::array<SpriteRef, 2> _starSprites;
    Ref<GameObject> _closeButton;
    TaskSlot _rate;
    bool _oneTimeClick = false;
    int _ratedIndex = 0;
    bool _open = false;
    // The live copy, kept by the run's game context.
    static Ref<RateAppPopup>& InstanceSlot() { return GameContext::Current().Own<Ref<RateAppPopup>>(); }
};

} // namespace Orvane
