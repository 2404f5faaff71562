/*
 * Builds tweens and sequences and changes them through weak handles, while the service stores and
 * steps them. A factory asks the service for a core, fills in the part that fits the property kind
 * and returns the core's slot and generation. Each setter resolves that pair again and does
 * nothing once it no longer matches, so a chain of calls may outlive its tween. Operations by
 * target or id walk the service's standalone tweens with a function that returns true for each
 * tween to count.
 */
#include "platform/tween/Tween.h"

#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenService.h"

namespace Orvane {

namespace {
TweenService& S() { return TweenService::Current(); }

// A callback may set callbacks on its own tween. Assigning a std::function while it is being
// called would destroy the closure in use, so the new one is queued with the address of its field.
// That address points into the core, which must therefore stay in place until the queue is
// applied.
void SetCallback(TweenCore* c, std::function<void()> TweenCore::*field, std::function<void()> cb) {
    if (c->inCallback) c->deferred.emplace_back(&(c->*field), std::move(cb));
    else c->*field = std::move(cb);
}

TweenCore* NewTween(TweenProp prop, float duration) {
    TweenCore* c = S().Create(false, prop);
    c->duration = duration;
    return c;
}

// `set` fills in the transform part; a null target has none and ends at once, quietly.
template <class F>
TweenCore* TransformTween(Transform* t, TweenProp prop, float duration, F set) {
    TweenCore* c = NewTween(t ? prop : TweenProp::None, duration);
    c->target = t;
    // True even for a null target: it marks a tween that depends on a target, unlike
    // SetTarget(nullptr), which clears the flag.
    c->hasTarget = true;
    if (TransformPart* x = S().TransformOf(c)) set(*x);
    return c;
}
} // namespace

// ----- Tweener -----

Tweener Tweener::Of(const TweenCore* c) { return Tweener(c->slot, c->generation); }

// Asks for the existing service instead of creating one, so a handle can be queried when there is
// none. Callers take null to mean that the tween has ended.
TweenCore* Tweener::Core() const {
    TweenService* s = TweenService::Existing();
    return s ? s->Resolve(_slot, _generation) : nullptr;
}

bool Tweener::IsActive() const { return Core() != nullptr; }

bool Tweener::IsPlaying() const {
    TweenCore* c = Core();
    if (!c) return false;
    // A nested tween stands still when any sequence above it is paused, so the whole parent chain
    // is checked.
    for (TweenCore* p = c; p; p = p->parent)
        if (p->paused) return false;
    return !c->complete;
}

// Looks the slot up without Core(), because an auto-killed tween no longer resolves. If the
// generation still matches, the live flag answers; otherwise the slot's record of its last ended
// tween does. A handle of generation 3 on a slot now at 4 reads true while endedGeneration is 3
// and endedComplete is set, and false once endedGeneration has moved on.
bool Tweener::IsComplete() const {
    TweenService* s = TweenService::Existing();
    if (!s) return false;
    TweenCore* c = s->Any(_slot);
    if (!c) return false;
    if (c->generation == _generation) return c->complete;
    return c->endedGeneration == _generation && c->endedComplete;
}

float Tweener::Duration(bool includeLoops) const {
    TweenCore* c = Core();
    if (!c) return 0;
    if (includeLoops) return TweenService::Current().FullDuration(c);
    // The length of a single pass, with the delay left out.
    return c->duration;
}

float Tweener::Elapsed() const {
    TweenCore* c = Core();
    return c ? static_cast<float>(c->elapsed) : 0.0f;
}

int Tweener::CompletedLoops() const {
    TweenCore* c = Core();
    return c ? c->completedLoops : 0;
}

Tweener& Tweener::SetEase(Ease ease) {
    if (TweenCore* c = Core()) c->ease = ease;
    return *this;
}

Tweener& Tweener::SetEase(const std::string& name) {
    if (auto e = EaseUtility::FromName(name)) return SetEase(*e);
    Log::Warning("Unknown ease: " + name);
    return *this;
}

Tweener& Tweener::SetDelay(float seconds) {
    // A negative or NaN delay becomes 0.
    if (TweenCore* c = Core()) c->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tweener& Tweener::SetLoops(int loops, LoopType type) {
    if (TweenCore* c = Core()) {
        // The stored count is never 0: -5 becomes -1 (endless), 0 becomes 1 and 3 stays 3.
        c->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        c->loopType = type;
    }
    return *this;
}

Tweener& Tweener::SetUnscaledTime(bool unscaled) {
    if (TweenCore* c = Core()) c->unscaled = unscaled;
    return *this;
}

Tweener& Tweener::SetTimeScale(float scale) {
    if (TweenCore* c = Core()) c->timeScale = scale > 0 ? scale : 0;
    return *this;
}

Tweener& Tweener::SetAutoKill(bool autoKill) {
    if (TweenCore* c = Core()) c->autoKill = autoKill;
    return *this;
}

Tweener& Tweener::SetRelative(bool relative) {
    if (TweenCore* c = Core()) c->relative = relative;
    return *this;
}

Tweener& Tweener::SetFrom(float from) {
    if (TweenCore* c = Core()) {
        TweenService& s = S();
        // The number goes to whichever part the tween has. On a transform it is the start for a
        // single axis, the partner of the toD that the axis tweens fill in; on a colour tween it
        // is the starting alpha.
        if (TransformPart* x = s.TransformOf(c)) x->fromD = from;
        else if (ValuePart* v = s.ValueOf(c)) v->fromD = from;
        else if (ColorPart* k = s.ColorOf(c)) k->fromAlpha = from;
        c->fromSet = true;
    }
    return *this;
}

Tweener& Tweener::SetFrom(Vector3 from) {
    if (TweenCore* c = Core()) {
        if (TransformPart* x = S().TransformOf(c)) x->from3 = from;
        c->fromSet = true;
    }
    return *this;
}

Tweener& Tweener::SetTarget(Object* target) {
    if (TweenCore* c = Core()) {
        // This test relies on the order of TweenProp: every kind from Move to Scale counts as a
        // transform tween, so take care when adding or moving enumerators.
        if (c->prop >= TweenProp::Move && c->prop <= TweenProp::Scale) return *this;  // bound to its transform
        // The accessors cast the target to the type they were made for, so another object must not
        // be swapped in.
        if (c->prop == TweenProp::FloatAccess || c->prop == TweenProp::ColorAccess) return *this;
        c->target = target;
        // Passing null unbinds the tween, which then no longer depends on any object.
        c->hasTarget = target != nullptr;
    }
    return *this;
}

Tweener& Tweener::SetId(int id) {
    if (TweenCore* c = Core()) c->id = id;
    return *this;
}

// Each of these five events holds a single function, so a later call replaces the earlier callback
// instead of adding to it.
Tweener& Tweener::OnStart(std::function<void()> cb) {
    if (TweenCore* c = Core()) SetCallback(c, &TweenCore::onStart, std::move(cb));
    return *this;
}
Tweener& Tweener::OnUpdate(std::function<void()> cb) {
    if (TweenCore* c = Core()) SetCallback(c, &TweenCore::onUpdate, std::move(cb));
    return *this;
}
Tweener& Tweener::OnStepComplete(std::function<void()> cb) {
    if (TweenCore* c = Core()) SetCallback(c, &TweenCore::onStepComplete, std::move(cb));
    return *this;
}
Tweener& Tweener::OnComplete(std::function<void()> cb) {
    if (TweenCore* c = Core()) SetCallback(c, &TweenCore::onComplete, std::move(cb));
    return *this;
}
Tweener& Tweener::OnKill(std::function<void()> cb) {
    if (TweenCore* c = Core()) SetCallback(c, &TweenCore::onKill, std::move(cb));
    return *this;
}

Tweener& Tweener::Pause() {
    if (TweenCore* c = Core()) S().Pause(c);
    return *this;
}

Tweener& Tweener::Play() {
    if (TweenCore* c = Core()) S().Play(c);
    return *this;
}

Tweener& Tweener::TogglePause() {
    // Flips only the tween's own flag. A nested tween can be unpaused here and still not play
    // because its sequence is paused.
    if (TweenCore* c = Core()) c->paused = !c->paused;
    return *this;
}

Tweener& Tweener::Restart() {
    if (TweenCore* c = Core()) S().Restart(c);
    return *this;
}

void Tweener::Complete() {
    if (TweenCore* c = Core()) S().Complete(c);
}

void Tweener::Kill(bool complete) {
    if (TweenCore* c = Core()) {
        // Only the warning depends on Warn(); the kill goes ahead either way.
        if (c->parent && TweenService::Current().Warn()) Log::Warning("Killing a tween inside a sequence removes it from the sequence");
        S().Kill(c, complete);
    }
}

WaitUntil Tweener::WaitForCompletion() const {
    // The condition holds a copy of the handle, not the core, so it can still be polled after the
    // tween was recycled. Both tests are needed: a killed tween turns inactive, while one with
    // auto-kill off stays active after its end and is caught by IsComplete. An empty handle ends
    // the wait at once.
    Tweener self = *this;
    return WaitUntil([self] { return !self.IsActive() || self.IsComplete(); });
}

// ----- Sequence -----

Sequence& Sequence::Append(Tweener t) {
    TweenCore* s = Core();
    TweenCore* n = t.Core();
    // The current duration is the end of the timeline, so the new tween starts there. A dead
    // handle on either side leaves the sequence unchanged.
    if (s && n) S().AddToSequence(s, n, s->duration);
    return *this;
}

Sequence& Sequence::Join(Tweener t) {
    TweenCore* s = Core();
    TweenCore* n = t.Core();
    // Uses the start time of the last item, not its end, which is what makes the two run side by
    // side.
    if (s && n) S().AddToSequence(s, n, S().TimelineOf(s)->lastItemAt);
    return *this;
}

Sequence& Sequence::Insert(float at, Tweener t) {
    TweenCore* s = Core();
    TweenCore* n = t.Core();
    if (s && n) S().AddToSequence(s, n, at < 0 ? 0 : at);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // Only the length grows, and the next Append starts at the new end: a sequence of 4 s becomes
    // 6 s after an interval of 2, and the next tween starts at 6.
    if (TweenCore* s = Core()) s->duration += seconds > 0 ? seconds : 0;
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (TweenCore* s = Core(); s && seconds > 0) {
        // All items move by the same amount, and lastItemAt with them, so a later Join still lines
        // up with its partner. With items at 0 and 2 in a sequence of 3 s, an interval of 1 gives
        // 1 and 3 and a length of 4.
        SequencePart& q = *S().TimelineOf(s);
        for (auto& it : q.items) it.at += seconds;
        q.lastItemAt += seconds;
        s->duration += seconds;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> cb) {
    if (TweenCore* s = Core()) S().AddCallback(s, std::move(cb), s->duration);
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> cb) {
    if (TweenCore* s = Core()) S().AddCallback(s, std::move(cb), at < 0 ? 0 : at);
    return *this;
}

// ----- Tween -----

void Tween::Init(const TweenSettings& settings) { S().Configure(settings); }

void Tween::SetCapacity(int tweens, int sequences) { S().Reserve(tweens, sequences); }

const TweenSettings& Tween::Settings() { return S().Settings(); }


// The lambdas here may capture by reference because TransformTween calls them before it returns.
Tweener Tween::Move(Transform* t, Vector3 to, float duration) {
    return Tweener::Of(TransformTween(t, TweenProp::Move, duration, [&](TransformPart& x) { x.to3 = to; }));
}

Tweener Tween::LocalMove(Transform* t, Vector3 to, float duration) {
    return Tweener::Of(TransformTween(t, TweenProp::LocalMove, duration, [&](TransformPart& x) { x.to3 = to; }));
}

namespace {
// Gives an end value to one component only: axis 0, 1 or 2 stands for x, y or z, and the number
// goes to toD instead of to3.
TweenCore* AxisTween(Transform* t, bool world, int axis, float to, float duration) {
    return TransformTween(t, world ? TweenProp::MoveAxis : TweenProp::LocalMoveAxis, duration, [&](TransformPart& x) {
        x.axis = axis;
        x.toD = to;
    });
}
} // namespace

Tweener Tween::MoveX(Transform* t, float to, float d) { return Tweener::Of(AxisTween(t, true, 0, to, d)); }
Tweener Tween::MoveY(Transform* t, float to, float d) { return Tweener::Of(AxisTween(t, true, 1, to, d)); }
Tweener Tween::MoveZ(Transform* t, float to, float d) { return Tweener::Of(AxisTween(t, true, 2, to, d)); }
Tweener Tween::LocalMoveX(Transform* t, float to, float d) { return Tweener::Of(AxisTween(t, false, 0, to, d)); }
Tweener Tween::LocalMoveY(Transform* t, float to, float d) { return Tweener::Of(AxisTween(t, false, 1, to, d)); }
Tweener Tween::LocalMoveZ(Transform* t, float to, float d) { return Tweener::Of(AxisTween(t, false, 2, to, d)); }

Tweener Tween::Rotate(Transform* t, Vector3 euler, float duration) {
    return Tweener::Of(TransformTween(t, TweenProp::Rotate, duration, [&](TransformPart& x) { x.to3 = euler; }));
}

Tweener Tween::LocalRotate(Transform* t, Vector3 euler, float duration) {
    return Tweener::Of(TransformTween(t, TweenProp::LocalRotate, duration, [&](TransformPart& x) { x.to3 = euler; }));
}

Tweener Tween::Scale(Transform* t, Vector3 to, float duration) {
    return Tweener::Of(TransformTween(t, TweenProp::Scale, duration, [&](TransformPart& x) { x.to3 = to; }));
}

namespace {
// A number tween: `set` fills in the value part.
template <class F>
TweenCore* ValueTween(TweenProp prop, double from, double to, float duration, F set) {
    // The value part is dereferenced directly, so `prop` must be a kind that has one. No target is
    // bound here: whatever the setter captures must outlive the tween, or the caller ties the
    // tween to an object with SetTarget.
    TweenCore* c = NewTween(prop, duration);
    ValuePart& v = *S().ValueOf(c);
    v.fromD = from;
    v.toD = to;
    set(v);
    return c;
}
} // namespace

Tweener Tween::Value(float from, float to, float duration, std::function<void(float)> setter) {
    return Tweener::Of(
        ValueTween(TweenProp::FloatSetter, from, to, duration, [&](ValuePart& v) { v.setFloat = std::move(setter); }));
}

Tweener Tween::Value(int from, int to, float duration, std::function<void(int)> setter) {
    return Tweener::Of(
        ValueTween(TweenProp::IntSetter, from, to, duration, [&](ValuePart& v) { v.setInt = std::move(setter); }));
}

Tweener Tween::Value(int64_t from, int64_t to, float duration, std::function<void(int64_t)> setter) {
    // Both ends travel as double, which holds every integer exactly only up to 2^53
    // (9007199254740992) in magnitude.
    return Tweener::Of(ValueTween(TweenProp::Int64Setter, static_cast<double>(from), static_cast<double>(to), duration,
                                  [&](ValuePart& v) { v.setInt64 = std::move(setter); }));
}

Tweener Tween::To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
    // The 0 only fills the start field; the getter is stored to supply the current value.
    return Tweener::Of(ValueTween(TweenProp::FloatGetterSetter, 0, to, duration, [&](ValuePart& v) {
        v.getFloat = std::move(getter);
        v.setFloat = std::move(setter);
    }));
}

Tweener Tween::FloatTween(Object* target, float (*get)(Object*), void (*set)(Object*, float), float to,
                          float duration) {
    // A null target selects the kind None, which has no value part, so the accessors are not
    // stored and cannot be called on null.
    TweenCore* c = NewTween(target ? TweenProp::FloatAccess : TweenProp::None, duration);
    c->target = target;
    c->hasTarget = true;
    if (ValuePart* v = S().ValueOf(c)) {
        v->getF = get;
        v->setF = set;
        v->toD = to;
    }
    return Tweener::Of(c);
}

Tweener Tween::ColorTween(Object* target, Color (*get)(Object*), void (*set)(Object*, Color), Color to,
                          bool alphaOnly, float duration) {
    // With alphaOnly set, the red, green and blue of `to` are not a wanted colour: Fade to 0.5
    // arrives as (0, 0, 0, 0.5) with the flag on.
    TweenCore* c = NewTween(target ? TweenProp::ColorAccess : TweenProp::None, duration);
    c->target = target;
    c->hasTarget = true;
    if (ColorPart* k = S().ColorOf(c)) {
        k->getC = get;
        k->setC = set;
        k->toC = to;
        k->alphaOnly = alphaOnly;
    }
    return Tweener::Of(c);
}

Tweener Tween::TextTween(Object* target, std::function<void(const std::string&)> setter, const std::string& from,
                         const std::string& to, float duration, bool richText) {
    TweenCore* c = NewTween(TweenProp::Text, duration);
    c->target = target;
    // A null target is allowed here and means unbound: the kind stays Text and the tween works
    // through the setter alone.
    c->hasTarget = target != nullptr;
    TextPart& x = *S().TextOf(c);
    x.setText = std::move(setter);
    x.fromText = from;
    x.toText = to;
    x.richText = richText;
    return Tweener::Of(c);
}

Tweener Tween::DelayedCall(float delay, std::function<void()> cb, bool unscaledTime) {
    // No property is animated: the tween just lasts for the delay and then completes. The callback
    // takes the onComplete field, so calling OnComplete on the returned handle replaces it.
    TweenCore* c = S().Create(false);
    c->duration = delay > 0 ? delay : 0;
    c->unscaled = unscaledTime;
    c->onComplete = std::move(cb);
    return Tweener::Of(c);
}

Sequence Tween::CreateSequence() {
    TweenCore* c = S().Create(true);
    return Sequence(c->slot, c->generation);
}

int Tween::Kill(Object* target, bool complete) {
    // Tweens made with a null target would match a null argument, so null is turned away first,
    // here and in the other calls by target.
    if (!target) return 0;
    TweenService& s = S();
    return s.ForEachStandalone([&](TweenCore* c) {
        if (c->target.Get() != target) return false;
        s.Kill(c, complete);
        return true;
    });
}

int Tween::Pause(Object* target) {
    if (!target) return 0;
    return S().ForEachStandalone([&](TweenCore* c) {
        // Tweens already paused are passed over, so the result counts only those whose state
        // changed; Play does the same the other way round.
        if (c->target.Get() != target || c->paused) return false;
        c->paused = true;
        return true;
    });
}

int Tween::Play(Object* target) {
    if (!target) return 0;
    return S().ForEachStandalone([&](TweenCore* c) {
        if (c->target.Get() != target || !c->paused) return false;
        c->paused = false;
        return true;
    });
}

int Tween::Complete(Object* target) {
    if (!target) return 0;
    TweenService& s = S();
    return s.ForEachStandalone([&](TweenCore* c) {
        // A tween with auto-kill off is still held after its end; passing it over keeps it from
        // completing twice and from being counted.
        if (c->target.Get() != target || c->complete) return false;
        s.Complete(c);
        return true;
    });
}

bool Tween::IsTweening(Object* target) {
    if (!target) return false;
    // Paused and finished tweens do not count, though Kill would still find them through the same
    // target.
    return S().ForEachStandalone([&](TweenCore* c) { return c->target.Get() == target && !c->paused && !c->complete; }) > 0;
}

int Tween::KillById(int id, bool complete) {
    TweenService& s = S();
    return s.ForEachStandalone([&](TweenCore* c) {
        if (c->id != id) return false;
        s.Kill(c, complete);
        return true;
    });
}

int Tween::KillAll(bool complete) {
    TweenService& s = S();
    // Unlike PauseAll and PlayAll, this has no filter: paused and finished tweens are killed and
    // counted too.
    return s.ForEachStandalone([&](TweenCore* c) {
        s.Kill(c, complete);
        return true;
    });
}

int Tween::PauseAll() {
    return S().ForEachStandalone([](TweenCore* c) {
        if (c->paused) return false;
        c->paused = true;
        return true;
    });
}

int Tween::PlayAll() {
    return S().ForEachStandalone([](TweenCore* c) {
        if (!c->paused) return false;
        c->paused = false;
        return true;
    });
}

int Tween::PlayingCount() {
    // The walk serves only as a counter here; no tween is changed.
    return S().ForEachStandalone([](TweenCore* c) { return !c->paused && !c->complete; });
}

int Tween::ActiveCount() { return S().HeldCount(); }
int Tween::PooledTweenCount() { return S().PoolSize(false); }
int Tween::PooledSequenceCount() { return S().PoolSize(true); }

void InitTween(int tweenCapacity, int sequenceCapacity) {
    // Only the two pool sizes come from the caller. The other settings are written out, so
    // start-up does not follow the defaults in TweenSettings.
    TweenSettings s;
    s.recycle = true;
    s.safeMode = true;
    s.logBehaviour = TweenLogBehaviour::ErrorsOnly;
    s.tweenCapacity = tweenCapacity;
    s.sequenceCapacity = sequenceCapacity;
    Tween::Init(s);
}

} // namespace Orvane
