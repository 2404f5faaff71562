/*
 * Shows the result of a cleared day and leads on to the next one. Build has to run first, since
 * OpenPopUp relies on the widgets it creates. OpenPopUp locks the button and, from the opening
 * tween's callback, puts up the character, sets both counters to the previous survivor count and
 * starts CountAni, which runs them to the present figures and unlocks the button. A tap then leads
 * through an ad to ClosePopup, and from there through the skin box to the controller's StartGame.
 */
#include "popups/NextDayPopUp.h"

#include "audio/SoundManager.h"
#include "gameplay/GameController.h"
#include "platform/anim/Animator.h"
#include "popups/PopupLayout.h"
#include "save/OffLineDataManager.h"
#include "services/ADManager.h"
#include "services/AnalyticsManager.h"
#include "ui/TextCountAnimation.h"
#include "ui/TextLookup.h"
#include "ui/TweenAnimationUtility.h"
#include "core/ConstantUtility.h"

namespace Orvane {

using namespace PopupLayout;
using namespace PopupKit;

int64_t NextDayPopUp::PrizeMoney(int shown) {
    // The product has to be 64-bit: 30 players out already makes 3,000,000,000, more than a 32-bit
    // int holds.
    return static_cast<int64_t>(ConstantUtility::SURVIVOR_COUNT - shown) * 100000000LL;
}

void NextDayPopUp::Build() {
    PopupKit::Frame f = PopupKit::Build(GetGameObject(), "NextDayCanvas");
    _bgImage = f.backdrop.Get<Image>();
    _uiGroup = f.group.Go();
    UINode panel = PopupKit::Card(f.group, "Panel", Anchor::Center(920, 1400, 0, 20));
    PopupKit::Ribbon(panel, 172, kGood);
    panel.Child("Title", Anchor::TopBand(190)).Label(TextLookup::Get("NEXTDAY_TITLE"), 92);
    // The stage the character cheers on; the model itself is 3D on the interface layer.
    UINode stage = panel.Child("Stage", Anchor::Top(700, 520, -210)).Image(Color::Hex(0xFFE7B8));
    PopupKit::Round(stage);
    // The view added below is 32 narrower and 24 lower than the 700 x 520 panel, and 560 x 416
    // keeps its proportions (both about 1.35), so the picture isn't stretched.
    _stage = PopupLayout::CharacterStage::Build(0, Color::Hex(0xFFE7B8), 560, 416);
    _characterParent = _stage.root;
    // Inset so that the stage's rounded corners show around the view (same aspect as its texture).
    panel.Child("CharacterView", Anchor::Top(668, 496, -222)).Raw(_stage.texture ? _stage.texture->Id() : 0).RaycastTarget(false);
    UINode surv = panel.Child("Survivors", Anchor::Top(820, 150, -760));
    surv.Child("Label", Anchor::Left(380, 150, 20)).Label(TextLookup::Get("MAIN_SURVIVORS"), 52, TextAnchor::MiddleLeft, kInk);
    UINode survCount = surv.Child("Count", Anchor::Right(420, 150, -20)).Label("0", 84, TextAnchor::MiddleRight, kAccent);
    auto* sc = survCount.Add<TextCountAnimation>();
    sc->AnimationText(survCount.Get<Text>());
    _survivorCountAniText = sc;
    UINode money = panel.Child("Money", Anchor::Top(820, 190, -920)).Image(Color::Hex(0x2F6B3F));
    PopupKit::Round(money);
    money.Child("Label", Anchor::Top(800, 60, -10)).Label(TextLookup::Get("PRIZE_MONEY"), 42, TextAnchor::MiddleCenter, kGold);
    UINode moneyCount = money.Child("Count", Anchor::Bottom(800, 120, 10)).Label("0", 72, TextAnchor::MiddleCenter, Color::White());
    auto* mc = moneyCount.Add<TextCountAnimation>();
    mc->AnimationText(moneyCount.Get<Text>());
    mc->UseComma(true);
    // A day on which nobody was caught pays nothing: an empty band reads as broken.
    mc->viewZero = true;
    _moneyCountAniText = mc;
    UINode next = PopupKit::TextButton(panel, "NextDay", Anchor::Bottom(640, 170, 60), kAccent,
                                      TextLookup::Get("NEXTDAY_BUTTON"), 66);
    next.OnClick([this] { OnClickNextDay(); });
    _nextDayBtn = next.Get<Button>();
}

GameObject* NextDayPopUp::NextDayButton() const { return _nextDayBtn ? _nextDayBtn->GetGameObject() : nullptr; }

const std::string& NextDayPopUp::MoneyShown() const { return _moneyCountAniText->AnimationText()->GetText(); }

bool NextDayPopUp::NextDayEnabled() const { return _nextDayBtn && _nextDayBtn->Enabled(); }

// Replaces the model on the stage. When BuildCharacter fails, both the character and its animator
// end up null, which is why OpenPopUp tests the animator before the cheer and tries to build again
// at the next opening.
void NextDayPopUp::GetCharacter(int index) {
    if (GameObject* old = _character.Get()) Destroy(old);
    Animator* anim = nullptr;
    GameObject* model = PopupLayout::BuildCharacter(index, _characterParent->GetTransform(), &anim, PopupLayout::CharacterStage::kLayer);
    _character = model;
    _avatarAni = anim;
    if (!model) return;
    Transform* t = model->GetTransform();
    t->LocalPosition(Vector3::Zero());
    // These are raw quaternion components, not degrees: normalizing turns them into (0, -1, 0, 0).
    t->LocalRotation(Quaternion(0, -180, 0, 0).Normalized());  // half a turn: facing the viewer
    t->LocalScale(Vector3::One());
}

void NextDayPopUp::OpenPopUp() {
    AddPopUpIInterface();
    _nextDayBtn->Enabled(false);
    GameController* gc = GameController::Instance();
    // Logs the day before the controller's present count: a DayCount of 4 is reported as day 3.
    AnalyticsManager::Instance()->LogEvent("day_clear", "day", gc ? gc->DayCount() - 1 : 0);
    ResetMusicPitch();
    _open = true;
    _stage.Show(true);
    TweenAnimationUtility::OpenPopUpTween(_uiGroup.Get(), _bgImage.Get(), 0.8f, Bound(this, [this] {
        SoundManager::Instance()->Play(FXSound::GameClear, AudioType::Effect, 1, false);
        int current = OffLineDataManager::Instance()->SkinData()->CurrentSkinIndex();
        // The model is kept while the skin stays the same and only put back in place, as the
        // animation may have moved it. The null test matters at the first opening, when _skinIndex
        // is 0 and could match skin 0 with nothing built yet.
        if (_character && _skinIndex == current) {
            _character->GetTransform()->LocalPosition(Vector3::Zero());
            _character->GetTransform()->LocalRotation(Quaternion(0, -180, 0, 0).Normalized());
        } else {
            _skinIndex = current;
            GetCharacter(_skinIndex);
        }
        GameController* g = GameController::Instance();
        int prev = g ? g->PrevSurvivorCount() : 0;
        // Both counters jump to the old figures without animating, so CountAni has a start to
        // count from and to compare with.
        _survivorCountAniText->SetCount(prev, false);
        _moneyCountAniText->SetCount(PrizeMoney(prev), false);
        StartTask(CountAni());
        if (_avatarAni) _avatarAni->SetTrigger("Win");
    }));
}

Task NextDayPopUp::CountAni() {
    // Made before the first wait and copied into the completion below, so it doesn't depend on
    // this task's frame, which is gone by the time the money count ends.
    auto wake = Bound(this, [this] { _nextDayBtn->Enabled(true); });
    co_await WaitForSeconds(1.0f);
    SoundManager::Instance()->Play(FXSound::GoodsCount, AudioType::EffectLoop, 1, true);
    GameController* gc = GameController::Instance();
    int now = gc ? gc->SurvivorCount() : 0;
    // This count gets no completion; the button and the looping sound hang on the money count
    // alone.
    _survivorCountAniText->SetCount(now, true);
    auto done = [wake] {
        SoundManager* s = SoundManager::Instance();
        s->StopSound(AudioType::EffectLoop);
        s->Play(FXSound::GoldChange, AudioType::Effect, 1, false);
        wake();
    };
    // A count to the value already shown ends without its completion; the button must still wake up
    // (a day on which nobody was eliminated would otherwise trap the player here).
    if (PrizeMoney(now) == _moneyCountAniText->PrevLongValue()) {
        _moneyCountAniText->SetCount(PrizeMoney(now), false);
        done();
        co_return;
    }
    // With 12 players out since the previous count, the money climbs by 1,200,000,000 and then
    // calls done, which ends the loop started above.
    _moneyCountAniText->SetCount(PrizeMoney(now), true, done);
}

void NextDayPopUp::OnClickNextDay() {
    if (!_open || !_nextDayBtn->Enabled()) return;
    auto close = Bound(this, [this] { ClosePopup(); });
    // The flow goes on whether the ad was shown or failed: both callbacks ignore their arguments
    // and just close.
    ADManager::Instance()->ShowAd(AdFormat::INTERSTITIAL, RewardAdType::COMMON_INTERSTITIAL,
                                  [close](bool, RewardAdType) { close(); }, [close](const std::string&) { close(); });
}

void NextDayPopUp::ClosePopup() {
    // Cleared at once, so a second callback from the ad can't start the next day twice.
    if (!_open) return;
    _open = false;
    _stage.Show(false);
    RemovePopUpIInterface();
    TweenAnimationUtility::ClosePopUpTween(_uiGroup.Get(), _bgImage.Get(), 0, Bound(this, [this] {
        // The next day is a task hosted by this popup.
        PopupLayout::AfterSkinBox(Bound(this, [this] {
            if (GameController* g = GameController::Instance()) StartTask(g->StartGame(), g);
        }));
    }));
}

} // namespace Orvane
