/*
 * Prepares a run before the application core comes up. The ad and notification settings and the
 * save-failure notice take effect at once; the rest is registered as steps for GameManager to run
 * later. The step lambdas capture nothing, so the options need not outlive this call.
 */
#include "app/Startup.h"

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "data/GameDataStartup.h"
#include "data/ResourceLoad.h"
#include "localization/LocalizationStartup.h"
#include "platform/sdk/ads/HouseAds.h"
#include "platform/sdk/notifications/LocalNotifications.h"
#include "platform/sdk/social/SocialSdk.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "save/OffLineDataManager.h"
#include "save/OptionDataManager.h"
#include "services/ADManager.h"
#include "services/AnalyticsManager.h"
#include "services/NotificationManager.h"
#include "popups/dialogs/SaveFailureNotice.h"

namespace Orvane {

void ConfigureStartup(const AppOptions& options) {
    using Step = GameManager::StartupStep;

    // Set directly and not in a step, so the network already has its behaviour when the
    // Advertising step starts the ad manager.
    HouseAds::Settings ads;
    ads.behaviour = HouseAds::BehaviourFromName(options.ads);
    HouseAds::Configure(ads);

    GameManager::SetStartupStep(Step::InitTween, [] { Tween::Init(TweenSettings{}); });
    GameManager::SetStartupStep(Step::SocialSdk, [] {
        if (SocialSdk::IsInitialized()) {
            SocialSdk::ActivateApp();
            return;
        }
        // Activation waits for the first callback, which checks again that the SDK really is
        // initialised. The second stops game time while the game is hidden and afterwards sets the
        // scale to 1, whatever it was before.
        SocialSdk::Init(
            [] {
                if (SocialSdk::IsInitialized()) SocialSdk::ActivateApp();
            },
            [](bool hidden) { Time::TimeScale(hidden ? 0.0f : 1.0f); });
    });
    GameManager::SetStartupStep(Step::LoadPlayerRecords, [] {
        OffLineDataManager::Instance()->LoadGameData();
        OffLineDataManager::Instance()->LoadSkinData();
    });
    GameManager::SetStartupStep(Step::Analytics, [] { AnalyticsManager::Instance()->Init(); });
    GameManager::SetStartupStep(Step::AssetCatalog, [] { ResourceLoad::Initialize(); });
    GameManager::SetStartupStep(Step::Sound, [] { SoundManager::Instance()->Initialize(); });
    GameManager::SetStartupStep(Step::Options, [] { OptionDataManager::Instance()->LoadOptionData(); });
    GameDataStartup::Register();
    LocalizationStartup::Register();
    GameManager::SetStartupStep(Step::DefaultSound, [] { SoundManager::Instance()->LoadDefaultSound(); });
    // The tracking question and the game services are ready to be called; this game does not call them.
    GameManager::SetStartupStep(Step::Advertising, [] { ADManager::Instance()->Init(); });
    // Notifications: the service shows what fell due while the game was away; the in-game start-up
    // rebuilds the schedule.
    LocalNotifications::Settings notifications;
    // Desktop notifications need a run that is neither headless nor offscreen; either option alone
    // turns them off.
    notifications.desktop = !options.headless && !options.offscreen;
    LocalNotifications::Configure(notifications);
    GameManager::SetStartupStep(Step::Notifications, [] {
        NotificationManager::Instance();
        LocalNotifications::Start();
    });

    // Installed now and not as a step, so it is in place before the step that loads the player
    // records.
    SaveFailureNotice::Current().Install();
}

} // namespace Orvane
