#pragma once
// The tracking question: allow, or ask the game not to track. The back key puts it aside unanswered.
#include <functional>

#include "core/GameContext.h"
#include "core/CommonBehaviour.h"
#include "core/PopUpInterfaces.h"
#include "platform/ui/Image.h"
#include "services/TrackingQuestion.h"

namespace Orvane {

class TrackingConsentPopup : public CommonBehaviour, public IPopUp {
public:
    static constexpr const char* kName = "TrackingConsentPopup";
    static TrackingConsentPopup* Instance() { return InstanceSlot().Get(); }
    static TrackingConsentPopup* Create(Transform* parent);

    // `answered` gets the choice, or NotDetermined when the popup was put aside.
    void Open(std::function<void(TrackingStatus)> answered);
    bool IsOpen() const { return _open; }
    GameObject* AllowButton() const { return _allow.Get(); }
    GameObject* DenyButton() const { return _deny.Get(); }

    Component* PopUpComponent() override { return this; }
    void ClosePopUp(bool isUnconditional) override;
    void Awake() override;

private:
    void Build();
    void Finish(TrackingStatus status);

    Ref<GameObject> _group, _allow, _deny;
    Ref<Image> _bg;
    std::function<void(TrackingStatus)> _answered;
    bool _open = false;
    // The live copy, kept by the run's game context.
    static Ref<TrackingConsentPopup>& InstanceSlot() { return GameContext::Current().Own<Ref<TrackingConsentPopup>>(); }
};

} // namespace Orvane
