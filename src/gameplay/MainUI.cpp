/*
 * Drives the in-game screen and ends the game when a day is lost. Configure hands over the scene's
 * widgets, OpenGameReadyPopUp shows the ready group, and OnClickGameStart swaps in the play group
 * and tells the GameController to start. Two frame-by-frame tasks can then end the game:
 * TimerCount when the countdown runs out, and ButtonCheck while the run button is held. Whichever
 * fires first stops the other through StopMainUITasks, then notes the reason, adds the time
 * survived and calls GameOver. They share `timer`, which TimerCount writes and RemainTime turns
 * into elapsed seconds.
 */
#include "gameplay/MainUI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "gameplay/GameController.h"
#include "core/GameContext.h"
#include "core/IEventLog.h"
#include "gameplay/GameFlow.h"
#include "gameplay/GameRecorder.h"
#include "gameplay/GameSound.h"
#include "gameplay/SurvivorObject.h"
#include "localization/LanguageUtility.h"
#include "platform/engine/Saturating.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "save/OffLineDataManager.h"
#include "ui/PopupKit.h"
#include "ui/TextCountAnimation.h"

namespace Orvane {

namespace {
GameController* GC() { return GameController::Instance(); }

// The new total is saved at once; without a data manager the seconds are dropped.
void AddAliveSec(int seconds) {
    if (OffLineDataManager* dm = OffLineDataManager::Instance()) {
        LocalGameData* d = dm->PlayGameData();
        d->AliveSec(SaturatingAdd(d->AliveSec(), seconds));
        dm->SaveGameData();
    }
}
} // namespace

void MainUI::Awake() { InstanceSlot() = this; }

void MainUI::OnDestroy() {
    // If another MainUI has taken the slot in its Awake, it must stay registered.
    if (InstanceSlot().Get() == this) InstanceSlot() = nullptr;
}

void MainUI::Configure(const SceneData& d) {
    _survivorCountText = d.survivorCountText;
    _dayCountText = d.dayCountText;
    _lastDayGroupText = d.lastDayGroupText;
    _timerGaugeImage = d.timerGaugeImage;
    _dayTextGroup = d.dayTextGroup;
    _textCountAnimation = d.textCountAnimation;
    _gameReadyGroup = d.gameReadyGroup;
    _gamePlayGroup = d.gamePlayGroup;
    _timerText = d.timerText;
    _timerEmergencyImage = d.timerEmergencyImage;
    _redDot = d.redDot;
    // Rows are appended while the single references above are replaced, so a second call would
    // keep the earlier rows too.
    for (RectTransform* r : d.topRows) _topRows.emplace_back(r);
    for (RectTransform* r : d.bottomButtons) _bottomButtons.emplace_back(r);
}

void MainUI::RowsToKeepClear(float height, float& headBelow, float& feetAbove) const {
    bool anyTop = false, anyBottom = false;
    // The start values also bound the result: a row lying above the screen cannot push `top` past
    // `height`, nor can a button below it pull `bottom` under 0.
    float top = height, bottom = 0;
    for (const auto& r : _topRows)
        if (RectTransform* t = r.Get(); t && t->GetGameObject()->ActiveInHierarchy()) {
            top = std::min(top, t->WorldRect().YMin());
            anyTop = true;
        }
    for (const auto& r : _bottomButtons)
        if (RectTransform* t = r.Get(); t && t->GetGameObject()->ActiveInHierarchy()) {
            bottom = std::max(bottom, t->WorldRect().YMax());
            anyBottom = true;
        }
    if (anyTop) headBelow = top;
    if (anyBottom) feetAbove = bottom;
}

// The cast drops the fraction: with a 60 second round and `timer` at 59.4 the result is 60 - 59 =
// 1. Until TimerCount first sets `timer` it is 0, which gives the whole round.
int MainUI::RemainTime() const {
    GameController* gc = GC();
    int round = gc ? gc->RoundTime() : 0;
    return round - static_cast<int>(timer);
}

std::string MainUI::FormatTime(float seconds) {
    // A time span is held in whole milliseconds; the display drops the fraction and the sign.
    long long ms = std::llround(static_cast<double>(seconds) * 1000.0);
    if (ms < 0) ms = -ms;
    long long totalSec = ms / 1000;
    // Minutes wrap at the hour: 3661.5 seconds are 61 whole minutes and 1 second, shown as
    // "01:01".
    long long minutes = (totalSec / 60) % 60;
    long long secs = totalSec % 60;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", minutes, secs);
    return buf;
}

// The label's own text is compared as well as the cached string, so a label changed from elsewhere
// is written again.
void MainUI::ShowTime(float v) {
    std::string shown = FormatTime(v);
    // The label lays its text out again on every change: only pass real changes on.
    if (shown == _timerString && _timerText.Get() && _timerText->GetText() == shown) return;
    _timerString = std::move(shown);
    if (Text* t = _timerText.Get()) t->SetText(_timerString);
}

// Works whether or not the flash is on. The tween has to die before the alpha is cleared, or its
// next step would show the image again.
void MainUI::StopEmergency() {
    if (Image* e = _timerEmergencyImage.Get()) {
        Tween::Kill(e);  // the pulsing loop ends with the play; nothing resumes it
        e->Alpha(0);
    }
    if (Text* t = _timerText.Get()) t->Color(PopupKit::kInk);
    _flashing = false;
}

// Only the label is reset; `timer` keeps its old value until TimerCount starts.
void MainUI::InitTimer() {
    StopEmergency();
    GameController* gc = GC();
    ShowTime(static_cast<float>(gc ? gc->RoundTime() : 0));
}

void MainUI::SetDayCount() {
    GameController* gc = GC();
    bool last = gc && gc->IsFinalRound();
    if (GameObject* g = _dayTextGroup.Get()) g->SetActive(!last);
    if (Text* t = _dayCountText.Get()) {
        t->GetGameObject()->SetActive(!last);
        // The table's day text carries the number ("Day {0}"), so the label shows it formatted.
        if (!last && gc) t->SetText(LanguageUtility::GetDescriptionFormat("MAIN_DAY_COUNT", gc->DayCount()));
    }
    if (GameObject* l = _lastDayGroupText.Get()) l->SetActive(last);
}

void MainUI::SetSurvivorCount() {
    GameController* gc = GC();
    int shown = gc ? gc->SurvivorCount() : 0;
    // A drop pulses the count, so the loss is seen without reading the number.
    if (shown < _shownSurvivors)
        if (Text* t = _survivorCountText.Get()) {
            Transform* tr = t->GetTransform();
            // A second drop during a pulse restarts it, rather than leaving two tweens to fight
            // over the scale.
            Tween::Kill(tr);
            tr->LocalScale({1.4f, 1.4f, 1.4f});
            Tween::Scale(tr, 1.0f, 0.35f).SetEase(Ease::OutBack);
            ++_survivorPulses;
        }
    _shownSurvivors = shown;
    if (TextCountAnimation* a = _textCountAnimation.Get())
        a->SetCountText(shown);
    else if (Text* t = _survivorCountText.Get())
        t->SetText(std::to_string(shown));
}

// Records the count without a pulse, so SetSurvivorCount measures its next drop from here.
void MainUI::SetSurvivorCountAni() {
    GameController* gc = GC();
    int shown = gc ? gc->SurvivorCount() : 0;
    _shownSurvivors = shown;
    if (TextCountAnimation* a = _textCountAnimation.Get()) {
        a->Initialize();
        a->SetCount(shown, true, nullptr);
    } else if (Text* t = _survivorCountText.Get()) {
        t->SetText(std::to_string(shown));
    }
}

void MainUI::OpenGameReadyPopUp() {
    StopEmergency();
    if (GameObject* p = _gamePlayGroup.Get()) p->SetActive(false);
    if (GameObject* r = _gameReadyGroup.Get()) r->SetActive(true);
    bool dot = false;
    if (OffLineDataManager* dm = OffLineDataManager::Instance())
        if (dm->SkinData()) dot = dm->SkinData()->IsRedDot();
    if (GameObject* d = _redDot.Get()) d->SetActive(dot);
}

void MainUI::OffGamePlayerGroup() {
    StopEmergency();
    if (GameObject* p = _gamePlayGroup.Get()) p->SetActive(false);
}

void MainUI::OnClickGameStart() {
    // The groups are switched first, so the play group is already active while InitGameStart runs.
    if (GameObject* r = _gameReadyGroup.Get()) r->SetActive(false);
    if (GameObject* p = _gamePlayGroup.Get()) p->SetActive(true);
    if (GameController* gc = GC()) gc->InitGameStart();
}

void MainUI::OnClickSetting() {
    GameContext::Current().Flow().OpenSettingPopUp();
}

void MainUI::OnClickSkinShop() {
    GameContext& game = GameContext::Current();
    game.Events().LogEvent("character_pop_btn_click");
    game.Flow().OpenSkinStore();
}

void MainUI::OnClickDown() {
    GameController* gc = GC();
    if (!gc || !gc->IsPushPuttonPossible()) return;
    _isButtonDown = true;
    // A repeated press keeps the running task instead of starting it over.
    if (!_buttonCheckCor.IsRunning()) _buttonCheckCor.Start(this, ButtonCheck());
    if (!_playerMoveCor.IsRunning())
        if (SurvivorObject* p = gc->Player()) _playerMoveCor.Start(this, p->PlayerMove(), p);
}

// Unlike a press, a release is not gated by IsPushPuttonPossible, so the player can be stopped at
// any time.
void MainUI::OnClickUp() {
    _isButtonDown = false;
    _buttonCheckCor.Stop();
    _playerMoveCor.Stop();
    if (GameController* gc = GC())
        if (SurvivorObject* p = gc->Player()) p->PlayerStop();
}

// Controller and player are looked up again each frame, since either may be gone after a wait.
// OnClickUp stops this task, so a loss here needs the button to be held.
Task MainUI::ButtonCheck() {
    for (;;) {
        GameController* gc = GC();
        SurvivorObject* p = gc ? gc->Player() : nullptr;
        if (!gc || gc->IsMovePossible() || !p || !p->IsInField()) {
            co_await NextFrame{};
            continue;
        }
        // Caught with `timer` at 42.3 in a 60 second round, the player is credited with 60 - 42 =
        // 18 seconds.
        int elapsed = RemainTime();
        StopMainUITasks();
        GameRecorder::NoteLossReason("caught");
        AddAliveSec(elapsed);
        gc->GameOver();
        co_return;
    }
}

// Leaves _isButtonDown as it is; only OnClickUp clears that.
void MainUI::StopMainUITasks() {
    _buttonCheckCor.Stop();
    _playerMoveCor.Stop();
    _timerCor.Stop();
    StopEmergency();
}

void MainUI::MainStartTimer() {
    _timerCor.Start(this, TimerCount());
}

Task MainUI::TimerCount() {
    GameController* gc = GC();
    // Without a controller the count is 0, so the loop below is skipped and the timeout path runs
    // with 0 seconds.
    int count = gc ? gc->RoundTime() : 0;
    timer = static_cast<float>(count);
    bool flashing = false;
    // Shown before the tutorial wait, so the full round stands on the label until the countdown
    // moves.
    ShowTime(timer);
    while (GC() && GC()->IsTutorialMode()) co_await NextFrame{};
    // The lowest whole second reached so far. From 10.0 the first tick comes as the floor turns 9,
    // and the higher sound plays at 2, 1 and 0. A long frame that skips seconds ticks once, and a
    // floor of -1 does not tick.
    int ticked = static_cast<int>(std::floor(timer));
    while (timer > 0) {
        timer -= Time::DeltaTime();
        // The last ten seconds tick, one per second as the display turns; the last three higher.
        int whole = static_cast<int>(std::floor(timer));
        if (whole < ticked && whole < kTickFrom && whole >= 0) {
            ticked = whole;
            GameSound::Play(whole < 3 ? FXSound::Count_Tick_Last : FXSound::Count_Tick, AudioType::Effect, 1, false);
            ++_ticks;
            if (Text* t = _timerText.Get()) {
                Transform* tr = t->GetTransform();
                Tween::Kill(tr);
                tr->LocalScale({1.25f, 1.25f, 1.25f});
                Tween::Scale(tr, 1.0f, 0.25f).SetEase(Ease::OutQuad);
            }
        }
        ticked = std::min(ticked, whole);
        // The local flag lets this block run once per countdown, while _flashing is what
        // IsFlashing reports and StopEmergency clears.
        if (timer <= 10 && !flashing) {
            flashing = true;
            _flashing = true;
            // The last seconds read red on the counter too, not only at the screen's edge.
            if (Text* t = _timerText.Get()) t->Color(PopupKit::kBad);
            if (Image* e = _timerEmergencyImage.Get())
                Tween::Fade(e, kEmergencyPeakAlpha, kEmergencyHalfPulse).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
            // The two factors cancel out: 1.8 times 0.5555556 is about 1.
            GameSound::ChannelPitch(AudioType::BGM, 1.8f);
            GameSound::MixerPitch(0.5555556f);
        }
        // The last frame can leave `timer` just under zero; FormatTime drops the sign, so -0.01
        // reads "00:00".
        ShowTime(timer);
        co_await NextFrame{};
    }
    // Stopping the button check first keeps the same round from also being lost as "caught".
    StopMainUITasks();
    GameRecorder::NoteLossReason("timeout");
    // The whole round was survived, so the full count is added rather than RemainTime.
    AddAliveSec(count);
    if (GameController* g = GC()) {
        // Set before GameOver, so the time-up state is in place while that runs.
        g->IsTimeUp(true);
        g->GameOver();
    }
}

} // namespace Orvane
