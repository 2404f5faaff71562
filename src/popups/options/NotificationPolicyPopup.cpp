/*
 * Asks the player to agree to notifications and tells the caller through a callback once the
 * notice has closed. Switching the toggle on stores the agreement and closes the notice, while the
 * "later" button goes straight to Close and leaves the options as they are. _open keeps opening
 * and closing paired, and _listening separates the player's taps from the reset of the toggle in
 * Open.
 */
#include "popups/options/NotificationPolicyPopup.h"

#include "localization/LocalizedLabel.h"
#include "platform/ui/UIBuilder.h"
#include "save/OptionDataManager.h"
#include "ui/PopupKit.h"
#include "ui/TweenAnimationUtility.h"

namespace Orvane {

using namespace PopupKit;

NotificationPolicyPopup* NotificationPolicyPopup::Create(Transform* parent) {
    return GameObject::Create(kName, parent)->AddComponent<NotificationPolicyPopup>();
}

void NotificationPolicyPopup::Awake() {
    InstanceSlot() = this;
    Build();
}

void NotificationPolicyPopup::Build() {
    Frame f = BuildFrame(GetGameObject(), "PolicyCanvas", kPolicyOrder);
    UINode panel = PopupKit::Panel(f.group, Anchor::Center(920, 1120, 0, 40), "POLICY_TITLE");
    LocalizedLabelOptions o;
    o.size = 50;
    o.color = kInk;
    LocalizedLabel(panel.Child("Desc", Anchor::Top(800, 360, -220)), "POLICY_DESC", o);

    // The whole row is the toggle: a box that fills with a tick, and the agreement beside it.
    UINode row = panel.Child("AgreeToggle", Anchor::Top(840, 220, -620)).Image(kRow);
    PopupKit::Round(row);
    const SpriteRef round = PopupKit::Sprite("round");
    // The layers are drawn in order inside the 110 box: the frame fills it, the white inner part
    // is inset by 10 and so 90 wide, which leaves a border of 10, and the tick is 82 wide. None of
    // them takes touches, so a tap on the box reaches the row's toggle.
    UINode box = row.Child("Box", Anchor::Left(110, 110, 40)).Image(PopupKit::Sprite("clear"), ImageType::Simple, Color::White()).RaycastTarget(false);
    box.Child("Frame", Anchor::Stretch(0, 0, 0, 0)).Image(round, ImageType::Sliced, kAccent).RaycastTarget(false);
    box.Child("Inner", Anchor::Stretch(10, 10, 10, 10)).Image(round, ImageType::Sliced, Color::White()).RaycastTarget(false);
    UINode tick = box.Child("Check", Anchor::Stretch(14, 14, 14, 14)).Image(PopupKit::Sprite("check"), ImageType::Simple, kOn).RaycastTarget(false);
    LocalizedLabelOptions a;
    a.size = 46;
    a.color = kInk;
    a.align = TextAnchor::MiddleLeft;
    LocalizedLabel(row.Child("Label", Anchor::Stretch(180, 10, 30, 10)), "POLICY_AGREE", a);
    row.Toggle(nullptr, false, [this](bool on) { OnToggle(on); });
    _toggleNightPush = row.Get<Toggle>();
    // Hands the tick to the toggle as its checkmark, so that it shows and hides with the toggle's
    // state.
    _toggleNightPush->Checkmark(tick.Get<Image>());

    UINode later = PopupKit::LocalizedButton(panel, "LaterButton", Anchor::Bottom(480, 150, 60), kOff, "LATER", 56);
    later.OnClick([this] { Close(); });
    _laterBtn = later.Go();
}

void NotificationPolicyPopup::Open(std::function<void()> onPollcyResult) {
    if (_open) {
        // Asked again while shown: both callers hear when it is answered.
        if (onPollcyResult)
            _onPolicyResult = [earlier = std::move(_onPolicyResult), later = std::move(onPollcyResult)] {
                // The first caller may have passed an empty function, so it is checked; the later
                // one was checked before it was stored. Further calls nest in the same way and are
                // answered in the order they came.
                if (earlier) earlier();
                later();
            };
        return;
    }
    _open = true;
    GetGameObject()->SetActive(true);
    AddPopUpIInterface();
    _onPolicyResult = std::move(onPollcyResult);
    // A change event raised by this reset must not count as an answer: OnToggle would store
    // LocalPush(false) and CheckPolicy(0).
    _listening = false;
    if (Toggle* t = _toggleNightPush.Get()) t->IsOn(false);
    _listening = true;
    OpenFrame();
}

void NotificationPolicyPopup::OnToggle(bool on) {
    if (!_open || !_listening) return;
    OptionDataManager* o = OptionDataManager::Instance();
    o->LocalPush(on);
    o->CheckPolicy(on ? 1 : 0);  // stored and flushed at once
    // Only agreeing closes the notice; switching off stores 0 and leaves it open.
    if (on) Close();
}

// Clearing _open first makes a second call do nothing, so one showing is answered once. The
// callback is moved out, which leaves the field free for the next showing.
void NotificationPolicyPopup::Close() {
    if (!_open) return;
    _open = false;
    _listening = false;
    RemovePopUpIInterface();
    // The answer goes to whoever opened this showing, even when the notice is opened again before
    // the animation ends; a new showing is not hidden by the old one's end.
    CloseFrame([hide = Bound(this,
                             [this] {
                                 if (!_open) GetGameObject()->SetActive(false);
                             }),
                cb = std::move(_onPolicyResult)] {
        // The options are saved before the caller hears the answer. Hiding comes last: if the
        // callback opens the notice again, _open is true by then and the object stays active.
        OptionDataManager::Instance()->SaveOptionData();
        if (cb) cb();
        hide();
    });
}

void NotificationPolicyPopup::ClosePopUp(bool isUnconditional) {
    if (isUnconditional) Close();
}

} // namespace Orvane
