#pragma once
// The bot's hand on the popups and ads (--autoplay): it taps their real buttons through the event
// system, a moment after they become usable, as a player would. At game over it goes home, or with
// ",continue" it continues once per day through a rewarded ad (watched to the end).
#include "core/GameContext.h"
#include "core/CommonBehaviour.h"

namespace Orvane {

class PopupBot : public CommonBehaviour {
public:
    static PopupBot* Attach(bool continueOncePerDay);
    static PopupBot* Instance() { return InstanceSlot().Get(); }
    int Taps() const { return _taps; }
    int Continues() const { return _continues; }

    void Awake() override { InstanceSlot() = this; }
    void Update() override;

private:
    bool Tap(GameObject* button);
    // Waits a reading moment whenever the thing to press changes.
    bool Think(GameObject* target);
    Ref<GameObject> _target;
    bool _continue = false;
    int _continuedDay = -1;
    int _triedSkin = -1;  // the skin box's skin already asked for by ad
    int _taps = 0;
    int _continues = 0;
    float _ready = 0;
    // The live copy, kept by the run's game context.
    static Ref<PopupBot>& InstanceSlot() { return GameContext::Current().Own<Ref<PopupBot>>(); }
};

} // namespace Orvane
