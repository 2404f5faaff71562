/*
 * Drives one figure on the field, either the player's character or a computer runner, through its
 * runs, its death and its goal. SetSurvivor rolls whether a runner is to die that day, and
 * AiMoveObject then starts one burst of running per call, which AIMove ends in a freeze or a shot.
 * The trigger zones feed back into this: the field line sets the point from which the death
 * position is measured, and the goal stops the run and starts the cheer. The player is moved by
 * PlayerMove instead, and its goal saves progress and ends the day.
 */
#include "gameplay/SurvivorObject.h"

#include "gameplay/GameController.h"
#include "gameplay/FieldFeedback.h"
#include "gameplay/GameSound.h"
#include "gameplay/HudFeedback.h"
#include "gameplay/MainUI.h"
#include "platform/engine/Log.h"
#include "platform/engine/Saturating.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "save/OffLineDataManager.h"

namespace Orvane {

namespace {
constexpr const char* kFieldTag = "Field";
constexpr const char* kGoalTag = "Goal";

// May be null, so each use in here checks it. Without a controller a runner gets a survival chance
// of 100 percent and a speed of 0.
GameController* GC() { return GameController::Instance(); }
} // namespace

void SurvivorObject::Configure(const Setup& s) {
    _animator = s.animator;
    _speed = s.speed;
    _outline = s.outline;
    _heads.clear();
    for (Outline* h : s.heads) _heads.emplace_back(h);
    // Falls back to the male set, so _controllers is not null once this has run. The pose methods
    // read it unchecked, so Configure has to come before them.
    _controllers = s.controllers ? s.controllers : &RunnerControllers::Male();
    _boxCollider = s.boxCollider;
}

bool SurvivorObject::ColliderIsTrigger() const {
    BoxCollider* c = _boxCollider.Get();
    return c && c->IsTrigger();
}

// Reaches 1 when the current animation has played through once. Without an animator it gives 1 at
// once, so the waits on a death animation end instead of hanging.
float SurvivorObject::StateTime() const {
    Animator* a = _animator.Get();
    return a ? a->GetCurrentAnimatorStateInfo(0).normalizedTime : 1.0f;
}

void SurvivorObject::OnAnimationEvent(const AnimationEvent& e) {
    if (e.functionName == "FootStep") FootStep();
}

void SurvivorObject::OnTriggerEnter(Collider& other) {
    if (GameObject* go = other.GetGameObject()) OnZoneEnter(*go);
}

Outline* SurvivorObject::FirstHead() const { return _heads.empty() ? nullptr : _heads[0].Get(); }

Outline* SurvivorObject::FirstShownHead() const {
    for (auto& h : _heads)
        if (Outline* o = h.Get(); o && o->GetGameObject()->ActiveSelf()) return o;
    return nullptr;
}

// An empty list keeps the present controller and only fires the trigger. The trigger comes after
// the swap because it is meant for the new controller.
void SurvivorObject::PickController(const std::vector<RunnerControllers::Controller>& list, const char* trigger) {
    Animator* a = _animator.Get();
    if (!a) return;
    if (!list.empty()) a->Controller(list[Random::Range(0, static_cast<int>(list.size()))]);
    a->SetTrigger(trigger);
}

// Hides all heads and clears their outlines first, so that exactly one can be picked afresh and no
// mark from an earlier day returns with it.
void SurvivorObject::ShowRandomHead() {
    for (auto& h : _heads)
        if (Outline* o = h.Get()) {
            o->GetGameObject()->SetActive(false);
            o->IsOn(false);
        }
    if (_heads.empty()) return;
    if (Outline* o = _heads[Random::Range(0, static_cast<int>(_heads.size()))].Get()) o->GetGameObject()->SetActive(true);
}

// Ends the transform's tween and the goal run, but not a burst of running in _aiMoveCor. That one
// is ended by StopTasks or by reaching the goal.
void SurvivorObject::InitSurvivor() {
    Tween::Kill(GetTransform());  // stopped for good: a paused tween nobody resumes would hold its slot forever
    _goalCor.Stop();
}

// Runs the figure to local z `posZ` in half a second and then drops it into the idle pose. The
// head picked here stays on if SetSurvivor is later called with _isOpening true.
void SurvivorObject::SetOpening(float posZ) {
    _isDie = false;
    if (BoxCollider* c = _boxCollider.Get()) c->IsTrigger(false);
    if (Animator* a = _animator.Get()) a->Speed(1.5f);
    PickController(_controllers->run, "Run");
    _isPlaySound = false;
    for (auto& h : _heads)
        if (Outline* o = h.Get()) {
            o->GetGameObject()->SetActive(false);
            o->IsOn(false);
        }
    GetTransform()->Rotation(Quaternion::Identity());
    if (!_heads.empty())
        if (Outline* o = _heads[Random::Range(0, static_cast<int>(_heads.size()))].Get())
            o->GetGameObject()->SetActive(true);
    if (Outline* b = _outline.Get()) b->IsOn(false);
    Tween::LocalMoveZ(GetTransform(), posZ, 0.5f).OnComplete(Bound(this, [this] { BackToIdle(); }));
}

void SurvivorObject::BackToIdle() {
    if (Animator* a = _animator.Get()) a->Speed(1);
    PickController(_controllers->idle, "Idle");
}

// The callback is run even if this figure is gone by then, because only the return to idle is
// bound to it.
void SurvivorObject::PlayerOpeningMove(std::function<void()> doneCallback) {
    GetTransform()->Rotation(Quaternion::Identity());
    if (Outline* h = FirstHead()) h->ColorSlot(1);
    if (Outline* b = _outline.Get()) b->ColorSlot(1);
    if (Animator* a = _animator.Get()) a->Speed(2);
    PickController(_controllers->run, "Run");
    Tween::LocalMoveZ(GetTransform(), -8, 2.0f)
        .OnComplete([idle = Bound(this, [this] { BackToIdle(); }), cb = std::move(doneCallback)] {
            idle();
            if (cb) cb();
        });
}

void SurvivorObject::SetSurvivor(int index, bool _isOpening) {
    if (BoxCollider* c = _boxCollider.Get()) c->IsTrigger(false);
    InitSurvivor();
    _index = index;
    // Running follows Forward(), and a shot turns the body by a random angle. Without this reset a
    // reused runner would set off askew.
    GetTransform()->Rotation(Quaternion::Identity());
    _isPlayer = _isInField = _isGoal = _isDie = _dieReported = false;
    if (Outline* b = _outline.Get()) b->IsOn(false);
    _isPlaySound = false;
    int a = Random::Range(0, 100);
    if (!_isOpening) ShowRandomHead();
    GameController* gc = GC();
    float percent = gc ? gc->GetStageSurvivorPecent(gc->StageLevel()) : 100.0f;
    // The roll is 0 to 99. With a chance of 70, rolls 71 to 99 mark the runner out and 0 to 70
    // spare it; with 100 no roll can mark it.
    _isOut = percent < static_cast<float>(a);
    // In the final round each computer runner is marked out, whatever it rolled.
    if (gc && gc->IsFinalRound()) _isOut = true;
    // An offset from the place where the runner crosses the field line, not a position in the
    // world.
    if (_isOut) _diePosZ = Random::Range(-10, 30);
}

void SurvivorObject::SetPlayer(ParticleSystem* goalParticle) {
    InitSurvivor();
    if (Outline* h = FirstHead()) h->ColorSlot(1);
    _confettiParticle = goalParticle;
    _confettiParts.clear();
    // The true also takes in inactive children. It matters because the confetti is switched off
    // again after a goal.
    if (ParticleSystem* p = goalParticle)
        for (ParticleSystem* ps : p->GetGameObject()->GetComponentsInChildren<ParticleSystem>(true)) _confettiParts.emplace_back(ps);
    GetTransform()->Rotation(Quaternion::Identity());
    PickController(_controllers->idle, "idle");
    _isPlayer = true;
    _isGoal = false;
    _isDie = false;
    _isPlaySound = true;
    if (Outline* b = _outline.Get()) {
        b->IsOn(true);
        b->ColorSlot(1);
    }
}

void SurvivorObject::SetChangeCharacter() {
    if (Outline* b = _outline.Get()) b->ColorSlot(1);
    if (Outline* h = FirstHead()) h->ColorSlot(1);
}

// Starts one burst of `possibleMoveCount` seconds. Whether the runner dies is settled here, before
// it moves, so IsDie() is already true while it is still running towards its shot.
void SurvivorObject::AiMoveObject(float possibleMoveCount, std::function<void(int)> dieCallback) {
    if (_isGoal || _isDie) return;
    GameController* gc = GC();
    // An index of -1 means that no computer runner has the footstep sound. The first to move then
    // takes it, and gives it back at the goal.
    if (gc && gc->FootSoundIndex() == -1) {
        gc->FootSoundIndex(_index);
        _isPlaySound = true;
    }
    if (BoxCollider* c = _boxCollider.Get()) c->IsTrigger(true);
    // The upper bound is exclusive, so a runner marked out cannot get PlayerWith. That type waits
    // for the run button, and the death would wait with it.
    _moveType = static_cast<MoveType>(Random::Range(0, _isOut ? 3 : 4));
    // The runner that is heard uses its budget without a delay or a pause.
    if (_isPlaySound) _moveType = MoveType::Normal;
    float count = possibleMoveCount;
    // A runner that crossed the line at z -5 with an offset of 10 dies in the first burst it
    // starts from beyond z 5.
    if (_isOut && GetTransform()->Position().z > _fieldPos.z + static_cast<float>(_diePosZ)) {
        _isDie = true;
        // The overrun is what gives it away: with a budget of 3 s and 0.4 s on top, it runs until
        // 3.4 s and is shot then.
        count = possibleMoveCount + Random::Range(0.1f, 0.7f);
    }
    float minSpeed = gc ? gc->GetAiMinMoveSpeed(gc->StageLevel()) : 0.0f;
    float maxSpeed = gc ? gc->GetAiMaxMoveSpeed(gc->StageLevel()) : 0.0f;
    float speed = Random::Range(minSpeed, maxSpeed);
    _aiMoveCor.Start(this, AIMove(count, speed, possibleMoveCount, std::move(dieCallback)));
}

// Runs for `count` seconds, of which `possibleMoveCount` are allowed. The two differ only for a
// runner that is about to die.
Task SurvivorObject::AIMove(float count, float speed, float possibleMoveCount, std::function<void(int)> dieCallback) {
    float time = 0;
    bool stayTaken = false;
    float staySec = Random::Range(0.0f, count - 0.3f);
    Animator* anim = _animator.Get();
    if (_moveType == MoveType::Delay) {
        float d = Random::Range(0.0f, count - 0.3f);
        // The late start is taken from both times, which keeps the overrun as it was. A budget of
        // 3 s and a count of 3.4 s with a delay of 1 s become 2 s and 2.4 s.
        count -= d;
        possibleMoveCount -= d;
        co_await WaitForSeconds(d);
    }
    PickController(_controllers->run, "Run");
    if (anim) anim->Speed(speed * 1.2f);
    Transform* tr = GetTransform();
    while (time < count) {
        co_await NextFrame{};
        if (_moveType == MoveType::StayDelay && !stayTaken && time > staySec) {
            stayTaken = true;
            if (anim) anim->Speed(0);
            float s = Random::Range(0.0f, 1.2f);
            // The pause is charged to the budget, so a runner that stops on the way covers less
            // ground but does not run on longer than the others.
            time += s;
            co_await WaitForSeconds(s);
            if (anim) anim->Speed(speed * 1.2f);
        }
        if (_moveType == MoveType::PlayerWith) {
            MainUI* ui = MainUI::Instance();
            // Waiting for the button costs no budget, as `time` does not advance here. The UI is
            // fetched again each frame because it may come or go during the wait.
            while (!(ui && ui->IsButtonDown())) {
                if (anim) anim->Speed(0);
                co_await NextFrame{};
                ui = MainUI::Instance();
            }
            if (anim) anim->Speed(speed * 1.2f);
        }
        float dt = Time::DeltaTime();
        time += dt;
        tr->Position(tr->Position() + tr->Forward() * (speed * dt));
        // True only in the overrun of a dying runner. It is then outlined in colour slot 0, the
        // slot PlayerGameOver uses too, whereas the player normally wears slot 1.
        if (time > possibleMoveCount && possibleMoveCount != count) {
            if (Outline* b = _outline.Get()) {
                b->IsOn(true);
                b->ColorSlot(0);
            }
            if (Outline* h = FirstShownHead()) {
                h->IsOn(true);
                h->ColorSlot(0);
            }
        }
    }
    if (_isDie) {
        PickController(_controllers->die, "Die");
        if (anim) anim->Speed(Random::Range(0.5f, 1.3f));
        float turn = Random::Range(0.0f, 360.0f);
        tr->Rotation(Quaternion::AngleAxis(turn, Vector3::Up()) * tr->Rotation());
        if (Outline* b = _outline.Get()) b->IsOn(false);
        GameSound::Play(FXSound::Sound_GunFire, AudioType::Effect, 1, false);
        FieldFeedback::Shot(tr->Position(), false);
        if (Outline* h = FirstShownHead()) h->IsOn(false);
        // Runs as a task of its own outside _aiMoveCor, so StopTasks does not cut off the report
        // of a death that has happened.
        StartTask(DieAniCheck(std::move(dieCallback)));
    } else if (!_isGoal) {
        PickController(_controllers->freeze, "Freeze");
        if (anim) anim->Speed(1);
    }
}

Task SurvivorObject::DieAniCheck(std::function<void(int)> dieCallback) {
    // Gives the animator time to enter the death state. Read too early, StateTime could still be
    // that of the run and end the wait at once.
    co_await WaitForSeconds(1.0f);
    GameSound::Play(FXSound::Sound_PlayDie_1, AudioType::Effect, 1, false);
    // Hosted here: the wait ends with this runner, so the check may read `this`.
    co_await WaitUntil([this] { return StateTime() >= 1.0f; });
    // Set before the callback, so that code run from it no longer sees this runner as dying and
    // uncounted.
    _dieReported = true;
    if (dieCallback) dieCallback(_index);
}

// Has no end of its own: the caller has to stop the task when the button is let go. The first step
// is taken at once, before the first wait.
Task SurvivorObject::PlayerMove() {
    if (_isDie) co_return;
    Animator* anim = _animator.Get();
    if (anim) anim->Speed(4);
    PickController(_controllers->run, "Run");
    Transform* tr = GetTransform();
    for (;;) {
        float dt = Time::DeltaTime();
        tr->Position(tr->Position() + tr->Forward() * (_speed * dt));
        co_await NextFrame{};
    }
}

// Changes the pose only. The movement itself ends when the caller stops the PlayerMove task.
void SurvivorObject::PlayerStop() {
    if (_isDie || _isGoal) return;
    PickController(_controllers->freeze, "Freeze");
    if (Animator* a = _animator.Get()) a->Speed(1);
}

// Blocks the run button and sets _isDie before the first wait, so no new run can start while the
// death plays. The callback comes after the animation has played through.
Task SurvivorObject::PlayerGameOver(std::function<void()> doneCallback) {
    if (Outline* b = _outline.Get()) b->ColorSlot(0);
    if (Outline* h = FirstShownHead()) {
        h->IsOn(true);
        h->ColorSlot(0);
    }
    if (GameController* gc = GC()) gc->IsPushPuttonPossible(false);
    GameSound::Play(FXSound::Sound_GunFire, AudioType::Effect, 1, false);
    FieldFeedback::Shot(GetTransform()->Position(), true);
    _isDie = true;
    if (Animator* a = _animator.Get()) a->Speed(1);
    PickController(_controllers->die, "Die");
    co_await WaitForSeconds(0.5f);
    // Started bound to this runner wherever it is hosted: the wait ends with it.
    co_await WaitUntil([this] { return StateTime() >= 1.0f; });
    GameSound::Play(FXSound::Sound_PlayDie_2, AudioType::Effect, 1, false);
    if (doneCallback) doneCallback();
}

// Covers the burst of running and the goal run. PlayerMove, PlayerGameOver and a pending
// DieAniCheck are not held in these slots and go on.
void SurvivorObject::StopTasks() {
    _aiMoveCor.Stop();
    _goalCor.Stop();
}

void SurvivorObject::FootStep() {
    if (!_isPlaySound) return;
    GameSound::Play(_isPlayer ? FXSound::FootStep : FXSound::FootStep_Npc, AudioType::Effect, 1, false);
}

void SurvivorObject::OnZoneEnter(GameObject& zone) {
    if (zone.CompareTag(kFieldTag)) {
        // AiMoveObject measures the death position from here, so the spot differs with the place
        // of crossing.
        _fieldPos = GetTransform()->Position();
        _isInField = true;
        return;
    }
    if (!zone.CompareTag(kGoalTag)) return;
    GameController* gc = GC();
    if (_isPlayer) {
        if (_isGoal) return;  // the goal ends a day once
        _isInField = false;
        _isGoal = true;
        if (gc) gc->IsPushPuttonPossible(false);
        if (HudFeedback* h = HudFeedback::Instance()) h->ShowSafe();
        if (ParticleSystem* p = _confettiParticle.Get()) {
            p->GetTransform()->Position(GetTransform()->Position() + Vector3{0, 0.5f, 1.0f});
            p->GetGameObject()->SetActive(true);
            for (auto& r : _confettiParts)
                if (ParticleSystem* ps = r.Get()) ps->Play();
        }
        if (OffLineDataManager* dm = OffLineDataManager::Instance()) {
            LocalGameData* d = dm->PlayGameData();
            d->GamePassCount(SaturatingAdd(d->GamePassCount(), 1));
            MainUI* ui = MainUI::Instance();
            d->AliveSec(SaturatingAdd(d->AliveSec(), ui ? ui->RemainTime() : 0));
            // A failed save is only logged; the day still ends as cleared.
            bool saved = dm->SaveGameData();
            Log::Infof("Day %d cleared: %d days cleared in all%s", gc ? gc->DayCount() : 0, d->GamePassCount(),
                       saved ? ", saved" : ", NOT saved");
        }
        // Read now because the callback that uses it runs about 3.8 s later: 2 s of running on and
        // 1.8 s of cheering.
        bool finalRound = gc && gc->IsFinalRound();
        auto endConfetti = Bound(this, [this] {
            if (ParticleSystem* p = _confettiParticle.Get()) {
                for (auto& r : _confettiParts)
                    if (ParticleSystem* ps = r.Get()) ps->Stop();
                p->GetGameObject()->SetActive(false);
            }
        });
        _goalCor.Start(this, PlayerGoalMove([finalRound, endConfetti] {
            if (GameController* g = GameController::Instance()) {
                if (finalRound)
                    g->GameClear();
                else
                    g->RoundClear();
            }
            endConfetti();  // the day's end may have taken the player away
        }));
        return;
    }
    if (gc && gc->FootSoundIndex() == _index) gc->FootSoundIndex(-1);
    // Stopping the burst here also calls off a shot that was due: a runner in its overrun that
    // still reaches the goal lives, and its death callback is not called. _isDie is cleared below
    // to match.
    _aiMoveCor.Stop();
    if (Outline* b = _outline.Get()) b->IsOn(false);
    if (Outline* h = FirstShownHead()) {
        h->IsOn(false);
        h->ColorSlot(0);
    }
    _isGoal = true;
    _isDie = false;
    // The run past the goal is started only on a figure that is active in the hierarchy; otherwise
    // an earlier one is merely stopped.
    if (GetGameObject()->ActiveInHierarchy()) _goalCor.Start(this, GoalMove());
    else _goalCor.Stop();
}

Task SurvivorObject::GoalMove() {
    // Random distances and times spread the arrivals out behind the line instead of lining them
    // up.
    float d = Random::Range(2.0f, 13.0f);
    float t = Random::Range(2.0f, 5.0f);
    co_await RunOnAndCheer(d, t);
}

Task SurvivorObject::PlayerGoalMove(std::function<void()> doneCallback) {
    if (MainUI* ui = MainUI::Instance()) ui->StopMainUITasks();
    co_await RunOnAndCheer(4, 2.0f);
    // RunOnAndCheer returns as the turn begins, so this wait holds 0.5 s of turning and about 1.3
    // s of cheering.
    co_await WaitForSeconds(1.8f);
    if (doneCallback) doneCallback();
}

// Past the goal line: run on a little, turn round to face the field and cheer.
Task SurvivorObject::RunOnAndCheer(float distance, float seconds) {
    auto cheer = Bound(this, [this] {
        if (Animator* a = _animator.Get()) a->Speed(1);
        PickController(_controllers->goal, "Goal");
    });
    PickController(_controllers->run, "Run");
    if (Animator* a = _animator.Get()) a->Speed(1.5f);
    Transform* tr = GetTransform();
    co_await Tween::MoveZ(tr, tr->Position().z + distance, seconds).WaitForCompletion();
    // Not awaited: the cheer hangs on the tween's end, and bound to this figure it is dropped if
    // the figure is gone.
    Tween::Rotate(tr, {0, 180, 0}, 0.5f).OnComplete(cheer);
}

} // namespace Orvane
