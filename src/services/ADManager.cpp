/*
 * Keeps an ad object and a state for the banner, the interstitial and each rewarded slot, and
 * takes them from request through load and show to close. Init comes first: it sizes the rewarded
 * slots, and its callback sets _isInit, without which ShowAd refuses. The Request methods create
 * ad objects whose events write the state. ShowAd stores the caller's callbacks, shows the ad and
 * starts CheckAdState, which polls that state and passes changes to AdStateChangeEvent. There the
 * show ends: _isDone stops the polling, the caller is told and the loading block closes.
 */
#include "services/ADManager.h"

#include <cstdlib>

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "platform/engine/Log.h"
#include "ui/LoadingBlock.h"

namespace Orvane {

// A variable that is set but empty also replaces the default, and the Request methods then skip
// that format.
AdUnitSettings AdUnitSettings::Load() {
    AdUnitSettings s;
    if (const char* v = std::getenv("EMBERTIDE_AD_UNIT_BANNER")) s.banner = v;
    if (const char* v = std::getenv("EMBERTIDE_AD_UNIT_INTERSTITIAL")) s.interstitial = v;
    if (const char* v = std::getenv("EMBERTIDE_AD_UNIT_REWARDED")) s.rewarded = v;
    return s;
}

ADManager* ADManager::Instance() {
    // Existing() never creates the object, whereas this method does so on first use; code that
    // only wants to look should call Existing().
    if (ADManager* m = Existing()) return m;
    return GameObject::Create("ADManager")->AddComponent<ADManager>();
}

bool ADManager::OnCreate() {
    if (!DontDestroyOnLoadObject<ADManager>::OnCreate()) return false;
    _units = AdUnitSettings::Load();
    return true;
}

void ADManager::Init() {
    // _isInit turns true only in the callback, so _initStarted covers the time in between and
    // keeps a second call from initializing the network twice.
    if (_isInit || _initStarted) return;
    _initStarted = true;
    _isShowADforInGamePauseCheck = false;
    _curShowRewardAdindex = 0;
    _adAppearCount = 0;
    // Creates two empty slots by default. Until this has run, RequestRewardAd rejects every index
    // and the loops over the slots do nothing.
    if (_rewrdedAdInfo.empty()) _rewrdedAdInfo.resize(static_cast<size_t>(_maxCachingRewardAd));
    HouseAds::Initialize(Bound(this, [this] {
        HouseAds::SetMediationConsent("partner-a", "consent", "accepted, version 1.0.0");
        HouseAds::SetMediationConsent("partner-b", "gdpr", "required, consent string 1, test mode off");
        HouseAds::SetMediationConsent("partner-c", "user consent", "1");
        HouseAds::SetApplicationVolume(0.5f);
        // Sends an answer that was given before the network was up; later answers go out directly
        // from SetTrackingConsent.
        PassTrackingConsent();
        _isInit = true;
    }));
}

void ADManager::SetTrackingConsent(bool allowed) {
    _trackingConsent = allowed ? 1 : 2;
    if (_isInit) PassTrackingConsent();
}

void ADManager::PassTrackingConsent() const {
    // While the player has not answered, nothing is sent, rather than a denial.
    if (_trackingConsent == 0) return;
    HouseAds::SetMediationConsent("house", "tracking", _trackingConsent == 1 ? "authorized" : "denied");
}

std::string ADManager::GetADID(AdFormat f) const {
    switch (f) {
    case AdFormat::BANNER: return _units.banner;
    case AdFormat::INTERSTITIAL: return _units.interstitial;
    case AdFormat::REWARDED_VIDEO: return _units.rewarded;
    default: return "unused";
    }
}

AdState ADManager::GetAdState(AdFormat f) const {
    switch (f) {
    case AdFormat::REWARDED_VIDEO:
        // Reports on the current slot only, unlike IsValidRewardedAd, which accepts any slot.
        // Before Init there are no slots and the state is STATE_NONE.
        if (_curShowRewardAdindex < 0 || _curShowRewardAdindex >= static_cast<int>(_rewrdedAdInfo.size()))
            return AdState::STATE_NONE;
        return _rewrdedAdInfo[_curShowRewardAdindex]._adState;
    case AdFormat::INTERSTITIAL: return _interstitialAdInfo._adState;
    case AdFormat::BANNER: return _bannerAdInfo._adState;
    default: return AdState::STATE_NONE;
    }
}

// One loaded slot is enough even if it is not the current one, because ShowRewardedAd switches to
// it.
bool ADManager::IsValidRewardedAd() const {
    for (auto& s : _rewrdedAdInfo)
        if (s._adObj && s._adObj->IsLoaded()) return true;
    return false;
}

bool ADManager::IsValidAd(AdFormat f) const {
    if (!_isInit) return false;
    switch (f) {
    case AdFormat::REWARDED_VIDEO: return IsValidRewardedAd();
    case AdFormat::INTERSTITIAL: return _interstitialAdInfo._adObj && _interstitialAdInfo._adObj->IsLoaded();
    // Goes by the recorded state, so a banner that has reported opening or closing no longer
    // counts as valid.
    case AdFormat::BANNER: return _bannerAdInfo._adObj && _bannerAdInfo._adState == AdState::STATE_LOADEED;
    default: return false;
    }
}

void ADManager::RequestAll() {
    RequestBanner();
    RequestInterstitial();
    // Slots that are loading, showing or already loaded are left alone by RequestRewardAd, so
    // repeated calls only fill the gaps.
    for (int i = 0; i < static_cast<int>(_rewrdedAdInfo.size()); ++i) RequestRewardAd(i);
}

void ADManager::RequestMultiRewardAd() {
    for (int i = 0; i < static_cast<int>(_rewrdedAdInfo.size()); ++i) RequestRewardAd(i);
}

void ADManager::RequestBanner() {
    if (!_isInit || GetADID(AdFormat::BANNER).empty()) return;
    // Unlike the other formats, a banner request always discards the current banner, even one that
    // is loaded or still loading.
    if (_bannerAdInfo._adObj) _bannerAdInfo._adObj->Destroy();
    _bannerAdInfo._adState = AdState::STATE_NONE;
    _bannerAdInfo._adObj = std::make_unique<HouseAds::BannerView>(GetADID(AdFormat::BANNER));
    HouseAds::BannerView* b = _bannerAdInfo._adObj.get();
    b->OnAdLoaded += [this, b] {
        _bannerAdInfo._adState = AdState::STATE_LOADEED;
        if (!_isVisibleBanner) b->Hide();  // the first banner waits until the game asks for it
        // Means that a banner has loaded at least once, not that one is on screen. It is not
        // reset, so banners loaded later skip the Hide above.
        _isVisibleBanner = true;
    };
    b->OnAdFailedToLoad += [this](const std::string&) { _bannerAdInfo._adState = AdState::STATE_LOAD_ERROR; };
    b->OnAdOpening += [this] { _bannerAdInfo._adState = AdState::STATE_SHOW; };
    b->OnAdClosed += [this] { _bannerAdInfo._adState = AdState::STATE_CLOSEED; };
    b->LoadAd();
    _bannerAdInfo._adState = AdState::STATE_REQUEST;
}

void ADManager::RequestInterstitial() {
    if (GetADID(AdFormat::INTERSTITIAL).empty()) return;
    auto& info = _interstitialAdInfo;
    // An ad that is ready, on its way or on screen is kept; replacing it would waste the load or
    // destroy what the player is watching.
    if (info._adObj && (info._adObj->IsLoaded() || info._adState == AdState::STATE_REQUEST ||
                        info._adState == AdState::STATE_SHOW))
        return;
    if (info._adObj) info._adObj->Destroy();
    info._adState = AdState::STATE_NONE;
    info._errorMsg.clear();
    info._adObj = std::make_unique<HouseAds::InterstitialAd>(GetADID(AdFormat::INTERSTITIAL));
    auto* ad = info._adObj.get();
    ad->OnAdLoaded += [this] { _interstitialAdInfo._adState = AdState::STATE_LOADEED; };
    ad->OnAdFailedToLoad += [this](const std::string& m) {
        _interstitialAdInfo._adState = AdState::STATE_LOAD_ERROR;
        _interstitialAdInfo._errorMsg = m;
    };
    ad->OnAdOpening += [this] { _interstitialAdInfo._adState = AdState::STATE_SHOW; };
    ad->OnAdClosed += [this] { _interstitialAdInfo._adState = AdState::STATE_CLOSEED; };
    MuteWhileShown(ad);
    ad->LoadAd();
    info._adState = AdState::STATE_REQUEST;
}

void ADManager::RequestRewardAd(int index) {
    if (index < 0 || index >= static_cast<int>(_rewrdedAdInfo.size())) return;
    auto& slot = _rewrdedAdInfo[index];
    // The state covers an ad that is loading or on screen, and the next line one that is ready.
    // Anything else, such as a closed or failed ad, is replaced.
    if (slot._adState == AdState::STATE_REQUEST || slot._adState == AdState::STATE_SHOW) return;
    if (slot._adObj && slot._adObj->IsLoaded()) return;
    if (GetADID(AdFormat::REWARDED_VIDEO).empty()) return;
    slot._adState = AdState::STATE_NONE;
    slot._errorMsg.clear();
    // The old object is dropped; its events can no longer reach the slot.
    slot._adObj = std::make_unique<HouseAds::RewardedAd>(GetADID(AdFormat::REWARDED_VIDEO));
    auto* ad = slot._adObj.get();
    // Finds the slot by its ad object at each event instead of remembering an index. An ad that
    // has been replaced matches no slot, so its handlers do nothing.
    auto find = [this, ad]() -> RewardAdInfo* {
        for (auto& s : _rewrdedAdInfo)
            if (s._adObj.get() == ad) return &s;
        return nullptr;
    };
    ad->OnAdLoaded += [find] {
        if (auto* s = find()) {
            s->_adState = AdState::STATE_LOADEED;
            s->_errorMsg.clear();
        }
    };
    ad->OnAdFailedToLoad += [find](const std::string& m) {
        if (auto* s = find()) {
            s->_adState = AdState::STATE_LOAD_ERROR;
            s->_errorMsg = m;
        }
    };
    ad->OnAdOpening += [find] {
        if (auto* s = find()) s->_adState = AdState::STATE_SHOW;
    };
    ad->OnAdFailedToShow += [find](const std::string& m) {
        if (auto* s = find()) {
            s->_adState = AdState::STATE_SHOW_ERROR;
            s->_errorMsg = m;
        }
    };
    ad->OnAdClosed += [find] {
        if (auto* s = find()) s->_adState = AdState::STATE_CLOSEED;
    };
    // Only notes that the reward was earned. The caller hears of it when the ad closes, so a video
    // closed early without this event reports success = false.
    ad->OnUserEarnedReward += [this] { _rewardSuccess = true; };
    MuteWhileShown(ad);
    ad->LoadAd();
    slot._adState = AdState::STATE_REQUEST;
}

// Adds a second handler to the opening and closing events, next to the one that records the state.
// It must be called once for each new ad object.
void ADManager::MuteWhileShown(HouseAds::FullScreenAd* ad) {
    ad->OnAdOpening += [this] { SoundForAd(true); };
    ad->OnAdClosed += [this] { SoundForAd(false); };
}

void ADManager::SoundForAd(bool adShown) {
    // Remembered so that OnDestroy knows whether the sound still has to be restored.
    _soundMutedForAd = adShown;
    SoundManager* s = SoundManager::Instance();
    if (adShown) s->StopSoundForAD();
    else s->RestoreSoundForAD();
}

void ADManager::OnDestroy() {
    // Its ads go with it: one still on screen gives the sound back.
    if (!_soundMutedForAd) return;
    _soundMutedForAd = false;
    // Uses the base class's lookup, which can return null, so that tearing down does not create a
    // new sound manager.
    if (SoundManager* s = DontDestroyOnLoadObject<SoundManager>::Instance()) s->RestoreSoundForAD();
}

// Returns true once it has gone on to show an ad. A false return differs by case: the banner, None
// or an ad already showing gives no callback; a network that is not up or a missing rewarded ad
// calls onError; a missing interstitial calls onClosed with success, so the caller's flow carries
// on. In both missing cases a new load is requested for the next time.
bool ADManager::ShowAd(AdFormat format, RewardAdType type, CloseCallback onClosed, ErrorCallback onError) {
    if (format == AdFormat::None || format == AdFormat::BANNER) return false;
    if (!_isInit) {
        if (onError) onError("SDK is Not Init Completed!");
        return false;
    }
    if (GetAdState(format) == AdState::STATE_SHOW) return false;
    if (IsValidAd(format)) {
        _onCloseCallback = std::move(onClosed);
        _onErrorCallback = std::move(onError);
        _rewardAdType = type;
        // These flags must be reset before the ad is shown and polled: a reward left from the
        // previous ad would count again, and _isDone, which is true between shows, would end
        // CheckAdState at once.
        _rewardSuccess = false;
        _isDone = false;
        _isShowADforInGamePauseCheck = true;
        // The core's object owns the block: it outlives the scene the ad was opened from.
        if (GameManager* core = GameManager::Existing())
            LoadingBlockUtility::Loading(core->GetGameObject(), 15.0f, {Bound(this, true, [this] { return _isDone; })});
        if (format == AdFormat::INTERSTITIAL) _interstitialAdInfo._adObj->Show();
        else ShowRewardedAd();
        StartTask(CheckAdState(format));
        return true;
    }
    if (format == AdFormat::REWARDED_VIDEO) {
        if (onError) onError("Nothing To Show AD!");
        RequestMultiRewardAd();
    } else {
        if (onClosed) onClosed(true, type);
        RequestInterstitial();
    }
    return false;
}

void ADManager::ShowRewardedAd() {
    int n = static_cast<int>(_rewrdedAdInfo.size());
    if (_curShowRewardAdindex < 0 || _curShowRewardAdindex >= n) return;
    auto* cur = &_rewrdedAdInfo[_curShowRewardAdindex];
    // If the current slot is not ready, the first loaded one takes over. With slot 0 in
    // STATE_LOAD_ERROR and slot 1 loaded, found becomes 1 and slot 1 is shown.
    if (cur->_adState != AdState::STATE_LOADEED || !cur->_adObj) {
        int found = -1;
        for (int i = 0; i < n; ++i)
            if (_rewrdedAdInfo[i]._adObj && _rewrdedAdInfo[i]._adObj->IsLoaded()) {
                found = i;
                break;
            }
        if (found < 0) {
            cur->_errorMsg = "Noting To Show Ad!";
            if (_onErrorCallback) _onErrorCallback(cur->_errorMsg);
            return;
        }
        // The index has to move along, since CheckAdState and AdStateChangeEvent read the state
        // and the error text through it.
        _curShowRewardAdindex = found;
        cur = &_rewrdedAdInfo[found];
    }
    if (!cur->_adObj) {
        cur->_errorMsg = Log::Format("ShowRewardeAd Error!, AD Obj is Null! => index: %d", _curShowRewardAdindex);
        if (_onErrorCallback) _onErrorCallback(cur->_errorMsg);
        return;
    }
    cur->_adObj->Show();
}

Task ADManager::CheckAdState(AdFormat format) {
    // Puts off the first check to the next frame.
    co_await NextFrame{};
    if (format != AdFormat::INTERSTITIAL && format != AdFormat::REWARDED_VIDEO) co_return;
    // Starting from STATE_NONE, the first state read usually counts as a change;
    // AdStateChangeEvent ignores those that do not end a show, such as STATE_LOADEED.
    AdState prev = AdState::STATE_NONE, cur = AdState::STATE_NONE;
    while (!_isDone) {
        if (format == AdFormat::INTERSTITIAL) cur = _interstitialAdInfo._adState;
        else if (_curShowRewardAdindex >= 0 && _curShowRewardAdindex < static_cast<int>(_rewrdedAdInfo.size()))
            cur = _rewrdedAdInfo[_curShowRewardAdindex]._adState;
        if (cur != prev) {
            prev = cur;
            AdStateChangeEvent(format, cur);
        }
        // AdStateChangeEvent may just have ended the show, so the loop leaves without another
        // wait.
        if (_isDone) break;
        // Counts real time, so that a paused game still notices the ad closing. A state that comes
        // and goes between two checks is not seen.
        co_await WaitForSecondsRealtime(0.1f);
    }
}

void ADManager::ReleaseBlock() {
    LoadingBlockUtility::CloseLoading();
}

// Acts only on states that end a show: a closed interstitial, a closed rewarded video and a
// rewarded video that failed to show. Other changes pass without effect.
void ADManager::AdStateChangeEvent(AdFormat format, AdState state) {
    if (format == AdFormat::INTERSTITIAL && state == AdState::STATE_CLOSEED) {
        // An interstitial has no reward to earn, so closing it always counts as success.
        _rewardSuccess = true;
        _isDone = true;
        if (_onCloseCallback) _onCloseCallback(true, _rewardAdType);
        RequestInterstitial();
        ReleaseBlock();
    } else if (format == AdFormat::REWARDED_VIDEO && state == AdState::STATE_CLOSEED) {
        // The slot just closed is neither loading nor showing, so it is refilled here while the
        // index moves on to the next one. With two slots the index goes 0, 1, 0; max(1, ...)
        // avoids a division by zero when there are no slots.
        RequestMultiRewardAd();
        _curShowRewardAdindex = (_curShowRewardAdindex + 1) % std::max(1, static_cast<int>(_rewrdedAdInfo.size()));
        _isDone = true;
        if (_onCloseCallback) _onCloseCallback(_rewardSuccess, _rewardAdType);
        ReleaseBlock();
    } else if (format == AdFormat::REWARDED_VIDEO && state == AdState::STATE_SHOW_ERROR) {
        // The index stays where it is: this slot is no longer STATE_LOADEED, so the next
        // ShowRewardedAd looks for another loaded one.
        _isDone = true;
        std::string msg;
        if (_curShowRewardAdindex >= 0 && _curShowRewardAdindex < static_cast<int>(_rewrdedAdInfo.size()))
            msg = _rewrdedAdInfo[_curShowRewardAdindex]._errorMsg;
        if (_onErrorCallback) _onErrorCallback(msg);
        ReleaseBlock();
    }
}

void ADManager::EnableBanner(bool enable) {
    if (!_isInit) return;
    // Until a banner has loaded, the call only requests one and enable is not remembered; that
    // first banner loads hidden, so the caller has to call again. StartBanner avoids this by
    // waiting for IsVisibleBanner first.
    if (!_bannerAdInfo._adObj || !_isVisibleBanner) {
        RequestBanner();
        return;
    }
    if (enable) _bannerAdInfo._adObj->Show();
    else _bannerAdInfo._adObj->Hide();
    _isShowBanner = enable;
}

// Depends only on whether a banner object exists, so a hidden or still loading banner also reports
// 100.
float ADManager::GetBannerHightInPixels() const { return _bannerAdInfo._adObj ? 100.0f : 0.0f; }

} // namespace Orvane
