/*
 * Simulates an ad network on a clock of its own. LoadAd() lists an ad with a due time, Advance()
 * later reports the outcome, Show() puts a loaded ad into the single screen slot, and PressClose()
 * frees that slot. Each Advance() moves the clock, then settles a pending initialization, then the
 * loads that are due, then the reward of the ad on screen. All state sits in a Scheduler held by
 * the running engine, so callers need an engine.
 */
#include "platform/sdk/ads/HouseAds.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/time/Time.h"

namespace Orvane::HouseAds {

// The network of one engine run: it ticks with that engine and goes with it.
struct Scheduler : EngineSubsystem {
    Scheduler() { Engine::Instance()->AddSubsystem(this); }
    ~Scheduler() override {
        if (Engine* e = Engine::Instance()) e->RemoveSubsystem(this);
    }

    Settings settings;
    // Sum of every step given to Advance(); initDoneAt and each ad's _loadDoneAt are points on
    // this clock.
    double now = 0;
    bool initialized = false;
    bool initPending = false;
    double initDoneAt = 0;
    std::function<void()> onInit;
    // Not owned: each ad removes itself in its destructor.
    std::vector<AdObject*> ads;
    // Null means the screen is free; onScreen then still holds the last ad's data, which Current()
    // hides.
    FullScreenAd* showing = nullptr;
    OnScreen onScreen{};
    int nextCreative = 0;

    int Order() const override { return 50; }
    void OnAfterUpdate() override { Advance(Time::UnscaledDeltaTime()); }
    void OnObjectDestroyed(Object*) override {}

    // Only the Slow behaviour stretches a wait: a base of 0.5 with a slowFactor of 4 gives 2.
    float Latency(float base) const { return settings.behaviour == Behaviour::Slow ? base * settings.slowFactor : base; }
};

namespace {
Scheduler& S() { return Engine::Running("The house ad network").Own<Scheduler>(); }
} // namespace

// Unknown names, the empty one included, mean Fill.
Behaviour BehaviourFromName(const std::string& n) {
    if (n == "nofill") return Behaviour::NoFill;
    if (n == "error") return Behaviour::Error;
    if (n == "slow") return Behaviour::Slow;
    return Behaviour::Fill;
}

void Configure(const Settings& settings) { S().settings = settings; }
const Settings& CurrentSettings() { return S().settings; }

// Once initialized, the callback runs inside this call; otherwise it waits in onInit until
// Advance() reaches initDoneAt.
void Initialize(std::function<void()> onComplete) {
    Scheduler& s = S();
    if (s.initialized) {
        if (onComplete) onComplete();
        return;
    }
    s.onInit = std::move(onComplete);
    s.initPending = true;
    s.initDoneAt = s.now + s.Latency(s.settings.initLatency);
    Log::Info("House ads: initializing");
}

bool IsInitialized() { return S().initialized; }

void SetApplicationVolume(float volume) { Log::Info(Log::Format("House ads: application volume %.2f (no sound of its own)", volume)); }

void SetMediationConsent(const std::string& network, const std::string& key, const std::string& value) {
    Log::Info("House ads: consent for " + network + ": " + key + " = " + value + " (no mediation partners)");
}

AdObject::~AdObject() {
    // An ad that outlives its engine finds no network to leave.
    Engine* e = Engine::Instance();
    Scheduler* s = e ? e->FindOwned<Scheduler>() : nullptr;
    if (!s) return;
    // Advance() follows these raw pointers, so the list and the screen slot must both forget the
    // ad.
    std::erase(s->ads, this);
    if (s->showing == this) s->showing = nullptr;
}

void AdObject::LoadAd() {
    Scheduler& s = S();
    if (_destroyed) return;
    // An ad may load many times, for instance after each showing, but is listed once. A new load
    // discards the loaded state and starts the wait afresh.
    if (std::find(s.ads.begin(), s.ads.end(), this) == s.ads.end()) s.ads.push_back(this);
    _loaded = false;
    _loading = true;
    _loadDoneAt = s.now + s.Latency(s.settings.loadLatency);
}

// The ad stays listed until its destructor runs; the cleared flags keep Advance() from reporting
// on it, and _destroyed blocks later loads and shows.
void AdObject::Destroy() {
    _destroyed = true;
    _loaded = false;
    _loading = false;
}

void BannerView::Show() { _shown = true; }
void BannerView::Hide() { _shown = false; }

void FullScreenAd::Show() {
    Scheduler& s = S();
    // A refusal is reported through the event, not by a return value.
    if (_destroyed || !_loaded || s.showing) {
        OnAdFailedToShow.Invoke(s.showing ? "Another ad is on screen" : "Ad is not loaded");
        return;
    }
    _loaded = false;  // an ad shows once
    s.showing = this;
    // Clears the elapsed time and reward flag of the previous ad.
    s.onScreen = OnScreen{};
    s.onScreen.kind = _kind;
    s.onScreen.unitId = _unitId;
    // Cycles through 0, 1, 2 and back to 0 across all ads shown.
    s.onScreen.creative = s.nextCreative++ % 3;
    if (_kind == FullScreenKind::Interstitial) {
        s.onScreen.closeAfter = s.settings.interstitialCloseDelay;
    } else {
        // The close button is there from the start; closing before the countdown ends forfeits the reward.
        s.onScreen.closeAfter = 0;
        s.onScreen.rewardAt = s.settings.rewardedDuration;
    }
    OnAdOpening.Invoke();
}

const OnScreen* Current() { return S().showing ? &S().onScreen : nullptr; }

bool CanClose() { return S().showing && S().onScreen.elapsed >= S().onScreen.closeAfter; }

void PressClose() {
    Scheduler& s = S();
    if (!CanClose()) return;
    FullScreenAd* ad = s.showing;
    // The slot is freed before the event, so a handler can show the next ad at once.
    s.showing = nullptr;
    ad->OnAdClosed.Invoke();
}

// Only ads that have been through LoadAd() are searched; with several banners shown, the first one
// listed wins.
const BannerView* VisibleBanner() {
    for (AdObject* a : S().ads)
        if (auto* b = dynamic_cast<BannerView*>(a); b && b->IsShown()) return b;
    return nullptr;
}

void Advance(float dt) {
    Scheduler& s = S();
    s.now += dt;
    // The tolerance absorbs rounding in the summed clock, which could otherwise make this one
    // frame late.
    if (s.initPending && s.now + 1e-9 >= s.initDoneAt) {
        s.initPending = false;
        s.initialized = true;
        Log::Info("House ads: initialized");
        if (auto cb = std::move(s.onInit)) cb();
    }
    // Handlers may load or delete ads and so change s.ads, hence the due ones are collected before
    // any event fires.
    std::vector<AdObject*> due;
    for (AdObject* a : s.ads)
        if (a->_loading && !a->_destroyed && s.now + 1e-9 >= a->_loadDoneAt) due.push_back(a);
    for (AdObject* a : due) {
        // An earlier handler may have deleted this ad, so its pointer is looked up in the list
        // before it is followed.
        if (std::find(s.ads.begin(), s.ads.end(), a) == s.ads.end() || !a->_loading) continue;
        // Cleared before the event, so a handler that calls LoadAd() to retry is not undone
        // afterwards.
        a->_loading = false;
        switch (s.settings.behaviour) {
        case Behaviour::NoFill: a->OnAdFailedToLoad.Invoke("No fill"); break;
        case Behaviour::Error: a->OnAdFailedToLoad.Invoke("Network error"); break;
        // Fill and Slow both succeed; they differ only in the waiting time.
        default:
            a->_loaded = true;
            a->OnAdLoaded.Invoke();
            break;
        }
    }
    if (s.showing) {
        s.onScreen.elapsed += dt;
        if (s.onScreen.kind == FullScreenKind::Rewarded && !s.onScreen.rewardGiven &&
            s.onScreen.elapsed + 1e-6 >= s.onScreen.rewardAt) {
            // Set before the event, so the reward is given once per showing.
            s.onScreen.rewardGiven = true;
            s.showing->OnUserEarnedReward.Invoke();
        }
    }
}

} // namespace Orvane::HouseAds
