#pragma once
// The first day's lesson, over the field: the whole screen is one touch area. Holding it runs the
// character, letting go freezes it; near the owl a hint says to let go, and the release after it
// makes the owl turn round once to show what watching means. Then the normal rounds begin.
#include <memory>

#include "core/GameContext.h"
#include "core/CommonBehaviour.h"
#include "core/PopUpInterfaces.h"
#include "gameplay/TutorialScreen.h"

namespace Orvane {

class Image;
class Transform;

class TutorialPopUp : public CommonBehaviour, public IPopUp, public TutorialScreen {
public:
    static constexpr const char* kName = "TutorialPopUp";
    static constexpr float kWaitAlpha = 0.8f;  // the backdrop while the character stands

    static TutorialPopUp* Instance() { return InstanceSlot().Get(); }
    static TutorialPopUp* Create(Transform* parent);
    // Has its pictograms painted off the frame loop, before the popup is built.
    static void PaintAhead();
    // The game flow's way in: opens the one popup, if there is one.
    static void Open();

    Component* PopUpComponent() override { return this; }
    // The lesson cannot be dismissed with the back key.
    void ClosePopUp(bool) override {}

    void OpenPopUp();
    void ButtonUpNoti();
    void ClosePopUp();
    void OnButtonDown();
    void OnButtonUp();

    // What the player sees, for the bot and the tests.
    bool IsOpen() const override { return _open; }
    bool HintShown(int index) const override;
    bool WatchShown() const;
    float BackdropAlpha() const;
    bool IsButtonDownPossible() const { return _isButtonDownPossible; }
    bool IsRunning() const { return _playerMoveCro.IsRunning(); }
    GameObject* TouchArea() const { return _touchArea.Get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    void Build();
    void ShowHint(int index);  // -1 hides both
    void ShowWatch(bool on);
    void SetBackdropAlpha(float a);
    void FinishOpening();
    void FingerDown();
    void FingerUp();

    Ref<GameObject> _uiGroup;
    Ref<Image> _bgImage;
    Ref<GameObject> _tutorialGroup[2];
    Ref<GameObject> _watchGroup;
    Ref<GameObject> _touchArea;
    Ref<Transform> _hand[2];
    Ref<Transform> _ripple;
    TaskSlot _playerMoveCro;
    bool _isButtonDownPossible = false;
    bool _isButtonUp = false;
    bool _open = false;
    int _fingers = 0;
    // The live copy, kept by the run's game context.
    static Ref<TutorialPopUp>& InstanceSlot() { return GameContext::Current().Own<Ref<TutorialPopUp>>(); }
};

} // namespace Orvane
