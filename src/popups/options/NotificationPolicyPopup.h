#pragma once
// The notice at the first start of the in-game scene, for as long as the player has not agreed: the
// player agrees to receive notifications (also at night) by switching its toggle on. The answer
// sets the local-notification option. Only closing everything closes it; the back key does not.
#include <functional>

#include "core/GameContext.h"
#include "core/CommonBehaviour.h"
#include "core/PopUpInterfaces.h"
#include "ui/PopupFrame.h"

namespace Orvane {

class Image;
class Toggle;

class NotificationPolicyPopup : public CommonBehaviour, public IPopUp, public PopupFrame {
public:
    static constexpr const char* kName = "NotificationPolicyPopup";
    static NotificationPolicyPopup* Instance() { return InstanceSlot().Get(); }
    static NotificationPolicyPopup* Create(Transform* parent);
    NotificationPolicyPopup() : PopupFrame(0.75f) {}

    void Open(std::function<void()> onPollcyResult);
    // Also the "later" button's: closes without agreeing, so the notice comes again next time.
    void Close();

    Component* PopUpComponent() override { return this; }
    std::vector<Component*> canvas() override { return {_canvas.Get()}; }
    void ClosePopUp(bool isUnconditional) override;

    bool IsOpen() const { return _open; }
    Toggle* AgreementToggle() const { return _toggleNightPush.Get(); }
    GameObject* LaterButton() const { return _laterBtn.Get(); }

    void Awake() override;

private:
    void Build();
    void OnToggle(bool on);

    Ref<Toggle> _toggleNightPush;
    std::function<void()> _onPolicyResult;
    Ref<GameObject> _laterBtn;
    bool _open = false;
    bool _listening = false;
    // The live copy, kept by the run's game context.
    static Ref<NotificationPolicyPopup>& InstanceSlot() { return GameContext::Current().Own<Ref<NotificationPolicyPopup>>(); }
};

} // namespace Orvane
