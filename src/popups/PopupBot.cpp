#include "popups/PopupBot.h"

#include "platform/sdk/ads/HouseAds.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "popups/GameClearPopUp.h"
#include "popups/GameOverPopUp.h"
#include "popups/NextDayPopUp.h"
#include "popups/SkinBoxPopUp.h"
#include "services/ADManager.h"
#include "services/HouseAdOverlay.h"
#include "popups/options/NotificationPolicyPopup.h"
#include "popups/dialogs/RateAppPopup.h"
#include "popups/dialogs/TrackingConsentPopup.h"
#include "popups/dialogs/MessageBox.h"

namespace Orvane {

namespace {
constexpr int kBotFinger = 7;
constexpr float kThinkTime = 0.6f;  // seconds a player takes to read a screen before tapping
} // namespace

PopupBot* PopupBot::Attach(bool continueOncePerDay) {
    GameObject* go = GameObject::Create("PopupBot");
    DontDestroyOnLoad(go);
    PopupBot* bot = go->AddComponent<PopupBot>();
    bot->_continue = continueOncePerDay;
    return bot;
}

bool PopupBot::Think(GameObject* target) {
    if (_target.Get() != target) {
        _target = target;
        _ready = 0;
    }
    return _ready >= kThinkTime;
}

bool PopupBot::Tap(GameObject* button) {
    EventSystem* es = EventSystem::Current();
    if (!es || !button || !button->ActiveInHierarchy() || !Think(button)) return false;
    auto* rt = button->GetComponent<RectTransform>();
    if (!rt) return false;
    Vector2 p = rt->WorldRect().Center();
    es->QueuePointer(kBotFinger, PointerPhase::Began, p);
    es->QueuePointer(kBotFinger, PointerPhase::Ended, p);
    ++_taps;
    _ready = 0;
    return true;
}

void PopupBot::Update() {
    _ready += Time::UnscaledDeltaTime();
    if (const HouseAds::OnScreen* ad = HouseAds::Current()) {
        HouseAdOverlay* overlay = HouseAdOverlay::Instance();
        // A rewarded video is watched to its end; an interstitial is closed as soon as it lets us.
        bool watched = ad->kind != HouseAds::FullScreenKind::Rewarded || ad->rewardGiven;
        if (overlay && watched && overlay->CloseButtonShown()) Tap(overlay->CloseButton());
        return;
    }
    // The notification notice at a first start: the bot agrees.
    if (NotificationPolicyPopup* notice = NotificationPolicyPopup::Instance(); notice && notice->IsOpen()) {
        if (Toggle* agree = notice->AgreementToggle()) Tap(agree->GetGameObject());
        return;
    }
    if (MessageBox* box = MessageBox::Instance(); box && box->IsShowing()) {
        if (box->ConfirmShown()) Tap(box->ConfirmButton());
        return;
    }
    // A bot keeps to the privacy-friendly answer and leaves rating to people.
    if (TrackingConsentPopup* consent = TrackingConsentPopup::Instance(); consent && consent->IsOpen()) {
        Tap(consent->DenyButton());
        return;
    }
    if (RateAppPopup* rate = RateAppPopup::Instance(); rate && rate->IsOpen()) {
        Tap(rate->CloseButton());
        return;
    }
    // The skin box lies over the result popups: take the skin for an ad once when one is ready,
    // otherwise leave it once the exit lets us.
    if (SkinGetPopUp* box = SkinGetPopUp::Instance(); box && box->IsOpen()) {
        if (!box->ButtonsShown()) return;
        ADManager* ads = ADManager::Existing();
        bool fill = ads && ads->IsValidAd(AdFormat::REWARDED_VIDEO);
        if (fill && _triedSkin != box->CurrentData()) {
            if (Tap(box->GetButton())) _triedSkin = box->CurrentData();
        } else if (box->ExitEnabled()) {
            Tap(box->ExitButton());
        }
        return;
    }
    _triedSkin = -1;
    if (GameOverPopUp* over = GameOverPopUp::Instance(); over && over->IsOpen()) {
        if (_continue && _continuedDay != over->DayCount() && over->ContinueShown()) {
            if (Tap(over->ContinueButton())) {
                _continuedDay = over->DayCount();
                ++_continues;
            }
        } else if (over->HomeEnabled()) {
            Tap(over->HomeButton());
        }
        return;
    }
    if (NextDayPopUp* next = NextDayPopUp::Instance(); next && next->IsOpen()) {
        if (next->NextDayEnabled()) Tap(next->NextDayButton());
        return;
    }
    if (GameClearPopUp* clear = GameClearPopUp::Instance(); clear && clear->IsOpen()) {
        if (clear->MoneyBurstPlayed()) Tap(clear->HomeButton());
        return;
    }
}

} // namespace Orvane
