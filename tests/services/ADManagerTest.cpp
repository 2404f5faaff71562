/*
 * Runs ADManager against the HouseAds provider in stepped time and checks what the caller of
 * ShowAd learns. The order matters: HouseAds is configured before the manager is fetched, then
 * Init, a wait, RequestAll and another wait make the ads ready. The manager learns of a close by
 * polling, so the tests step time after PressClose before they check the result callback. A second
 * fixture repeats the set-up with a provider that has no ads.
 */
#include <gtest/gtest.h>

#include <vector>

#include "audio/SoundManager.h"
#include "core/GameContext.h"
#include "core/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "services/ADManager.h"
#include "support/EngineFixture.h"

namespace Orvane {
namespace {

class Ads : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        HouseAds::Settings s;
        // Taken from a member, so a derived fixture can choose it before calling this SetUp.
        s.behaviour = behaviour;
        HouseAds::Configure(s);
        GameManager::Instance();
        ads = ADManager::Instance();
    }
    void Ready() {
        ads->Init();
        StepSeconds(0.5);
        ASSERT_TRUE(ads->IsInit());
        ads->RequestAll();
        StepSeconds(1);
    }
    // Shows a rewarded video, waits `watch` seconds and closes it.
    void WatchRewarded(float watch, bool* success, int* slot) {
        *slot = ads->CurrentRewardSlot();
        // The slot was noted before the show, so it names the one this video uses. The callback
        // writes through `success`, which therefore has to live until the close is reported.
        ASSERT_TRUE(ads->ShowAd(AdFormat::REWARDED_VIDEO, RewardAdType::GET_SKIN,
                                [success](bool ok, RewardAdType t) {
                                    EXPECT_EQ(t, RewardAdType::GET_SKIN);
                                    *success = ok;
                                },
                                nullptr));
        StepSeconds(watch);
        HouseAds::PressClose();
        StepSeconds(1.0);
    }
    HouseAds::Behaviour behaviour = HouseAds::Behaviour::Fill;
    ADManager* ads = nullptr;
};

TEST_F(Ads, ShowBeforeInitReportsTheErrorAndBannerNeverShowsFullScreen) {
    std::string error;
    EXPECT_FALSE(ads->ShowAd(AdFormat::REWARDED_VIDEO, RewardAdType::GET_SKIN, nullptr,
                             [&](const std::string& m) { error = m; }));
    EXPECT_EQ(error, "SDK is Not Init Completed!");
    Ready();
    bool called = false;
    // A banner is turned down by the return value alone: neither callback runs.
    EXPECT_FALSE(ads->ShowAd(AdFormat::BANNER, RewardAdType::None, [&](bool, RewardAdType) { called = true; },
                             [&](const std::string&) { called = true; }));
    EXPECT_FALSE(called);
}

TEST_F(Ads, RewardedSlotsAreUsedInTurnAndEarlyCloseGivesNoReward) {
    Ready();
    bool success = false;
    int slot = -1;
    std::vector<int> slots;
    for (int i = 0; i < 3; ++i) {
        WatchRewarded(6.0f, &success, &slot);
        EXPECT_TRUE(success);
        slots.push_back(slot);
    }
    EXPECT_EQ(slots, (std::vector<int>{0, 1, 0}));
    // `success` is still true from the third video, so the false below must have been written by
    // the callback. The countdown ends somewhere after these 2 s and within the 6 s used above.
    WatchRewarded(2.0f, &success, &slot);
    EXPECT_FALSE(success) << "closed before the countdown ended";
}

TEST_F(Ads, AnAdOfTheSameFormatOnScreenRefusesASecondShow) {
    Ready();
    int closed = 0;
    bool success = false;
    RewardAdType type = RewardAdType::None;
    ASSERT_TRUE(ads->ShowAd(AdFormat::INTERSTITIAL, RewardAdType::COMMON_INTERSTITIAL,
                            [&](bool ok, RewardAdType t) {
                                ++closed;
                                success = ok;
                                type = t;
                            },
                            nullptr));
    StepFrames(2);
    bool refusedCalled = false;
    EXPECT_FALSE(ads->ShowAd(AdFormat::INTERSTITIAL, RewardAdType::COMMON_INTERSTITIAL,
                             [&](bool, RewardAdType) { refusedCalled = true; },
                             [&](const std::string&) { refusedCalled = true; }));
    // Two frames after the show the close button does nothing yet, so the ad stays current until
    // the press that follows 3.5 s later.
    HouseAds::PressClose();
    EXPECT_NE(HouseAds::Current(), nullptr) << "the close button comes after a few seconds";
    StepSeconds(3.5);
    EXPECT_EQ(closed, 0) << "still on screen";
    HouseAds::PressClose();
    EXPECT_EQ(HouseAds::Current(), nullptr);
    StepSeconds(0.5);  // the state poll runs every 0.1 s
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(success);
    EXPECT_EQ(type, RewardAdType::COMMON_INTERSTITIAL);
    EXPECT_FALSE(refusedCalled) << "a refused show reports nothing";
    // About twenty more polls run in these 2 s; a close reported on each poll would raise the
    // count.
    StepSeconds(2);
    EXPECT_EQ(closed, 1) << "reported once";
}

// The game's sound is muted for as long as one of its full-screen ads is up, whichever kind.
TEST_F(Ads, AFullScreenAdMutesTheMusicAndTheLoopUntilItCloses) {
    SoundManager* sound = SoundManager::Instance();
    sound->Initialize();
    Ready();
    for (AdFormat format : {AdFormat::INTERSTITIAL, AdFormat::REWARDED_VIDEO}) {
        EXPECT_FALSE(sound->BGMSound()->Mute());
        ASSERT_TRUE(ads->ShowAd(format, RewardAdType::COMMON_INTERSTITIAL, nullptr, nullptr));
        EXPECT_TRUE(sound->BGMSound()->Mute()) << static_cast<int>(format);
        EXPECT_TRUE(sound->EffectSoundLoop()->Mute());
        StepSeconds(6);
        EXPECT_TRUE(sound->BGMSound()->Mute()) << "still on screen";
        HouseAds::PressClose();
        // No time is stepped between the close and this check, so the sound must come back within
        // the PressClose call and not wait for the poll.
        EXPECT_FALSE(sound->BGMSound()->Mute());
        EXPECT_FALSE(sound->EffectSoundLoop()->Mute());
        StepSeconds(2);
    }
}

TEST_F(Ads, FirstBannerLoadHidesItUntilTheGameEnablesIt) {
    ads->EnableBanner(true);  // before init: nothing
    Ready();
    // IsVisibleBanner is true although HouseAds shows none: the loaded banner stays hidden until
    // the EnableBanner call that follows. The call made before Init is not remembered.
    EXPECT_TRUE(ads->IsVisibleBanner());
    EXPECT_EQ(HouseAds::VisibleBanner(), nullptr);
    ads->EnableBanner(true);
    EXPECT_NE(HouseAds::VisibleBanner(), nullptr);
    EXPECT_TRUE(ads->IsShowBanner());
    EXPECT_FLOAT_EQ(ads->GetBannerHightInPixels(), 100.0f);
}

class AdsNoFill : public Ads {
protected:
    void SetUp() override {
        // Set first, because Ads::SetUp copies `behaviour` into the HouseAds settings.
        behaviour = HouseAds::Behaviour::NoFill;
        Ads::SetUp();
    }
};

TEST_F(AdsNoFill, InterstitialWithoutFillLetsTheCallerGoOnAtOnce) {
    Ready();
    bool ok = false;
    RewardAdType type = RewardAdType::None;
    EXPECT_FALSE(ads->ShowAd(AdFormat::INTERSTITIAL, RewardAdType::COMMON_INTERSTITIAL,
                             [&](bool s, RewardAdType t) {
                                 ok = s;
                                 type = t;
                             },
                             nullptr));
    // The show returned false and yet the callback got true, with no time stepped, so a caller
    // waiting on an interstitial is not held up. A rewarded video without fill reports an error
    // instead.
    EXPECT_TRUE(ok);
    EXPECT_EQ(type, RewardAdType::COMMON_INTERSTITIAL);
    std::string error;
    EXPECT_FALSE(ads->ShowAd(AdFormat::REWARDED_VIDEO, RewardAdType::IG_CONTINUE_GAME, nullptr,
                             [&](const std::string& m) { error = m; }));
    EXPECT_EQ(error, "Nothing To Show AD!");
    EXPECT_EQ(ads->GetAdState(AdFormat::REWARDED_VIDEO), AdState::STATE_REQUEST) << "slots asked again";
}

} // namespace
} // namespace Orvane
