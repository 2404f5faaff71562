#include "app/Startup.h"

#include "core/GameManager.h"
#include "core/SceneBase.h"
#include "platform/input/Input.h"
#include "platform/sdk/ads/HouseAds.h"
#include "platform/sdk/social/SocialSdk.h"
#include "platform/time/Time.h"
#include "services/ADManager.h"
#include "services/AnalyticsManager.h"

namespace Orvane {

void ConfigureStartup(const AppOptions& options) {
    using Step = GameManager::StartupStep;

    HouseAds::Settings ads;
    ads.behaviour = HouseAds::BehaviourFromName(options.ads);
    HouseAds::Configure(ads);

    GameManager::SetStartupStep(Step::SocialSdk, [] {
        if (SocialSdk::IsInitialized()) {
            SocialSdk::ActivateApp();
            return;
        }
        SocialSdk::Init(
            [] {
                if (SocialSdk::IsInitialized()) SocialSdk::ActivateApp();
            },
            [](bool hidden) { Time::TimeScale(hidden ? 0.0f : 1.0f); });
    });
    GameManager::SetStartupStep(Step::Analytics, [] { AnalyticsManager::Instance()->Init(); });
    GameManager::SetStartupStep(Step::Advertising, [] { ADManager::Instance()->Init(); });

    SceneBase::GetHooks().backKeyDown = [] { return Input::BackKeyDown(); };
}

} // namespace Orvane
