/*
 * Builds a question with two buttons and hands the choice to whoever called Open(). Allow, deny
 * and an outside close request all end in Finish(), which `_open` lets through once per showing.
 * The object itself is hidden later, when the closing animation ends.
 */
#include "popups/dialogs/TrackingConsentPopup.h"

#include "platform/ui/UIBuilder.h"
#include "ui/PopupKit.h"
#include "services/AppTrackingTrnsparencyManager.h"
#include "ui/TextLookup.h"
#include "ui/TweenAnimationUtility.h"

namespace Orvane {

TrackingConsentPopup* TrackingConsentPopup::Create(Transform* parent) {
    return GameObject::Create(kName, parent)->AddComponent<TrackingConsentPopup>();
}

void TrackingConsentPopup::Awake() {
    InstanceSlot() = this;
    Build();
}

void TrackingConsentPopup::Build() {
    using namespace PopupKit;
    PopupKit::Frame f = PopupKit::Build(GetGameObject(), "TrackingConsentCanvas");
    f.canvas.SortingOrder(kResultOrder + 60);
    _bg = f.backdrop.Get<Image>();
    _group = f.group.Go();
    UINode panel = PopupKit::Card(f.group, "Panel", Anchor::Center(940, 1000));
    PopupKit::Ribbon(panel, 172, Color::Hex(0x3B82C4));
    panel.Child("Title", Anchor::TopBand(190))
        .Label(TextLookup::Get("TRACKING_TITLE"), 72, TextAnchor::MiddleCenter, Color::White());
    panel.Child("Desc", Anchor::Top(840, 400, -230))
        .Label(TextLookup::Get("TRACKING_DESC"), 44, TextAnchor::MiddleCenter, kInk);
    UINode allow = TextButton(panel, "Allow", Anchor::Bottom(760, 130, 210), kGood,
                              TextLookup::Get("TRACKING_ALLOW"), 50);
    allow.OnClick([this] { Finish(TrackingStatus::Authorized); });
    _allow = allow.Go();
    UINode deny = TextButton(panel, "Deny", Anchor::Bottom(760, 130, 55), kCancel,
                             TextLookup::Get("TRACKING_DENY"), 50);
    deny.OnClick([this] { Finish(TrackingStatus::Denied); });
    _deny = deny.Go();
}

void TrackingConsentPopup::Open(std::function<void(TrackingStatus)> answered) {
    if (_open) {
        // Asked again while shown: both callers get the answer.
        if (answered)
            _answered = [earlier = std::move(_answered), answered = std::move(answered)](TrackingStatus s) {
                // Callers are answered in the order they asked. `earlier` is empty if the first
                // one gave no callback.
                if (earlier) earlier(s);
                answered(s);
            };
        return;
    }
    _answered = std::move(answered);
    GetGameObject()->SetActive(true);
    _open = true;
    AddPopUpIInterface();
    TweenAnimationUtility::OpenPopUpTween(_group.Get(), _bg.Get(), 0.7f);
}

// The flag isn't looked at: conditional or not, a close request counts as no decision.
void TrackingConsentPopup::ClosePopUp(bool) {
    Finish(TrackingStatus::NotDetermined);
}

void TrackingConsentPopup::Finish(TrackingStatus status) {
    if (!_open) return;
    // Cleared first, so a second tap during the closing animation stops at the test above and
    // can't answer twice.
    _open = false;
    RemovePopUpIInterface();
    TweenAnimationUtility::ClosePopUpTween(_group.Get(), _bg.Get(), 0.7f, Bound(this, [this] {
        // A popup opened again before the animation ends must not be hidden by the old showing.
        if (!_open) GetGameObject()->SetActive(false);
    }));
    // Taken out of the member before the call, so the callback may call Open() again and store a
    // new one. A moved-from std::function has no specified content, hence the explicit reset.
    auto answered = std::move(_answered);
    _answered = nullptr;
    if (answered) answered(status);
}

} // namespace Orvane
