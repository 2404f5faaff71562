#pragma once
// The one gateway to the ad network: a banner, an interstitial and a ring of pre-loaded rewarded videos.
// Ad events only record state; a polling task turns state changes into the caller's callbacks.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CommonBehaviour.h"
#include "platform/sdk/ads/HouseAds.h"

namespace Orvane {

enum class AdFormat : int32_t { None = 0, BANNER = 1, INTERSTITIAL = 2, REWARDED_VIDEO = 3 };
enum class RewardAdType : int32_t { None = 0, COMMON_INTERSTITIAL = 1, IG_CONTINUE_GAME = 2, GET_SKIN = 3 };
enum class AdState : int32_t {
    STATE_NONE = 0,
    STATE_REQUEST = 1,
    STATE_LOADEED = 2,
    STATE_SHOW = 3,
    STATE_CLOSEED = 4,
    STATE_SHOW_ERROR = 5,
    STATE_LOAD_ERROR = 6,
    STATE_DONE = 7,
};

// Ad unit identifiers: settings, overridable by environment variables of the same name.
struct AdUnitSettings {
    std::string banner = "house-banner-main";
    std::string interstitial = "house-interstitial-main";
    std::string rewarded = "house-rewarded-main";
    static AdUnitSettings Load();
};

class ADManager : public DontDestroyOnLoadObject<ADManager> {
public:
    using CloseCallback = std::function<void(bool success, RewardAdType type)>;
    using ErrorCallback = std::function<void(const std::string& message)>;

    static ADManager* Instance();
    static ADManager* Existing() { return DontDestroyOnLoadObject<ADManager>::Instance(); }

    bool IsInit() const { return _isInit; }
    bool IsVisibleBanner() const { return _isVisibleBanner; }
    bool IsShowBanner() const { return _isShowBanner; }
    bool IsShowADforInGamePauseCheck() const { return _isShowADforInGamePauseCheck; }
    void IsShowADforInGamePauseCheck(bool v) { _isShowADforInGamePauseCheck = v; }
    int ADAppearCount() const { return _adAppearCount; }
    void ADAppearCount(int v) { _adAppearCount = v; }
    int CurrentRewardSlot() const { return _curShowRewardAdindex; }

    void Init();
    bool IsNotUseAD() const { return false; }
    std::string GetADID(AdFormat format) const;
    AdState GetAdState(AdFormat format) const;
    bool IsValidAd(AdFormat format) const;
    bool IsValidRewardedAd() const;
    void RequestAll();
    void RequestMultiRewardAd();
    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardAd(int index);
    bool ShowAd(AdFormat format, RewardAdType rewardAdType, CloseCallback onClosed, ErrorCallback onError);
    void EnableBanner(bool enable);
    float GetBannerHightInPixels() const;
    // The player's tracking answer: personalized ads only when allowed. Kept until the network is up.
    void SetTrackingConsent(bool allowed);
    // 0 not told yet, 1 allowed, 2 not allowed.
    int TrackingConsent() const { return _trackingConsent; }


    void OnDestroy() override;

protected:
    bool OnCreate() override;

private:
    struct BannerAdInfo {
        std::unique_ptr<HouseAds::BannerView> _adObj;
        AdState _adState = AdState::STATE_NONE;
    };
    struct InterstitialAdInfo {
        std::unique_ptr<HouseAds::InterstitialAd> _adObj;
        AdState _adState = AdState::STATE_NONE;
        std::string _errorMsg;
    };
    struct RewardAdInfo {
        std::unique_ptr<HouseAds::RewardedAd> _adObj;
        AdState _adState = AdState::STATE_NONE;
        std::string _errorMsg;
    };

    void ShowRewardedAd();
    // The game's sound is muted while one of its full-screen ads is up.
    void MuteWhileShown(HouseAds::FullScreenAd* ad);
    void SoundForAd(bool adShown);
    Task CheckAdState(AdFormat format);
    void AdStateChangeEvent(AdFormat format, AdState state);
    void ReleaseBlock();

    AdUnitSettings _units;
    int _maxCachingRewardAd = 2;
    CloseCallback _onCloseCallback;
    ErrorCallback _onErrorCallback;
    bool _isInit = false;
    bool _initStarted = false;
    int _curShowRewardAdindex = 0;
    bool _isVisibleBanner = false;
    bool _rewardSuccess = false;
    bool _isDone = true;
    bool _isShowBanner = false;
    bool _soundMutedForAd = false;
    RewardAdType _rewardAdType = RewardAdType::None;
    BannerAdInfo _bannerAdInfo;
    InterstitialAdInfo _interstitialAdInfo;
    std::vector<RewardAdInfo> _rewrdedAdInfo;
    bool _isShowADforInGamePauseCheck = false;
    int _adAppearCount = 0;
    int _trackingConsent = 0;
    void PassTrackingConsent() const;
};

} // namespace Orvane
