/*
 * Turns the watcher's head through a pattern and times its warning, chant and stare to the moment
 * it faces the field. RotatePattern starts the warning and the turning as two tasks; Rotate then
 * shows the angry head at the last stage, reports the watch, holds it, and hands over to
 * TurnAwayThen, which calls back once the head is away again. InitTagger breaks a pattern off and
 * turns the head away. The tweens on each part are killed before new ones start, so that no two
 * pull at the same part.
 */
#include "gameplay/TaggerController.h"

#include <algorithm>

#include "gameplay/GameController.h"
#include "gameplay/GameSound.h"
#include "gameplay/TaggerUtility.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"

namespace Orvane {

namespace {
// A pattern whose head reaches the field at once would need an unbounded chant pitch; such a pattern
// plays the chant as if it lasted this long.
constexpr float kMinChantTotal = 0.25f;
} // namespace

void TaggerController::Setup(GameObject* headObj, GameObject* angryHeadObj) {
    _headObj = headObj;
    _angryHeadObj = angryHeadObj;
}

void TaggerController::SetupLook(const Look& look) {
    _body = look.body;
    _twist = look.twist;
    _lids = look.lids;
    _tufts = look.tufts;
    _stare = look.stare;
    Calm(true);
}

Task TaggerController::WarnAfter(float seconds) {
    co_await WaitForSeconds(seconds);
    Warn();
}

// The wind-up takes 0.8 of the lead, 0.48 s, so crouch and twist are complete shortly before Snap
// releases them.
void TaggerController::Warn() {
    _warning = true;
    _warnTime = Time::TimeAsDouble();
    GameSound::Play(FXSound::Owl_Warn, AudioType::Effect, 1, false);
    const float windUp = kWarnLead * 0.8f;
    if (Transform* l = _lids.Get()) {
        Tween::Kill(l);
        Tween::Scale(l, Vector3{1, 0.12f, 1}, 0.25f).SetEase(Ease::OutBack);
    }
    if (Transform* t = _tufts.Get()) {
        Tween::Kill(t);
        Tween::Scale(t, Vector3{1, 1.45f, 1}, 0.2f).SetEase(Ease::OutBack);
    }
    if (Transform* b = _body.Get()) {
        Tween::Kill(b);
        Tween::Scale(b, Vector3{1.05f, 0.93f, 1.05f}, windUp).SetEase(Ease::InOutSine);
    }
    if (Transform* w = _twist.Get()) {
        Tween::Kill(w);
        Tween::LocalRotate(w, {0, 0, -12}, windUp).SetEase(Ease::InOutSine);
    }
}

void TaggerController::Snap() {
    // A warning still pending must not go off once the head is watching.
    _warnCor.Stop();
    _warning = false;
    if (Transform* w = _twist.Get()) {
        Tween::Kill(w);
        Tween::LocalRotate(w, {0, 0, 0}, 0.18f).SetEase(Ease::OutBack);
    }
    if (Transform* b = _body.Get()) {
        Tween::Kill(b);
        Tween::Scale(b, 1.0f, 0.3f).SetEase(Ease::OutBack);
    }
    if (Transform* s = _stare.Get()) {
        Tween::Kill(s);
        // Set at once rather than eased, so the face appears too large and shrinks to its normal
        // size.
        s->LocalScale({1.18f, 1.18f, 1.18f});
        Tween::Scale(s, 1.0f, 0.25f).SetEase(Ease::OutBack);
    }
}

void TaggerController::Calm(bool instant) {
    _warnCor.Stop();
    _warning = false;
    const float t = instant ? 0.0f : 0.4f;
    for (Transform* p : {_lids.Get(), _tufts.Get(), _body.Get(), _stare.Get()})
        if (p) {
            // A warning tween left running would go on writing the scale and undo the rest pose.
            Tween::Kill(p);
            if (instant)
                p->LocalScale({1, 1, 1});
            else
                Tween::Scale(p, 1.0f, t);
        }
    if (Transform* w = _twist.Get()) {
        Tween::Kill(w);
        if (instant)
            w->LocalEulerAngles({0, 0, 0});
        else
            Tween::LocalRotate(w, {0, 0, 0}, t);
    }
}

Transform* TaggerController::Head() const {
    GameObject* h = _headObj.Get();
    return h ? h->GetTransform() : nullptr;
}

void TaggerController::ShowHead(bool angry) {
    if (GameObject* h = _headObj.Get()) h->SetActive(!angry);
    if (GameObject* a = _angryHeadObj.Get()) a->SetActive(angry);
}

void TaggerController::LoadTagger() {
    if (Transform* h = Head()) {
        Tween::Kill(h);
        h->LocalEulerAngles({0, 0, 180});
    }
    Calm(true);
    ShowHead(true);
}

// Callbacks of the pattern that is broken off are not called; only the one given here is, once the
// head is back.
void TaggerController::InitTagger(std::function<void()> doneCallback) {
    _rotateCor.Stop();
    // Marks that no chant is on, so ChantRemaining gives 0.
    _chantStart = -1;
    Calm(false);
    ShowHead(false);
    GameSound::Play(FXSound::Rotate_Head_Return, AudioType::Effect, 1, false);
    if (Transform* h = Head()) Tween::Kill(h);
    TurnAwayThen(std::move(doneCallback));
}

void TaggerController::RotatePattern(int partternIndex, std::function<void()> outCallback,
                                     std::function<void()> doneCallback) {
    ShowHead(false);
    const TaggerCSVData* data = TaggerUtility::GetTaggerInfo(partternIndex);
    // With no data for the index, neither callback is called and only the calm head is shown.
    if (!data) return;
    _rotateCor.Stop();
    Calm(true);
    float toWatch = TaggerUtility::GetTotalTime(partternIndex);
    // A watch due in 2 s is warned of after 1.4 s. If it is due in less than the lead, the warning
    // comes at once.
    _warnCor.Start(this, WarnAfter(std::max(0.0f, toWatch - kWarnLead)));
    float total = std::max(toWatch, kMinChantTotal);
    // Fits the chant to the turn: for a watch due in 1.8 s the 3.6 s clip plays at pitch 2, and
    // the mixer gets the inverse, 0.5, to offset the change in tone. The lower limit of 0.25 s
    // caps the pitch at 14.4.
    float pitch = kChantSeconds / total;
    GameSound::ChannelPitch(AudioType::EffectPitch, pitch);
    GameSound::MixerPitch(1.0f / pitch);
    GameSound::Play(FXSound::Spell_Voice, AudioType::EffectPitch, 1, false);
    _chantStart = Time::TimeAsDouble();
    _chantLength = total;
    ++_patternCount;
    _rotateCor.Start(this, Rotate(data, std::move(outCallback), std::move(doneCallback)));
}

Task TaggerController::Rotate(const TaggerCSVData* data, std::function<void()> outCallback,
                              std::function<void()> doneCallback) {
    const int stages = data->RotateStage();
    // These references are held across the waits, so the pattern data must stay in place until the
    // pattern ends.
    const auto& angles = data->RotateAngle();
    const auto& speeds = data->RotateSpeed();
    const auto& stops = data->RotateStop();
    for (int i = 0; i < stages; ++i) {
        // Lists shorter than the stage count are filled up: the head faces the field, turns in no
        // time and does not pause. `speed` is the length of the turn in seconds.
        float angle = i < static_cast<int>(angles.size()) ? angles[i] : 180.0f;
        float speed = i < static_cast<int>(speeds.size()) ? speeds[i] : 0.0f;
        float stop = i < static_cast<int>(stops.size()) ? stops[i] : 0.0f;
        if (Transform* h = Head()) co_await Tween::LocalRotate(h, {0, 0, angle}, speed).WaitForCompletion();
        // The last stage is the watch. `outCallback` marks its start, and the stop time of this
        // stage is how long it lasts.
        if (i == stages - 1) {
            ShowHead(true);
            Snap();
            GameSound::Play(FXSound::Roate_Head_End, AudioType::Effect, 1, false);
            if (outCallback) outCallback();
        }
        co_await WaitForSeconds(stop);
    }
    ShowHead(false);
    Calm(false);
    // Moving is allowed again as soon as the calm head shows, one second before `doneCallback`
    // runs.
    if (GameController* gc = GameController::Instance()) gc->IsMovePossible(true);
    GameSound::Play(FXSound::Rotate_Head_Return, AudioType::Effect, 1, false);
    TurnAwayThen(std::move(doneCallback));
}

// Without a head the callback runs at once, so the game does not stall. There is room for one
// callback: a second call before the head is back replaces the first.
void TaggerController::TurnAwayThen(std::function<void()> doneCallback) {
    Transform* h = Head();
    if (!h) {
        if (doneCallback) doneCallback();
        return;
    }
    // The callback waits in the tagger: a small capture keeps the tween's callback off the heap.
    _returnCallback = std::move(doneCallback);
    Tween::LocalRotate(h, {0, 0, 0}, 1.0f).OnComplete(Bound(this, [this] {
        if (!_returnCallback) return;
        // Moved out and cleared before the call, because the callback may start another turn that
        // stores its own here.
        std::function<void()> cb = std::move(_returnCallback);
        _returnCallback = nullptr;
        cb();
    }));
}

Task TaggerController::TutorialTagger(std::function<void()> doneCallback) {
    double start = Time::TimeAsDouble();
    // The demonstration turn is quicker than the warning's lead: the warning comes with its start.
    Warn();
    if (Transform* h = Head()) {
        Tween::LocalRotate(h, {0, 0, 180}, 0.5f).OnComplete(Bound(this, [this] {
            ShowHead(true);
            Snap();
            GameSound::Play(FXSound::Roate_Head_End, AudioType::Effect, 1, false);
        }));
    }
    float waited = static_cast<float>(Time::TimeAsDouble() - start);
    // The turn takes the first half second, which leaves about as long for the stare. The task
    // ends as the head starts back; `doneCallback` follows a second later.
    co_await WaitForSeconds(std::max(0.0f, 1.0f - waited));
    ShowHead(false);
    Calm(false);
    TurnAwayThen(std::move(doneCallback));
}

float TaggerController::HeadAngle() const {
    Transform* h = Head();
    if (!h) return 0;
    float z = h->LocalEulerAngles().z;
    while (z < 0) z += 360;
    while (z >= 360) z -= 360;
    // Folds both directions of turn into 0 to 180: an angle of 200 gives 160, and -30 becomes 330
    // and then 30.
    return z > 180 ? 360 - z : z;
}

// Goes by the angry head being shown, not by the angle, so it is also true after LoadTagger.
bool TaggerController::IsWatching() const {
    GameObject* a = _angryHeadObj.Get();
    return a && a->ActiveSelf();
}

float TaggerController::ChantRemaining() const {
    if (_chantStart < 0) return 0;
    // A chant begun at 10 s that lasts 2 s has 0.5 s left at 11.5 s. Once it is over the result
    // stays 0.
    double left = _chantStart + _chantLength - Time::TimeAsDouble();
    return left > 0 ? static_cast<float>(left) : 0.0f;
}

} // namespace Orvane
