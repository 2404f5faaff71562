/*
 * Builds the logo, title and in-game scenes in code and plays each one's opening as a coroutine.
 * Register stores a builder for each engine scene; the builder lays down the shared base objects,
 * then adds the scene's component, whose Start launches StartScene. The logo ends by telling the
 * scene loader to go on. The in-game scene fades in and runs its one-time steps in a fixed order,
 * then flags the game manager as initialized so that a later load skips them. The play event,
 * GameReady and the banner wait follow on each load.
 */
#include "scenes/StartupScenes.h"

#include <algorithm>
#include <utility>

#include "core/FadeInOut.h"
#include "core/GameManager.h"
#include "core/SceneControllManager.h"
#include "core/SceneLoader.h"
#include "platform/engine/Log.h"
#include "platform/sdk/social/SocialSdk.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/time/Time.h"
#include "platform/time/WallClock.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UIBuilder.h"
#include "save/OffLineDataManager.h"
#include "save/OptionDataManager.h"
#include "services/ADManager.h"
#include "services/AnalyticsManager.h"
#include "services/HouseAdOverlay.h"
#include "services/NotificationManager.h"
#include "core/GameContext.h"
#include "core/IDialogs.h"
#include "scenes/GameStart.h"
#include "scenes/PolicyNotice.h"
#include "ui/EmberMark.h"
#include "ui/LoadingBlock.h"

namespace Orvane {

namespace {
const Color kNight = Color::Hex(EmberMark::kNight);

// Gives the fade component two callbacks through which it colours and toggles a stretched black
// image, so the component itself needs no link to the UI objects built here.
FadeInOut* AddFade(float duration) {
    UINode canvas = UIBuilder::Canvas("Fade", 29000);
    canvas.Get<Canvas>()->SortingLayerName("Forward");
    UINode img = canvas.Child("FadeImage", Anchor::Stretch()).Image(Color::Black()).RaycastTarget(true);
    FadeInOut* fade = canvas.Add<FadeInOut>();
    Ref<Image> image(img.Get<Image>());
    Ref<GameObject> go(img.Go());
    // Captures a Ref and tests it at each call, because the fade keeps this callback beyond the
    // end of AddFade.
    fade->_fadeImageColor = [image](Color c) {
        if (image) image->Color(c);
    };
    fade->_fadeImageShow = [go](bool on) {
        if (go) go->SetActive(on);
    };
    fade->_fadeDurationTime = duration;
    // Applies the fade's starting colour now, so that the image does not depend on a first fade
    // step to look right.
    if (image) image->Color(fade->_defaultColor);
    return fade;
}

// Only stores the target. Loading starts when someone calls SceneLoad: the end of the logo
// sequence, or the fade-out callback of the in-game scene.
SceneLoader* AddLoader(SceneType next) {
    SceneLoader* loader = GameObject::Create("SceneLoader")->AddComponent<SceneLoader>();
    loader->_loadsceneType = next;
    loader->_useAsync = true;
    return loader;
}

// Our logo: the ember mark and the word mark.
UINode BuildLogo(UINode& parent) {
    constexpr float kY = 60;  // the logo's box on the screen; its parts are placed from the screen's centre
    UINode logo = parent.Child("Logo", Anchor::Center(900, 900, 0, kY));
    // This group on the root is the CanvasGroup that Register hands to LogoScene as logoImage.
    logo.Group(0);
    // Child positions count from the logo box, which already sits kY above the centre, so kY is
    // taken off again. A part meant for y = 100 gets 40 inside the box, and 60 + 40 puts it at 100
    // on the screen.
    UINode mark = logo.Child("Mark", Anchor::Center(EmberMark::kBox, EmberMark::kBox, 0, EmberMark::kMarkY - kY));
    for (const auto& s : EmberMark::kShapes) {
        UINode part = mark.Child(s.angle == 0 ? "Coal" : "Flame", Anchor::Center(s.width, s.height, s.x, s.y))
                          .Image(Color::Hex(s.rgb));
        if (s.angle != 0) part.GetTransform()->LocalEulerAngles({0, 0, s.angle});
    }
    const std::pair<const char*, EmberMark::Line> lines[] = {{"Word", EmberMark::kWord}, {"Tag", EmberMark::kTag}};
    for (const auto& [name, l] : lines) {
        Color c = Color::Hex(l.rgb);
        c.a = l.alpha;
        logo.Child(name, Anchor::Center(900, l.height, 0, l.y - kY)).Label(l.text, l.size, TextAnchor::MiddleCenter, c);
    }
    return logo;
}

// Each scene builder calls this before it adds its own component, because StartScene and the
// in-game builder look up the fade and the loader through their Instance().
void BaseObjects(SceneType next, float fadeDuration) {
    GameManager::Instance();  // the core comes up before any scene controller
    StartupScenes::CreateDialogs();
    UIBuilder::EventSystemObject();
    AddFade(fadeDuration);
    AddLoader(next);
}
} // namespace

void StartupScenes::CreateDialogs() {
    GameContext::Current().Dialogs().CreateMessageBox();
    LoadingBlockUI::Create();
    TossMessage::Create();
    HouseAdOverlay::Create();
}

// ---- logo ----

void LogoScene::Awake() {
    SceneBase::Awake();
    // The builder assigns logoImage only after AddComponent, so it can still be null here; for
    // that case the builder sets the alpha to 0 itself.
    if (logoImage) logoImage->Alpha(0);
}

void LogoScene::Start() {
    SceneBase::Start();
    // Comes before StartTask, so StartScene asks _logoShown after this work and not before it.
    if (_prepare) _prepare();
    _onScreen = true;
    StartTask(StartScene());
}

Task LogoScene::StartScene() {
    FadeInOut* fade = FadeInOut::Instance();
    // Shown before: no fade from black, the logo's own fade-in and hold go on from where they are.
    float shown = _logoShown ? std::max(0.0f, _logoShown()) : 0.0f;
    float fadeIn = _logoAlphaAniTime, hold = _logoDelayTime;
    if (shown > 0) {
        if (fade) fade->ForceFadeIn();
        // With both times at 1 s: shown = 0.5 gives in = 0.5, alpha 0.75, 0.5 s of fade-in left
        // and the full hold. shown = 1.5 gives alpha 1, no fade-in and 0.5 s of hold. From 2 s on
        // both are 0 and the fade-out starts at once.
        float in = fadeIn > 0 ? std::min(1.0f, shown / fadeIn) : 1.0f;
        if (logoImage) logoImage->Alpha(1 - (1 - in) * (1 - in));  // where the default ease has got to
        fadeIn = std::max(0.0f, fadeIn - shown);
        hold = std::max(0.0f, hold - std::max(0.0f, shown - _logoAlphaAniTime));
    } else if (fade) {
        fade->FadeIn();
        // FadeIn only starts the fade; this wait keeps the logo from appearing until the black is
        // gone.
        co_await WaitForSeconds(fade->FadeDurationTime());
    }
    if (logoImage) {
        CanvasGroup* g = logoImage.Get();
        Sequence seq = Tween::CreateSequence();
        // Left out when the logo is already fully visible. Otherwise the tween reads its start
        // from the group, so a logo picked up at 0.75 goes on from there.
        if (fadeIn > 0)
            seq.Append(Tween::To([g] { return g->Alpha(); }, [g](float a) { g->Alpha(a); }, 1.0f, fadeIn).SetTarget(g));
        seq.AppendInterval(hold);
        seq.Append(Tween::To([g] { return g->Alpha(); }, [g](float a) { g->Alpha(a); }, 0.0f, _logoAlphaAniTime).SetTarget(g));
        co_await seq.WaitForCompletion();
    }
    // Set before SceneLoad, so LogoSequenceDone is already true when loading begins. Without a
    // logoImage the code gets here straight after the fade.
    _done = true;
    if (SceneLoader* l = SceneLoader::Instance()) l->SceneLoad();
}

// ---- title ----

void TitleScene::Start() {
    SceneBase::Start();
    StartTask(StartScene());
}

Task TitleScene::StartScene() {
    if (FadeInOut* fade = FadeInOut::Instance()) {
        fade->FadeIn();
        co_await WaitForSeconds(fade->FadeDurationTime());
    }
}

// ---- in-game ----

void InGameScene::Awake() {
    SceneBase::Awake();
    // Done in Awake so that Instance() finds the scene before its Start. When the scene is
    // reloaded, the new copy replaces the old one in the slot.
    InstanceSlot() = this;
}

void InGameScene::Start() {
    SceneBase::Start();
    // Clears _checkPolicy before the start-up task runs, since CheckPolicy waits for it to become
    // true.
    Init();
    StartTask(StartScene());
}

void InGameScene::OnDestroy() {
    // StartBanner loops until a banner has loaded, which may never happen, so the task has to be
    // stopped along with the scene.
    _banner.Stop();
    SceneBase::OnDestroy();
}

// The condition is tested before the clock: one that already holds finishes without waiting a
// frame, and one that comes true on the last frame still counts as success. Unscaled time keeps
// the limit running while the game's time scale is 0.
Task InGameScene::CheckTimeout(std::function<bool()> condition, std::function<void(bool)> onResult, float timeout) {
    float elapsed = 0;
    bool timedOut = false;
    while (!condition()) {
        if (elapsed >= timeout) {
            timedOut = true;
            break;
        }
        co_await NextFrame{};
        elapsed += Time::UnscaledDeltaTime();
    }
    if (onResult) onResult(timedOut);
}

Task InGameScene::StartScene() {
    if (FadeInOut* fade = FadeInOut::Instance()) {
        fade->FadeIn();
        co_await WaitForSeconds(fade->FadeDurationTime());
    }
    GameManager* gm = GameManager::Instance();
    // If no service answers, the waits for the social SDK, the ads, the push permission and
    // analytics take about 5 s each, some 20 s together. The policy notice adds however long the
    // player needs.
    if (!gm->IsGameInitializeComplete()) {
        co_await CheckTimeout([] { return SocialSdk::IsInitialized(); },
                              [](bool t) {
                                  if (t) Log::Warning("Social SDK did not come up in time; going on without it");
                              },
                              kServiceTimeout);
        co_await RequestAds();
        co_await CheckPolicy();
        FirstSkin();
        co_await RateTime();
        co_await Tutorial();
        co_await ABTestInit();
        UpdatePush();
        // Set after the last step, so a start-up that was cut short runs again from the top on the
        // next load.
        gm->IsGameInitializeComplete(true);
    }
    // A missing network state counts as offline.
    bool online = GameManager::NetworkState() && GameManager::NetworkState()->IsOnLine();
    AnalyticsManager::Instance()->LogEvent(online ? "online_play" : "offline_play");
    GameContext::Current().GameStart().GameReady();
    // Not awaited, as the banner may come late or not at all; _startDone therefore says nothing
    // about the banner.
    _banner.Start(this, StartBanner());
    _startDone = true;
}

Task InGameScene::RequestAds() {
    ADManager* ads = ADManager::Instance();
    bool timedOut = false;
    // The lambda may write to this local by reference because co_await keeps the frame alive until
    // CheckTimeout has finished. The other waits below rely on the same thing.
    co_await CheckTimeout([ads] { return ads->IsInit(); }, [&timedOut](bool t) { timedOut = t; }, kServiceTimeout);
    if (timedOut) {
        Log::Warning("The ad network did not come up in time; ads are requested when it does");
        co_return;
    }
    // Has to come after IsInit: RequestBanner returns without doing anything before that.
    ads->RequestAll();
}

Task InGameScene::CheckPolicy() {
    OptionDataManager* options = OptionDataManager::Instance();
    // A policy agreed to earlier skips the push permission request below as well.
    if (options->CheckPolicy()) {
        _checkPolicy = true;
        co_return;
    }
    bool shown = GameContext::Current().PolicyNotice().Open(Bound(this, [this] { _checkPolicy = true; }));
    if (!shown) {
        // A scene without the notice: nothing is agreed, so no permission is asked for.
        _checkPolicy = true;
        co_return;
    }
    while (!_checkPolicy) co_await NextFrame{};
    // The wait above has no timeout, so start-up stays there until the notice calls back. With
    // local push switched off there is nothing to ask permission for.
    if (!options->LocalPush()) co_return;
    // Cleared before the request, so that an answer arriving at once is not wiped out.
    _permissionAnswered = false;
    auto answered = Bound(this, [this] { _permissionAnswered = true; });
    // A grant, a refusal and an error all count as an answer; only the waiting ends here, the
    // result is not kept.
    NotificationManager::Instance()->RequestPermission(
        false, [answered](bool) { answered(); }, [answered](const std::string&) { answered(); });
    bool timedOut = false;
    co_await CheckTimeout([this] { return _permissionAnswered; }, [&timedOut](bool t) { timedOut = t; },
                          kServiceTimeout);
    if (timedOut) Log::Warning("The notification service did not answer the permission request in time");
}

void InGameScene::FirstSkin() {
    OffLineDataManager* data = OffLineDataManager::Instance();
    // An index of 0 or less is taken as having no skin yet; without skin data nothing is granted.
    if (data->SkinData() && data->SkinData()->CurrentSkinIndex() <= 0) data->GrantFirstSkins();  // saves too
}

Task InGameScene::RateTime() {
    co_await NextFrame{};
    OptionDataManager* options = OptionDataManager::Instance();
    // Written once: later runs keep the first time.
    if (!options->HasRateTime()) options->WriteRateTime(WallClock::Now());
}

Task InGameScene::Tutorial() {
    OffLineDataManager* data = OffLineDataManager::Instance();
    // The mere presence of the key marks the tutorial as complete, whatever its value. Without
    // play data, complete stays false and tutorial mode is switched on.
    if (PreferenceStore::Default().HasKey("ABTest") && data->PlayGameData()) {
        data->PlayGameData()->IsTutorialComplete(true);
    }
    bool complete = data->PlayGameData() && data->PlayGameData()->IsTutorialComplete();
    GameContext::Current().GameStart().SetTutorialMode(!complete);
    co_await NextFrame{};
}

Task InGameScene::ABTestInit() {
    AnalyticsManager* a = AnalyticsManager::Instance();
    bool timedOut = false;
    co_await CheckTimeout([a] { return a->IsInit(); }, [&timedOut](bool t) { timedOut = t; }, kServiceTimeout);
    if (timedOut) Log::Warning("Analytics did not come up in time; the default round time and skin box stay");
    // timedOut is decided once for both settings, so they come either both from analytics or both
    // from the defaults.
    int64_t roundTime = timedOut ? AnalyticsManager::DefaultABTestValue("gameover_time")
                                 : a->GetABTestValue("gameover_time");
    int64_t openType = timedOut ? AnalyticsManager::DefaultABTestValue("char_get_opentype")
                                : a->GetABTestValue("char_get_opentype");
    IGameStart& game = GameContext::Current().GameStart();
    game.SetRoundTime(static_cast<int>(roundTime));
    game.SetSkinBoxOpenType(static_cast<int>(openType));
}

void InGameScene::UpdatePush() { NotificationSchedule::UpdatePush(); }

Task InGameScene::StartBanner() {
    ADManager* ads = ADManager::Instance();
    while (!ads->IsVisibleBanner()) co_await NextFrame{};
    // The first banner is hidden as it loads, and this call brings it up. After a scene reload the
    // flag is already true, so the loop ends at once.
    ads->EnableBanner(true);
}

// ---- registration ----

void StartupScenes::Register(Setup setup) {
    SceneControllManager::Declare(LogoScene::Info);
    SceneControllManager::Declare(TitleScene::Info);
    SceneControllManager::Declare(InGameScene::Info);
    // The builders outlive this call and can run more than once, so they own their callbacks
    // instead of referring to setup.
    SceneManager::Register("Logo", [prepare = setup.prepareField, logoShown = setup.logoShown](Scene&) {
        BaseObjects(SceneType::Ingame, 0.5f);
        UINode canvas = UIBuilder::Canvas("LogoCanvas", 0);
        canvas.Child("Background", Anchor::Stretch()).Image(kNight);
        UINode logo = BuildLogo(canvas);
        LogoScene* scene = GameObject::Create("LogoScene")->AddComponent<LogoScene>();
        scene->logoImage = logo.Get<CanvasGroup>();
        scene->logoImage->Alpha(0);
        // Start reads _prepare and StartScene reads _logoShown, so both must be assigned before
        // Start runs.
        scene->_prepare = prepare;
        scene->_logoShown = logoShown;
    });
    SceneManager::Register("Title", [](Scene&) {
        // The title never calls SceneLoad, so its loader gets no target.
        BaseObjects(SceneType::None, 0.5f);
        GameObject::Create("TitleScene")->AddComponent<TitleScene>();
    });
    SceneManager::Register("InGame", [buildField = std::move(setup.buildField)](Scene& s) {
        BaseObjects(SceneType::Ingame, 0.5f);
        // The fade-out before leaving (after a language change) reloads this scene.
        FadeInOut* fade = FadeInOut::Instance();
        // BaseObjects has just created the fade, hence no null check. The loader's target is
        // Ingame, which is why SceneLoad brings this same scene back.
        fade->_fadeOutEnd.push_back([] {
            if (SceneLoader* l = SceneLoader::Instance()) l->SceneLoad();
        });
        GameObject::Create("InGameScene")->AddComponent<InGameScene>();
        if (buildField) buildField(s);
    });
}

} // namespace Orvane
