/*
 * Runs the defeat screen: the caught character in a frame, a countdown during which the player may
 * continue by watching a rewarded ad, and a delayed home button. OpenPopUp prepares the texts and
 * the picture, and its tween callback starts the countdown task, the pulse and the home button's
 * fade. The countdown, the home button and an unfinished or failed ad all lead to GotoHomeProc,
 * while a completed ad resumes the game. _open tells the first of these exits from later ones, and
 * _enableHomeBtn holds back the home route until the fade is over. Build must have run first.
 */
#include "platform/engine/Saturating.h"
#include "popups/GameOverPopUp.h"

#include "audio/SoundManager.h"
#include "data/CharacterSkinUtility.h"
#include "data/KeyValueInfoUtility.h"
#include "gameplay/GameController.h"
#include "gameplay/RunnerAnimations.h"
#include "platform/anim/Animator.h"
#include "platform/time/Random.h"
#include "popups/PopupLayout.h"
#include "save/OffLineDataManager.h"
#include "services/ADManager.h"
#include "services/AnalyticsManager.h"
#include "popups/dialogs/MessageBox.h"
#include "ui/TextLookup.h"
#include "ui/TweenAnimationUtility.h"

namespace Orvane {

using namespace PopupLayout;
using namespace PopupKit;

void GameOverPopUp::Build() {
    PopupKit::Frame f = PopupKit::Build(GetGameObject(), "GameOverCanvas");
    _bgImage = f.backdrop.Get<Image>();
    _uiGroup = f.group.Go();
    UINode panel = PopupKit::Card(f.group, "Panel", Anchor::Center(920, 1400, 0, 60));
    PopupKit::Ribbon(panel, 172, kBad);
    _titleText = panel.Child("Title", Anchor::TopBand(190)).Label(TextLookup::Get("GAMEOVER_TITLE"), 92).Get<Text>();
    _dayText = panel.Child("Day", Anchor::Top(860, 90, -215)).Label("", 50, TextAnchor::MiddleCenter, kInk).Get<Text>();
    // The caught picture: the player's character as it was shot, drawn by its own camera on a
    // stage away from the field, in a red frame.
    UINode caught = panel.Child("RenderTextureGroup", Anchor::Center(300, 300, 0, 230));
    UINode gotcha = caught.Child("Gotcha", Anchor::Stretch()).Image(kBad);
    PopupKit::Round(gotcha);
    _stage = PopupLayout::CharacterStage::Build(4, Color::Hex(0xFFE3E0), 276, 276);
    // Closer than the other stages: the square view frames the falling figure, not a standing one.
    if (Camera* cam = _stage.camera.Get()) {
        Transform* ct = cam->GetTransform();
        // Position comes before LookAt, because the rotation is worked out from where the camera
        // stands. The aim is 0.6 above the stage root.
        ct->LocalPosition({0, 1.5f, -3.9f});
        ct->LookAt(_stage.root->GetTransform()->Position() + Vector3{0, 0.6f, 0});
    }
    // Inset so that the frame's rounded corners show around the square view.
    gotcha.Child("CaughtView", Anchor::Stretch(14, 14, 14, 14))
        .Raw(_stage.texture ? _stage.texture->Id() : 0)
        .RaycastTarget(false);
    _gotchaImage = gotcha.Get<Image>();
    _renderTextureGroup = caught.Go();
    // The countdown: a full disc and a draining ring over it, the digit on top.
    UINode count = panel.Child("Count", Anchor::Center(220, 220, 0, -80));
    const SpriteRef disc = PopupKit::Sprite("disc");
    _countBgImage = count.Child("CountBg", Anchor::Stretch()).Image(disc, ImageType::Simple, Color::Hex(0xE9DCCB)).Get<Image>();
    // Siblings draw in the order they are created, which is what makes the ring: a pale disc, the
    // draining disc over it, then a panel-coloured hole inset by 30 on each side. In the 220
    // square the hole is 160 wide, leaving a band of 30 with the digit on top.
    _countAniImage = count.Child("CountAni", Anchor::Stretch()).Filled(disc, FillMethod::Radial360, 1.0f,
                                                                      FillOrigin::Top360, kAccent).Get<Image>();
    count.Child("CountHole", Anchor::Stretch(30, 30, 30, 30)).Image(disc, ImageType::Simple, kPanel);
    _countText = count.Child("Digit", Anchor::Stretch()).Label("5", 120, TextAnchor::MiddleCenter, kInk).Get<Text>();
    UINode cont = PopupKit::TextButton(panel, "Continue", Anchor::Bottom(700, 170, 300), kGood,
                                      TextLookup::Get("GAMEOVER_CONTINUE"), 64);
    cont.Child("Hint", Anchor::Bottom(700, 60, -70)).Label(TextLookup::Get("GAMEOVER_CONTINUE_DESC"), 36,
                                                            TextAnchor::MiddleCenter, kInk).RaycastTarget(false);
    PopupKit::WithIcon(cont, "play");
    cont.OnClick([this] { OnClickContinue(); });
    _continueBtnGroup = cont.Go();
    UINode home = PopupKit::Plate(panel, "Home", Anchor::Bottom(420, 120, 90), kCancel);
    _homebtnIcon = home.Get<Image>();
    _homebtnText = home.Child("Label", Anchor::Stretch(0, PlateLook::kLip, 0, 0))
                       .Label(TextLookup::Get("HOME"), 50)
                       .RaycastTarget(false)
                       .Get<Text>();
    PopupKit::WithIcon(home, "home");
    home.OnClick([this] { OnClickGoHome(); });
    _homeBtn = home.Go();
    // Both groups start hidden. OpenPopUp shows the picture at once and the continue button only
    // when its tween has ended.
    _renderTextureGroup->SetActive(false);
    _continueBtnGroup->SetActive(false);
}

bool GameOverPopUp::ContinueShown() const { return _continueBtnGroup && _continueBtnGroup->ActiveInHierarchy(); }

const std::string& GameOverPopUp::TitleShown() const { return _titleText->GetText(); }

const std::string& GameOverPopUp::ShownDigit() const { return _countText->GetText(); }

// Replaces the model and poses it for the picture.
void GameOverPopUp::GetCharacter(int index) {
    if (GameObject* old = _character.Get()) Destroy(old);
    Animator* anim = nullptr;
    GameObject* model = PopupLayout::BuildCharacter(index, _stage.root->GetTransform(), &anim,
                                                    PopupLayout::CharacterStage::kLayer);
    _character = model;
    // Set to -1 on failure, so the stored index never names a skin that has no model here.
    _skinIndex = model ? index : -1;
    if (!model) return;
    Transform* t = model->GetTransform();
    t->LocalPosition(Vector3::Zero());
    // Turned so that the fall is seen from the side.
    t->LocalEulerAngles({0, 120, 0});
    t->LocalScale(Vector3::One());
    if (anim) {
        auto skin = CharacterSkinUtility::GetCharacterSkinInfo(index);
        // Without skin data the test is false, and the controllers for a non-female skin are used.
        const RunnerControllers& rc = RunnerControllers::For(skin && skin->SkinGender() == SkinGender::Female);
        // Held still in the moment of the shot, as the field showed it.
        anim->ApplyRootMotion(false);
        // The controller goes in before Play, since the state is looked up in it. Play jumps to
        // the chosen moment of the fall and speed 0 then freezes it there.
        if (!rc.die.empty()) anim->Controller(rc.die.front());
        anim->Play(RunnerStates::Die, kShotPoseTime);
        anim->Speed(0);
    }
}

// The frame and the stage behind it are switched together, so the stage is shown only while its
// picture is.
void GameOverPopUp::ShowCaughtView(bool on) {
    _renderTextureGroup->SetActive(on);
    _stage.Show(on);
}

void GameOverPopUp::ShowDigit(size_t i) {
    _shown = i;
    // An index past the end leaves the old text in place, though _shown still records it.
    if (i < _numberSprite.size()) _countText->SetText(_numberSprite[i]);
}

void GameOverPopUp::OpenPopUp(int daycount) {
    AddPopUpIInterface();
    ResetMusicPitch();
    int current = OffLineDataManager::Instance()->SkinData()->CurrentSkinIndex();
    // The posed model is reused until the skin changes or the model is gone.
    if (!_character || _skinIndex != current) GetCharacter(current);
    ShowCaughtView(true);
    _dayCount = daycount;
    _open = true;
    _dayText->SetText(TextLookup::Format("GAMEOVER_DESC", {std::to_string(daycount)}));
    // A day lost to the clock says so; the flow after it is the same as after a shot.
    GameController* gc = GameController::Instance();
    _titleText->SetText(TextLookup::Get(gc && gc->IsTimeUp() ? "GAMEOVER_TIME_UP" : "GAMEOVER_TITLE"));
    ADManager* ads = ADManager::Instance();
    // Counts defeats towards the next interstitial; OnClickGoHome compares the number with its
    // threshold and resets it.
    ads->ADAppearCount(SaturatingAdd(ads->ADAppearCount(), 1));
    // The home button starts invisible and ignores clicks. It becomes active about 1.8 seconds
    // after the opening tween ends: 1.5 of delay plus 0.3 of fade.
    _enableHomeBtn = false;
    _homebtnIcon->Alpha(0);
    _homebtnText->Alpha(0);
    TweenAnimationUtility::OpenPopUpTween(_uiGroup.Get(), _bgImage.Get(), 0, Bound(this, [this] {
        _continueBtnGroup->SetActive(true);
        SoundManager::Instance()->Play(FXSound::GameOver, AudioType::Effect, 1, false);
        // GotoHomeProc or a continue may have killed the last pulse halfway, so the new one starts
        // from normal size.
        _gotchaImage->GetTransform()->LocalScale(Vector3::One());
        _pulse = Tween::Scale(_gotchaImage->GetTransform(), 1.2f, 0.8f).SetLoops(-1, LoopType::Yoyo);
        // Stops a countdown left from an earlier opening, so that two never drive the digit and
        // the ring at once.
        _countCor.Stop();
        ShowDigit(0);
        _countCor.Start(this, SetCount());
        _homeFade = Tween::Value(0.0f, 1.0f, 0.3f, Bound(this,
                                                         [this](float a) {
                                                             _homebtnIcon->Alpha(a);
                                                             _homebtnText->Alpha(a);
                                                         }))
                        .SetDelay(1.5f)
                        .OnComplete(Bound(this, [this] { _enableHomeBtn = true; }));
    }));
}

// Gives each entry but the last one round of 1.2 seconds, in which the ring drains from full to
// empty. Six entries make five rounds, or 6 seconds, before the last one is shown. Writing the
// test as i + 1 < size keeps an empty list from wrapping round below zero.
Task GameOverPopUp::SetCount() {
    for (size_t i = 0; i + 1 < _numberSprite.size(); ++i) {
        ShowDigit(i);
        // Refilled for each round, because the previous tween left the ring empty.
        _countAniImage->FillAmount(1.0f);
        _fill = Tween::FillAmount(_countAniImage.Get(), 0.0f, 1.2f).SetEase(Ease::Linear).OnComplete([] {
            SoundManager::Instance()->Play(FXSound::Roate_Head_End, AudioType::Effect, 1, false);
        });
        co_await _fill.WaitForCompletion();
    }
    ShowDigit(_numberSprite.size() - 1);
    _countAniImage->FillAmount(1.0f);
    _continueBtnGroup->SetActive(false);
    // Time running out takes the same path as a click, so it works only once the home button is
    // enabled. The countdown therefore has to outlast the 1.8 seconds of delay and fade; two
    // rounds, 2.4 seconds, are enough.
    OnClickGoHome();
}

void GameOverPopUp::OnClickContinue() {
    // The task is stopped before the tween it waits on is killed, so the kill cannot move the
    // countdown to its next digit or send the player home during the ad.
    _countCor.Stop();
    if (_fill) _fill.Kill();
    AnalyticsManager::Instance()->LogEvent("continue_game");
    ADManager::Instance()->ShowAd(
        AdFormat::REWARDED_VIDEO, RewardAdType::IG_CONTINUE_GAME,
        Bound(this,
              [this](bool isComplete, RewardAdType type) {
                  // An ad broken off early gives no second chance: the player goes home as if the
                  // button had been pressed.
                  if (!isComplete) {
                      GotoHomeProc();
                      return;
                  }
                  // Completion of an ad of another type changes nothing, and the popup stays open.
                  if (type != RewardAdType::IG_CONTINUE_GAME) return;
                  RemovePopUpIInterface();
                  ShowCaughtView(false);
                  OffLineDataManager* data = OffLineDataManager::Instance();
                  // The continue is counted and saved before the game resumes; at its maximum the
                  // count stays put.
                  data->PlayGameData()->ContinueCount(SaturatingAdd(data->PlayGameData()->ContinueCount(), 1));
                  data->SaveGameData();
                  // From here on GotoHomeProc returns at once, so a late error from the ad cannot
                  // send a resumed game home.
                  _open = false;
                  if (_pulse) _pulse.Kill();
                  // The run resumes only when the closing tween and AfterSkinBox have both called
                  // back.
                  TweenAnimationUtility::ClosePopUpTween(_uiGroup.Get(), _bgImage.Get(), 0, [] {
                      PopupLayout::AfterSkinBox([] {
                          if (GameController* g = GameController::Instance()) g->ContinueGame();
                      });
                  });
              }),
        [home = Bound(this, [this] { GotoHomeProc(); })](const std::string& message) {
            // Either answer in the box leads home, so an ad that fails to show cannot leave the
            // player stuck here.
            MessageBoxUtility::MessageBoxConfirm(message, home, home, BtnStringType::Confirm_Cancel);
        });
}

// Chooses between going straight home and showing an interstitial first.
void GameOverPopUp::OnClickGoHome() {
    if (!_enableHomeBtn) return;
    _countCor.Stop();
    int min = KeyValueInfoUtility::GetValue<int>("MIN_ADCOUNT");
    int max = KeyValueInfoUtility::GetValue<int>("MAX_ADCOUNT");
    int add = KeyValueInfoUtility::GetValue<int>("ADD_ADCOUNT");
    // The threshold is drawn anew on each visit, and below day 2 it is raised. If the draw is 3
    // and the addition 2, a day 1 defeat needs a count of 5, so a count of 4 goes straight home;
    // on day 2 the same count passes 3 and shows the ad.
    int need = Random::Range(min, max);
    if (_dayCount < 2) need += add;
    ADManager* ads = ADManager::Instance();
    if (ads->ADAppearCount() < need) {
        GotoHomeProc();
        return;
    }
    auto home = Bound(this, [this] { GotoHomeProc(); });
    ads->ShowAd(AdFormat::INTERSTITIAL, RewardAdType::COMMON_INTERSTITIAL, [home](bool, RewardAdType) { home(); },
                [home](const std::string&) { home(); });
    // Reset as soon as the ad is requested, whatever comes of it. The path without an ad leaves
    // the count alone, so defeats add up until one is due.
    ads->ADAppearCount(0);
}

// The common way home for a click, a finished countdown, an interstitial that ended or failed, and
// a rewarded ad that was not completed.
void GameOverPopUp::GotoHomeProc() {
    if (!_open) return;  // both ad callbacks may arrive; go home once
    _open = false;
    RemovePopUpIInterface();
    ShowCaughtView(false);
    // Logged for every route that arrives here, not just for a press of the home button.
    AnalyticsManager::Instance()->LogEvent("gameover_pop_home_btn_click");
    if (_pulse) _pulse.Kill();
    // The callback looks the controller up when it runs and holds no pointer to the popup.
    TweenAnimationUtility::ClosePopUpTween(_uiGroup.Get(), _bgImage.Get(), 0, [] {
        PopupLayout::AfterSkinBox([] {
            if (GameController* g = GameController::Instance()) g->GameReady();
        });
    });
}

} // namespace Orvane
