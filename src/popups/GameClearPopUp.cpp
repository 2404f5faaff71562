/*
 * Builds and runs the victory screen, from the prize drop to the return to the ready state. Build
 * creates the nodes and keeps references to them, so it must run before OpenPopUp. Opening shows
 * the character stage and starts a tween; when that ends, the character is made ready, the prize
 * starts to pulse and MoneyWait plays the drop. The home button leaves through the rating prompt
 * or an interstitial, and both end in Close, where _open makes sure the closing steps run once per
 * opening.
 */
#include "platform/engine/Saturating.h"
#include "popups/GameClearPopUp.h"

#include <filesystem>

#include "audio/SoundManager.h"
#include "gameplay/GameController.h"
#include "platform/anim/Animator.h"
#include "localization/LanguageUtility.h"
#include "platform/render/ParticleSystem.h"
#include "platform/sdk/share/ShareSheet.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/time/WallClock.h"
#include "popups/NextDayPopUp.h"
#include "popups/PopupLayout.h"
#include "popups/dialogs/RateAppPopup.h"
#include "save/OffLineDataManager.h"
#include "save/OptionDataManager.h"
#include "services/ADManager.h"
#include "services/AnalyticsManager.h"
#include "services/ShareManager.h"
#include "ui/LoadingBlock.h"
#include "ui/TextCountAnimation.h"
#include "ui/TextLookup.h"
#include "ui/TweenAnimationUtility.h"

namespace Orvane {

using namespace PopupLayout;
using namespace PopupKit;

namespace {
// The share folder as the toast's one line can hold it: its last two names ("embertide/shared");
// the log line has the whole path.
std::string ShareSheetFolder() {
    std::filesystem::path dir(ShareSheet::SharedDir());
    return (dir.parent_path().filename() / dir.filename()).string();
}
} // namespace

void GameClearPopUp::Build() {
    PopupKit::Frame f = PopupKit::Build(GetGameObject(), "GameClearCanvas");
    _bgImage = f.backdrop.Get<Image>();
    _uiGroup = f.group.Go();
    UINode panel = PopupKit::Card(f.group, "Panel", Anchor::Center(940, 1460, 0, 20));
    PopupKit::Ribbon(panel, 190, kGold);
    panel.Child("Title", Anchor::TopBand(210)).Label(TextLookup::Get("GAMECLEAR_TITLE"), 104, TextAnchor::MiddleCenter, kInk);
    panel.Child("Desc", Anchor::Top(880, 80, -220)).Label(TextLookup::Get("GAMECLEAR_DESC"), 48, TextAnchor::MiddleCenter, kInk);
    UINode stage = panel.Child("Stage", Anchor::Top(820, 640, -320)).Image(Color::Hex(0xFFE7B8));
    PopupKit::Round(stage);
    // The character stands on a stage of its own and reaches the panel as a texture, shown by the
    // raw image below. Without a texture that image gets id 0.
    _stage = PopupLayout::CharacterStage::Build(1, Color::Hex(0xFFE7B8), 420, 640);
    _characterParent = _stage.root;
    panel.Child("CharacterView", Anchor::Top(420, 640, -320, -180)).Raw(_stage.texture ? _stage.texture->Id() : 0).RaycastTarget(false);
    // The prize: a stack of gold bars that pulses.
    UINode money = panel.Child("Money", Anchor::Top(340, 300, -480, 220)).Image(PopupKit::Sprite("ingots"), ImageType::Simple, Color::White());
    _moneyText = money.Child("Sum", Anchor::Bottom(340, 70, -80)).Label("", 40, TextAnchor::MiddleCenter, kInk).Get<Text>();
    _moneyImage = money.Get<Image>();
    // A child of the prize image, so the burst comes from wherever the prize is and follows its
    // movement. Nothing is emitted here; MoneyWait does that on landing.
    GameObject* burst = GameObject::Create("MoneyParticle", money.GetTransform());
    auto* ps = burst->AddComponent<ParticleSystem>();
    ps->startColor = kGold;
    ps->endColor = Color(1, 0.9f, 0.3f, 0);
    ps->startSpeed = 6;
    ps->spreadAngle = 70;
    ps->gravityModifier = 0.6f;
    _moneyParticle = ps;
    UINode share = PopupKit::TextButton(panel, "Share", Anchor::Bottom(400, 150, 70, -220), Color::Hex(0x3B82C4),
                                       TextLookup::Get("SHARE"), 56);
    PopupKit::WithIcon(share, "share");
    share.OnClick([this] { OnClickShare(); });
    UINode home = PopupKit::TextButton(panel, "Home", Anchor::Bottom(400, 150, 70, 220), kAccent, TextLookup::Get("HOME"), 56);
    PopupKit::WithIcon(home, "home");
    home.OnClick([this] { OnClickHome(); });
    _homeBtn = home.Go();
}

// Replaces the current model, if there is one. Both references are assigned before the null check,
// so a failed build leaves them empty and the next opening tries again.
void GameClearPopUp::GetCharacter(int index) {
    if (GameObject* old = _character.Get()) Destroy(old);
    Animator* anim = nullptr;
    GameObject* model = PopupLayout::BuildCharacter(index, _characterParent->GetTransform(), &anim, PopupLayout::CharacterStage::kLayer);
    _character = model;
    _playerAnimator = anim;
    if (!model) return;
    model->GetTransform()->LocalPosition(Vector3::Zero());
    model->GetTransform()->LocalRotation(Quaternion::Euler(0, 180, 0));  // facing the viewer
}

const std::string& GameClearPopUp::MoneyShown() const { return _moneyText->GetText(); }

void GameClearPopUp::OpenPopUp() {
    AddPopUpIInterface();
    ResetMusicPitch();
    AnalyticsManager::Instance()->LogEvent("last_clear");
    // Close can stop the pulse at any size between 1 and 1.1, so the scale is put back before a
    // new opening.
    _moneyImage->GetTransform()->LocalScale(Vector3::One());
    // The winner takes the prize of everyone else in the game.
    _moneyText->SetText(TextCountAnimation::FormatNumber(NextDayPopUp::PrizeMoney(1), true));
    _open = true;
    _stage.Show(true);
    _burstPlayed = false;
    TweenAnimationUtility::OpenPopUpTween(_uiGroup.Get(), _bgImage.Get(), 0.9f, Bound(this, [this] {
        int current = OffLineDataManager::Instance()->SkinData()->CurrentSkinIndex();
        // The model is kept between openings and rebuilt only when it is missing or the player has
        // changed skin.
        if (!_character || _skinIndex != current) {
            _skinIndex = current;
            GetCharacter(current);
        }
        SoundManager::Instance()->Play(FXSound::GameWin, AudioType::Effect, 1, false);
        // Loops without end, growing for 0.5 seconds and shrinking for 0.5, until Close kills it.
        // It changes only scale, so it can run alongside the drop, which changes only position.
        _moneyPulse = Tween::Scale(_moneyImage->GetTransform(), 1.1f, 0.5f).SetLoops(-1, LoopType::Yoyo);
        StartTask(MoneyWait());
    }));
}

Task GameClearPopUp::MoneyWait() {
    // The money drops onto its pile; when it lands the coins burst and the character cheers.
    Transform* t = _moneyImage->GetTransform();
    // The resting place is read before the prize is lifted by 400 units, and the tween ends
    // exactly there, so a completed drop leaves the layout as it was.
    Vector3 rest = t->LocalPosition();
    t->LocalPosition(rest + Vector3{0, 400, 0});
    _moneyDrop = Tween::LocalMove(t, rest, 1.2f).SetEase(Ease::OutBounce);
    co_await NextFrame{};
    co_await _moneyDrop.WaitForCompletion();
    if (_moneyParticle) {
        _moneyParticle->Emit(80);
        _moneyParticle->Play();
    }
    // Set once the drop is over, whether or not there was a particle system to play.
    _burstPlayed = true;
    SoundManager::Instance()->Play(FXSound::GoldChange, AudioType::Effect, 1, false);
    // There is no animator when the character could not be built.
    if (_playerAnimator) _playerAnimator->SetTrigger("Win");
}

void GameClearPopUp::OnClickShare() {
    AnalyticsManager::Instance()->LogEvent("share_btn_click");
    // The callback captures nothing from the popup and looks up each manager when it runs, so it
    // does not depend on the popup still being there.
    ShareManager::Instance()->ShareScreenShotUsingShareSheet([](bool ok) {
        if (ok) {
            // Where the picture went, so the player can find it on this machine.
            if (TossMessage* t = TossMessage::Instance())
                t->SetTossMessage(LanguageUtility::GetDescriptionFormat("SHARE_SAVED", ShareSheetFolder()));
            OffLineDataManager* data = OffLineDataManager::Instance();
            // Only a successful share is counted, and it is saved at once. The saturating add
            // holds the count at its maximum instead of overflowing.
            data->PlayGameData()->GameShareCount(SaturatingAdd(data->PlayGameData()->GameShareCount(), 1));
            data->SaveGameData();
            AnalyticsManager::Instance()->LogEvent("share_success");
        } else {
            AnalyticsManager::Instance()->LogEvent("share_fail");
        }
    });
}

void GameClearPopUp::OnClickHome() {
    if (!_open) return;
    OptionDataManager* options = OptionDataManager::Instance();
    RateAppPopup* rate = RateAppPopup::Instance();
    // A due rating prompt takes the place of the ad. The rate time is written 24 hours ahead and
    // flushed straight away, before the popup closes.
    if (rate && options->CheckRatePopOpen()) {
        rate->Open();
        options->WriteRateTime(WallClock::Now() + std::chrono::hours(24));
        PreferenceStore::Default().Flush();
        Close();
        return;
    }
    // Both ad callbacks lead here, so a failed ad also brings the player home. Should both arrive,
    // the _open check in Close ignores the second.
    auto close = Bound(this, [this] { Close(); });
    ADManager::Instance()->ShowAd(AdFormat::INTERSTITIAL, RewardAdType::COMMON_INTERSTITIAL,
                                  [close](bool, RewardAdType) { close(); }, [close](const std::string&) { close(); });
}

void GameClearPopUp::Close() {
    if (!_open) return;
    // Cleared before anything else, so a repeated call returns at the top.
    _open = false;
    _stage.Show(false);
    RemovePopUpIInterface();
    // The pulse has no end of its own and would otherwise go on scaling the prize after closing.
    if (_moneyPulse) _moneyPulse.Kill();
    // The game is made ready only after the closing tween and then AfterSkinBox have called back.
    // The lambdas hold no pointer to the popup, and the controller is looked up at the last
    // moment.
    TweenAnimationUtility::ClosePopUpTween(_uiGroup.Get(), _bgImage.Get(), 0, [] {
        PopupLayout::AfterSkinBox([] {
            if (GameController* g = GameController::Instance()) g->GameReady();
        });
    });
}

} // namespace Orvane
