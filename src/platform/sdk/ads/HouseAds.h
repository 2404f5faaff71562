#pragma once
// The house ad network: our own ads SDK. It serves banners, full-screen interstitials with a close
// button that appears after a few seconds, and rewarded videos with a countdown whose reward event comes
// at the end (closing early gives none). Everything runs on the main thread on unscaled time.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Event.h"

namespace Orvane::HouseAds {

void Advance(float unscaledDt);

enum class Behaviour { Fill, NoFill, Error, Slow };
Behaviour BehaviourFromName(const std::string& name);  // "fill" | "nofill" | "error" | "slow"

struct Settings {
    Behaviour behaviour = Behaviour::Fill;
    float initLatency = 0.3f;
    float loadLatency = 0.5f;
    float slowFactor = 8.0f;              // latencies are this many times longer in slow mode
    float interstitialCloseDelay = 3.0f;  // seconds before the close button appears
    float rewardedDuration = 5.0f;        // countdown of a rewarded video
};
void Configure(const Settings& settings);
const Settings& CurrentSettings();

void Initialize(std::function<void()> onComplete);
bool IsInitialized();
// Accepted and logged: the house network has no mediation partners and no sound of its own.
void SetApplicationVolume(float volume);
void SetMediationConsent(const std::string& network, const std::string& key, const std::string& value);

class AdObject {
public:
    virtual ~AdObject();
    Event<> OnAdLoaded;
    Event<std::string> OnAdFailedToLoad;
    Event<> OnAdOpening;
    Event<> OnAdClosed;
    Event<std::string> OnAdFailedToShow;
    Event<> OnUserEarnedReward;
    Event<> OnLeavingApplication;
    const std::string& UnitId() const { return _unitId; }
    bool IsLoaded() const { return _loaded; }
    void LoadAd();
    void Destroy();

protected:
    explicit AdObject(std::string unitId) : _unitId(std::move(unitId)) {}
    friend struct Scheduler;
    friend void Advance(float);
    std::string _unitId;
    bool _loaded = false;
    bool _loading = false;
    bool _destroyed = false;
    double _loadDoneAt = 0;
};

class BannerView : public AdObject {
public:
    explicit BannerView(std::string unitId) : AdObject(std::move(unitId)) {}
    void Show();
    void Hide();
    bool IsShown() const { return _shown && _loaded && !_destroyed; }
    float HeightInPixels() const { return 100.0f; }

private:
    bool _shown = true;
};

enum class FullScreenKind { Interstitial, Rewarded };

class FullScreenAd : public AdObject {
public:
    // Puts the ad on screen; a second ad cannot show while one is up (it fails to show).
    void Show();

protected:
    FullScreenAd(std::string unitId, FullScreenKind kind) : AdObject(std::move(unitId)), _kind(kind) {}
    FullScreenKind _kind;
    friend struct Scheduler;
};

class InterstitialAd : public FullScreenAd {
public:
    explicit InterstitialAd(std::string unitId) : FullScreenAd(std::move(unitId), FullScreenKind::Interstitial) {}
};

class RewardedAd : public FullScreenAd {
public:
    explicit RewardedAd(std::string unitId) : FullScreenAd(std::move(unitId), FullScreenKind::Rewarded) {}
};

// What is on screen now, for the overlay that draws it and for the bot that closes it.
struct OnScreen {
    FullScreenKind kind;
    std::string unitId;
    float elapsed = 0;
    float closeAfter = 0;      // the close button shows from this time on
    float rewardAt = 0;        // rewarded: the countdown ends here
    bool rewardGiven = false;
    int creative = 0;          // which of our own ads is shown
};
const OnScreen* Current();
bool CanClose();
// The close button; ignored while it is not shown.
void PressClose();
// The banner strip that is visible now, if any (for the overlay).
const BannerView* VisibleBanner();

// Advances timers; the engine subsystem calls it every frame. The network's ads, timers and settings
// belong to the running engine and go with it.
void Advance(float unscaledDt);

} // namespace Orvane::HouseAds
