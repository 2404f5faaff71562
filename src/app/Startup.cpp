#include "app/Startup.h"

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/PlayDataManager.h"
#include "core/SceneBase.h"
#include "data/GameDataStartup.h"
#include "data/DataSettings.h"
#include "data/ResourceLoad.h"
#include "localization/LanguageType.h"
#include "localization/LanguageUtility.h"
#include "localization/LocalizationStartup.h"
#include "platform/input/Input.h"
#include "platform/sdk/ads/HouseAds.h"
#include "platform/sdk/notifications/LocalNotifications.h"
#include "platform/sdk/social/SocialSdk.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "save/OffLineDataManager.h"
#include "save/OptionDataManager.h"
#include "scenes/StartupScenes.h"
#include "services/ADManager.h"
#include "services/AnalyticsManager.h"
#include "services/NotificationManager.h"
#include "ui/LoadingBlock.h"
#include "popups/dialogs/MessageBox.h"
#include "popups/dialogs/SaveFailureNotice.h"
#include "ui/TextLookup.h"

namespace Orvane {

void ConfigureStartup(const AppOptions& options) {
    using Step = GameManager::StartupStep;

    HouseAds::Settings ads;
    ads.behaviour = HouseAds::BehaviourFromName(options.ads);
    HouseAds::Configure(ads);

    GameManager::SetStartupStep(Step::InitTween, [] { Tween::Init(TweenSettings{}); });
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
    notifications.desktop = !options.headless && !options.offscreen;
    LocalNotifications::Configure(notifications);
    GameManager::SetStartupStep(Step::Notifications, [] {
        NotificationManager::Instance();
        LocalNotifications::Start();
    });

    // Seams between the layers.
    OffLineDataManager::MissionClearHook = [](int32_t skinIndex) {
        AnalyticsManager::Instance()->LogEvent("mission_clear", "index", static_cast<int>(skinIndex));
    };
    auto& scene = SceneBase::GetHooks();
    scene.networkStateChanged = [](int reachability) {
        if (CommonPlayDataProc* common = PlayDataManager::Instance()->Common()) common->ChangeNetworkState(reachability);
    };
    scene.backKeyDown = [] { return Input::BackKeyDown(); };
    scene.loadingBlockShown = [] { return LoadingBlockUtility::IsLoading(); };
    scene.askQuit = [](const std::string& key, std::function<void()> onConfirm) {
        MessageBoxUtility::MessageBoxConfirmCancel(TextLookup::Get(key), std::move(onConfirm));
    };
    scene.clearMessageBoxes = [] {
        MessageBoxUtility::MessageBoxClear();
        SaveFailureNotice::BoxesCleared();
    };
    SaveFailureNotice::Install();
    scene.clearToast = [] {
        if (TossMessage* t = TossMessage::Instance()) t->Clear(true);
    };
    scene.resetEffectLoopChannel = [] {
        SoundManager* s = SoundManager::Instance();
        if (AudioSource* loop = s ? s->EffectSoundLoop() : nullptr) s->ClearAudioSource(loop);
    };
    // Sound is muted while a full-screen ad is up.
    HouseAds::FullScreenChanged = [](bool open) {
        SoundManager* s = SoundManager::Instance();
        if (!s) return;
        if (open) s->StopSoundForAD();
        else s->RestoreSoundForAD();
    };
}

} // namespace Orvane
