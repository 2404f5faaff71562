/*
 * Runs tweens and sequences: pooled timers that move a target's value from a start to an end and
 * fire callbacks on the way. Create takes a core from a pool, gives it a part for its kind and
 * lists it in _active. OnAfterUpdate adds the frame time to standalone entries and hands them to
 * GotoTween or GotoSequence; a sequence then drives its nested items through MoveSequenceTo. Kill
 * just marks a core, and Compact returns it to its pool after the pass. Callbacks may kill,
 * restart or jump the tween that runs them, so the Goto methods compare version after callbacks
 * and stop when it changed.
 */
#include "platform/tween/TweenService.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <type_traits>

#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/time/Time.h"

namespace Orvane {

namespace {
// The one service, owned here. Current() replaces it when the engine changes, so a reference taken
// earlier must not be kept across engines.
std::unique_ptr<TweenService> g_service;
uint64_t g_engineSerial = 0;  // 0: made before any engine

// Without an engine, a service counts as current if it was made without one too. With an engine,
// the serial must match and the engine must still have this very service registered.
bool IsCurrent(Engine* e) {
    if (!g_service) return false;
    if (!e) return g_engineSerial == 0;
    return g_engineSerial == e->Serial() && e->FindSubsystem<TweenService>() == g_service.get();
}

// Tweens and sequences live in two pools that both number their slots from 1. The top bit of a
// public slot tells them apart: sequence slot 5 is stored as 0x80000005, tween slot 5 as 5.
constexpr uint32_t kSeqBit = 0x80000000u;

void Unit(const std::string& s, bool rich, std::vector<uint32_t>& out) {
    // Start offsets of visible UTF-8 characters; a rich-text tag belongs to the character after it.
    out.clear();
    // A closing entry with the text's size follows the starts, so the character count is
    // out.size() - 1 and an empty text gives {0}. Rich "<b>Hi</b>" gives {0, 4, 9}: the opening
    // tag counts with H, and the closing tag lies between the last start and the end.
    size_t i = 0;
    size_t unitStart = 0;
    while (i < s.size()) {
        // A '<' without a later '>' is no tag and counts as a visible character.
        if (rich && s[i] == '<') {
            size_t close = s.find('>', i);
            if (close != std::string::npos) {
                i = close + 1;
                continue;
            }
        }
        out.push_back(static_cast<uint32_t>(unitStart));
        unsigned char ch = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length of the UTF-8 sequence. A stray byte counts as one
        // character, so the loop moves on with broken input too, and the min below stops a cut-off
        // sequence at the end of the text.
        size_t len = ch < 0x80 ? 1 : (ch >> 5) == 6 ? 2 : (ch >> 4) == 14 ? 3 : (ch >> 3) == 30 ? 4 : 1;
        i = std::min(s.size(), i + len);
        unitStart = i;
    }
    out.push_back(static_cast<uint32_t>(s.size()));
}
} // namespace

TweenService::TweenService() { Reserve(_settings.tweenCapacity, _settings.sequenceCapacity); }

TweenService::~TweenService() = default;

TweenService& TweenService::Current() {
    Engine* e = Engine::Instance();
    if (IsCurrent(e)) return *g_service;
    // A new engine (tests make one per case): start from a fresh service. Settings given before any
    // engine existed carry over; an earlier engine's (and its grown pools) do not.
    TweenSettings keep = g_service && g_engineSerial == 0 ? g_service->_settings : TweenSettings{};
    g_service = std::make_unique<TweenService>();
    g_service->Configure(keep);
    g_engineSerial = e ? e->Serial() : 0;
    if (e) e->AddSubsystem(g_service.get());
    return *g_service;
}

// Unlike Current(), this makes nothing: callers get null when no service fits the present engine.
TweenService* TweenService::Existing() {
    Engine* e = Engine::Instance();
    if (IsCurrent(e)) return g_service.get();
    return nullptr;
}

// Pools grow but do not shrink here. With 200 tween slots in place, asking for 50 leaves them all,
// and Reserve sets the stored capacity back to 200.
void TweenService::Configure(const TweenSettings& s) {
    _settings = s;
    Reserve(s.tweenCapacity, s.sequenceCapacity);
}

void TweenService::Reserve(int tweens, int sequences) {
    auto grow = [](Pool& pool, int want, bool seq) {
        if (want <= static_cast<int>(pool.SlotCount())) return;
        pool.Reserve(static_cast<size_t>(want));
        // Slot 0 is left out, which lets 0 mean "none" for parts. Slots that already have a core
        // are passed over, so running tweens keep their address and state while the pool grows.
        for (uint32_t slot = 1; slot <= pool.SlotCount(); ++slot) {
            if (pool[slot]) continue;
            pool[slot] = std::make_unique<TweenCore>();
            pool[slot]->slot = slot | (seq ? kSeqBit : 0);
            pool[slot]->isSequence = seq;
        }
    };
    grow(_tweens, tweens, false);
    grow(_sequences, sequences, true);
    const size_t tweenSlots = _tweens.SlotCount(), sequenceSlots = _sequences.SlotCount();
    _settings.tweenCapacity = std::max(_settings.tweenCapacity, static_cast<int>(tweenSlots));
    _settings.sequenceCapacity = std::max(_settings.sequenceCapacity, static_cast<int>(sequenceSlots));
    // A slot is listed at most once in _active, so this room is enough for all of them and
    // starting a tween needs no allocation for the list.
    if (_active.capacity() < tweenSlots + sequenceSlots) _active.reserve(tweenSlots + sequenceSlots);
}

template <class T>
uint32_t TweenService::AcquirePart(PartPool<T>& pool) {
    SlotKey key = pool.Acquire();
    std::unique_ptr<T>& p = pool[key.slot];
    if (!p) p = std::make_unique<T>();
    T& x = *p;
    if constexpr (std::is_same_v<T, TextPart>) {
        // Keep the strings' and vectors' storage for the next text.
        x.richText = true;
        // -1 matches no real character count, so the first ApplyText is sure to write.
        x.shownUnits = -1;
    } else if constexpr (std::is_same_v<T, SequencePart>) {
        x.lastItemAt = 0;
        // Lies before time 0, so a callback placed at 0 still counts as passed by the first move.
        x.seqPos = -1;
        x.seqLoop = 0;
    } else {
        x = T{};
    }
    return key.slot;
}

// Hands the part back to the pool of its kind. A part of 0 means there is none, so a second call
// does nothing.
void TweenService::ReleasePart(TweenCore* c) {
    if (!c->part) return;
    switch (KindOf(c)) {
    case PartKind::None: break;
    case PartKind::Transform: _transforms.Release(c->part); break;
    case PartKind::Value: {
        ValuePart& v = *ValueOf(c);
        // Emptied now rather than at the next use of the slot, so that whatever the callbacks
        // captured is let go with the tween.
        v.setFloat = nullptr;
        v.getFloat = nullptr;
        v.setInt = nullptr;
        v.setInt64 = nullptr;
        _values.Release(c->part);
        break;
    }
    case PartKind::Color: _colors.Release(c->part); break;
    case PartKind::Text: {
        TextPart& x = *TextOf(c);
        x.setText = nullptr;
        if (!_settings.recycle) {
            // Give the storage back instead of keeping it warm for the next tween.
            std::string().swap(x.fromText);
            std::string().swap(x.toText);
            std::string().swap(x.textBuf);
            std::vector<uint32_t>().swap(x.toUnits);
            std::vector<uint32_t>().swap(x.fromUnits);
        }
        _texts.Release(c->part);
        break;
    }
    case PartKind::Sequence: {
        SequencePart& q = *TimelineOf(c);
        // Clearing drops the item callbacks and their captures but keeps the vector's storage;
        // with recycle off the swap below frees that too.
        q.items.clear();
        if (!_settings.recycle) std::vector<SequenceItem>().swap(q.items);
        _timelines.Release(c->part);
        break;
    }
    }
    c->part = 0;
}

TweenCore* TweenService::Create(bool sequence, TweenProp prop) {
    Pool& pool = PoolOf(sequence);
    if (pool.FreeCount() == 0) {
        int n = static_cast<int>(pool.SlotCount());
        if (Warn()) Log::Warningf("Tween pool grows beyond %d %s", n, sequence ? "sequences" : "tweens");
        // Doubles the pool, with at least 8 slots: 0 becomes 8 and 200 becomes 400. The other pool
        // is passed its present size, which Reserve leaves alone.
        int grown = std::max(n * 2, 8);
        Reserve(sequence ? static_cast<int>(_tweens.SlotCount()) : grown,
                sequence ? grown : static_cast<int>(_sequences.SlotCount()));
    }
    SlotKey key = pool.Acquire();
    TweenCore* c = pool[key.slot].get();
    uint32_t slot = c->slot;
    uint32_t endedGen = c->endedGeneration;
    bool endedComplete = c->endedComplete;
    // Reset by field so that the strings and vectors keep their storage.
    c->generation = key.generation;
    c->state = TweenCore::State::Active;
    c->parent = nullptr;
    c->version = 0;
    c->duration = 0;
    c->delay = 0;
    c->timeScale = 1;
    c->loops = 1;
    c->loopType = LoopType::Restart;
    c->ease = sequence ? Ease::Linear : Ease::Unset;
    c->id = 0;
    c->unscaled = c->relative = c->fromSet = c->started = c->complete = c->paused = c->inCallback = false;
    c->autoKill = true;
    c->completedLoops = 0;
    c->elapsed = 0;
    c->target = nullptr;
    c->hasTarget = false;
    c->prop = sequence ? TweenProp::None : prop;
    switch (KindOf(c)) {
    case PartKind::None: c->part = 0; break;
    case PartKind::Transform: c->part = AcquirePart(_transforms); break;
    case PartKind::Value: c->part = AcquirePart(_values); break;
    case PartKind::Color: c->part = AcquirePart(_colors); break;
    case PartKind::Text: c->part = AcquirePart(_texts); break;
    case PartKind::Sequence: c->part = AcquirePart(_timelines); break;
    }
    c->slot = slot;
    c->endedGeneration = endedGen;
    c->endedComplete = endedComplete;
    // New tweens start out as standalone entries, sequences included. One that joins a sequence
    // later is dropped from the list by Compact.
    _active.push_back(c);
    return c;
}

// Finds the core whatever its state, so free and killed ones are returned as well; null just means
// that the pool has no such slot.
TweenCore* TweenService::Any(uint32_t slot) const {
    uint32_t idx = (slot & ~kSeqBit);
    const Pool& pool = (slot & kSeqBit) ? _sequences : _tweens;
    return pool.Contains(idx) ? pool[idx].get() : nullptr;
}

// Turns a slot and generation pair into a live tween. A killed tween gives null at once, even
// before Compact has recycled it.
TweenCore* TweenService::Resolve(uint32_t slot, uint32_t gen) const {
    TweenCore* c = Any(slot);
    return c && c->generation == gen && c->state == TweenCore::State::Active ? c : nullptr;
}

// Counts killed tweens that still wait for Compact, and nested ones, as they hold their slots too.
int TweenService::HeldCount() const {
    int n = 0;
    for (const Pool* pool : {&_tweens, &_sequences})
        for (uint32_t slot = 1; slot <= pool->SlotCount(); ++slot) n += (*pool)[slot]->state != TweenCore::State::Free;
    return n;
}

// Length from the start of the delay to the end of the last loop. A delay of 0.5 with a duration
// of 2 and 3 loops gives 0.5 + 2 * 3 = 6.5. An endless tween counts as one loop, so the result
// stays finite. For a sequence, one loop lasts until its latest item ends: a nested tween of
// length 2 placed at 1 needs 3.
float TweenService::FullDuration(const TweenCore* c) const {
    float d = c->isSequence ? 0.0f : c->duration;
    if (const SequencePart* q = TimelineOf(c)) {
        for (const auto& it : q->items) {
            if (it.tween && it.tween->state == TweenCore::State::Active) d = std::max(d, it.at + FullDuration(it.tween));
            else if (!it.tween) d = std::max(d, it.at);
        }
    }
    if (c->isSequence) d = std::max(d, c->duration);
    return c->delay + d * static_cast<float>(std::max(1, c->loops));
}

// Runs one callback and tells whether the caller may go on. False means that the callback killed,
// restarted or moved this tween, or threw in safe mode, which kills it; the caller's local values
// are then out of date and it must return. An empty callback gives true.
bool TweenService::Fire(TweenCore* c, std::function<void()>& cb) {
    if (!cb) return true;
    uint32_t v = c->version;
    // A copy: the callback may replace itself or end the tween that holds it.
    bool wasIn = c->inCallback;
    c->inCallback = true;
    if (_settings.safeMode) {
        try {
            cb();
        } catch (const std::exception& ex) {
            Log::Error(std::string("Tween callback failed: ") + ex.what());
            c->inCallback = wasIn;
            Kill(c, false);
            return false;
        } catch (...) {
            Log::Error("Tween callback failed");
            c->inCallback = wasIn;
            Kill(c, false);
            return false;
        }
    } else {
        cb();
    }
    c->inCallback = wasIn;
    // Waits for the outermost callback, since assigning to a std::function while it executes would
    // destroy the code that is running.
    if (!wasIn && !c->deferred.empty()) {
        // Callbacks set while one of them ran take effect now that none runs.
        for (auto& d : c->deferred) *d.first = std::move(d.second);
        c->deferred.clear();
    }
    return c->version == v && c->state == TweenCore::State::Active;
}

// Fixes the start values, and the end values that depend on them. It must run once per tween,
// which the started flag sees to: a second run would add the start to a relative end again. With
// fromSet the given start is kept and the target isn't read.
void TweenService::CaptureStart(TweenCore* c) {
    Object* o = c->target.Get();
    if (TransformPart* x = TransformOf(c)) {
        // Only transform tweens hold a transform as their target.
        auto* t = static_cast<Transform*>(o);
        switch (c->prop) {
        case TweenProp::Move:
        case TweenProp::LocalMove:
        case TweenProp::Scale:
            if (!c->fromSet)
                x->from3 = c->prop == TweenProp::Move ? t->Position()
                           : c->prop == TweenProp::LocalMove ? t->LocalPosition() : t->LocalScale();
            // From here on the end is absolute: a start of 3 and a relative 2 make 5.
            if (c->relative) x->to3 = x->from3 + x->to3;
            break;
        case TweenProp::MoveAxis:
        case TweenProp::LocalMoveAxis:
            if (!c->fromSet) {
                Vector3 p = c->prop == TweenProp::MoveAxis ? t->Position() : t->LocalPosition();
                x->fromD = p[x->axis];
            }
            if (c->relative) x->toD += x->fromD;
            break;
        default: {  // rotations
            if (!c->fromSet) x->from3 = c->prop == TweenProp::Rotate ? t->EulerAngles() : t->LocalEulerAngles();
            Vector3 to = c->relative ? x->from3 + x->to3 : x->to3;
            if (c->relative) {
                // A relative turn is taken as given, so 720 degrees makes two full turns. The
                // absolute case goes through DeltaAngle for each axis instead.
                x->delta3 = x->to3;
            } else {
                for (int k = 0; k < 3; ++k) x->delta3[k] = Mathf::DeltaAngle(x->from3[k], to[k]);
            }
            break;
        }
        }
    } else if (ValuePart* v = ValueOf(c)) {
        if (c->prop == TweenProp::FloatGetterSetter) {
            if (!c->fromSet && v->getFloat) v->fromD = v->getFloat();
            if (c->relative) v->toD += v->fromD;
        } else if (c->prop == TweenProp::FloatAccess) {
            if (!c->fromSet && v->getF) v->fromD = v->getF(o);
            if (c->relative) v->toD += v->fromD;
        }
    } else if (ColorPart* k = ColorOf(c)) {
        if (k->getC) {
            Color cur = k->getC(o);
            // A preset start replaces just the alpha; the other channels still come from the
            // target.
            if (c->fromSet) cur.a = static_cast<float>(k->fromAlpha);
            k->fromC = cur;
            if (k->alphaOnly) {
                float a = k->toC.a;
                // With alphaOnly the end takes the current colour and keeps its own alpha, so that
                // the other channels have equal ends.
                k->toC = cur;
                k->toC.a = a;
            }
        }
    } else if (TextPart* x = TextOf(c)) {
        Unit(x->toText, x->richText, x->toUnits);
        Unit(x->fromText, x->richText, x->fromUnits);
        x->shownUnits = -1;
    }
}

void TweenService::ApplyText(TextPart& x, float e) {
    int total = static_cast<int>(x.toUnits.size()) - 1;
    // Progress is rounded to whole characters. With "ab" turning into "XYZW" at 0.25, n is 1 and
    // the text becomes "X" plus "b".
    int n = std::clamp(static_cast<int>(std::lround(e * total)), 0, total);
    // Skips building the string and calling the setter in frames where no further character
    // appears.
    if (n == x.shownUnits) return;
    x.shownUnits = n;
    // The revealed part of the new text (tags before the next character included), then what is
    // left of the old text beyond it.
    size_t end = n == total ? x.toText.size() : x.toUnits[n];
    if (n < total && x.richText) {
        // Keep a tag that opens right before the next character with the revealed part.
        end = x.toUnits[n];
    }
    x.textBuf.assign(x.toText, 0, end);
    int fromTotal = static_cast<int>(x.fromUnits.size()) - 1;
    if (n < fromTotal) x.textBuf.append(x.fromText, x.fromUnits[n], std::string::npos);
    if (x.setText) x.setText(x.textBuf);
}

namespace {
// Works in double, which holds whole numbers exactly up to 2^53, where float stops at 2^24; large
// integer counters need this.
double Lerp(double from, double to, float e) { return from + (to - from) * e; }
} // namespace

// Writes the value for eased progress e. It fires no callbacks and changes neither time nor
// version, which is why the rewinding code can use it directly.
void TweenService::Apply(TweenCore* c, float e) {
    Object* o = c->target.Get();
    if (TransformPart* x = TransformOf(c)) {
        auto* t = static_cast<Transform*>(o);
        switch (c->prop) {
        // Unclamped, so that eases which overshoot can pass the end: from 0 to 10 with e = 1.1
        // gives 11.
        case TweenProp::Move: t->Position(Vector3::LerpUnclamped(x->from3, x->to3, e)); break;
        case TweenProp::LocalMove: t->LocalPosition(Vector3::LerpUnclamped(x->from3, x->to3, e)); break;
        case TweenProp::Scale: t->LocalScale(Vector3::LerpUnclamped(x->from3, x->to3, e)); break;
        case TweenProp::MoveAxis: {
            // Read afresh each time, so the other two axes stay free for other tweens or code.
            Vector3 p = t->Position();
            p[x->axis] = static_cast<float>(Lerp(x->fromD, x->toD, e));
            t->Position(p);
            break;
        }
        case TweenProp::LocalMoveAxis: {
            Vector3 p = t->LocalPosition();
            p[x->axis] = static_cast<float>(Lerp(x->fromD, x->toD, e));
            t->LocalPosition(p);
            break;
        }
        case TweenProp::Rotate: t->Rotation(Quaternion::Euler(x->from3 + x->delta3 * e)); break;
        case TweenProp::LocalRotate: t->LocalRotation(Quaternion::Euler(x->from3 + x->delta3 * e)); break;
        default: break;
        }
    } else if (ValuePart* v = ValueOf(c)) {
        double value = Lerp(v->fromD, v->toD, e);
        switch (c->prop) {
        case TweenProp::FloatSetter:
        case TweenProp::FloatGetterSetter:
            if (v->setFloat) v->setFloat(static_cast<float>(value));
            break;
        case TweenProp::IntSetter:
            // Rounds to the nearest whole number, halves away from zero: 0 to 10 at 0.25 is 2.5
            // and gives 3.
            if (v->setInt) v->setInt(static_cast<int>(std::lround(value)));
            break;
        case TweenProp::Int64Setter:
            if (v->setInt64) v->setInt64(static_cast<int64_t>(std::llround(value)));
            break;
        case TweenProp::FloatAccess:
            if (v->setF) v->setF(o, static_cast<float>(value));
            break;
        default: break;
        }
    } else if (ColorPart* k = ColorOf(c)) {
        if (k->setC) {
            Color v{k->fromC.r + (k->toC.r - k->fromC.r) * e, k->fromC.g + (k->toC.g - k->fromC.g) * e,
                    k->fromC.b + (k->toC.b - k->fromC.b) * e, k->fromC.a + (k->toC.a - k->fromC.a) * e};
            if (k->alphaOnly) {
                // Only the alpha belongs to us: keep colour changes made by others meanwhile.
                Color cur = k->getC(o);
                cur.a = v.a;
                v = cur;
            }
            k->setC(o, v);
        }
    } else if (TextPart* x = TextOf(c)) {
        ApplyText(*x, Mathf::Clamp01(e));
    }
}

// Puts a tween at time t, counted from the start of its delay. The order is: capture the start,
// onStart, write the value, onUpdate, onStepComplete for the loops passed, onComplete. False means
// that the target is dead or a callback broke in.
bool TweenService::GotoTween(TweenCore* c, double t, bool forceComplete) {
    // The new version also tells an outer call on the same tween, still waiting for its callback
    // to return, that it has been overtaken.
    uint32_t ver = ++c->version;
    if (TargetDead(c)) return false;
    if (t < c->delay && !forceComplete) {
        if (!c->started) return true;
        t = c->delay;  // rewound by a sequence: back to the start values
    }
    if (!c->started) {
        c->started = true;
        // Comes before onStart, so changes which that callback makes to the target don't alter the
        // captured start. It also waits for the delay to end, so the start is the value at that
        // moment.
        CaptureStart(c);
        if (!Fire(c, c->onStart)) return false;
        if (c->version != ver) return false;
    }
    double local = t - c->delay;
    const double dur = c->duration;
    const bool endless = c->loops < 0;
    int loopIndex = 0;
    double pos = 0;
    bool done = false;
    if (forceComplete) {
        done = true;
        // An endless tween has no last loop, so it finishes the current one: at 5 with a duration
        // of 2 that is index 2, which makes 3 loops done.
        loopIndex = endless ? (dur > 0 ? static_cast<int>(std::floor(std::max(0.0, local) / dur)) : c->completedLoops)
                            : c->loops - 1;
        pos = dur;
    } else if (!endless && local >= dur * c->loops - 1e-9) {
        done = true;
        loopIndex = c->loops - 1;
        pos = dur;
    } else if (dur <= 0) {
        loopIndex = c->completedLoops + 1;  // endless and instant: one loop per update
        pos = 0;
    } else {
        loopIndex = static_cast<int>(std::floor(local / dur));
        // Time within the loop. With a duration of 2, a local time of 2.5 gives index 1 and pos
        // 0.5.
        pos = local - loopIndex * dur;
    }
    float p = dur > 0 ? static_cast<float>(std::clamp(pos / dur, 0.0, 1.0)) : 1.0f;
    // In Yoyo, odd loops run back: a progress of 0.25 in loop 1 is evaluated at 0.75. Two Yoyo
    // loops therefore end at the start value.
    bool backwards = c->loopType == LoopType::Yoyo && (loopIndex & 1);
    Ease ease = c->ease;
    float e = EaseUtility::Evaluate(ease, backwards ? 1 - p : p);
    Apply(c, e);
    if (!Fire(c, c->onUpdate) || c->version != ver) return false;
    int doneLoops = done ? (endless ? loopIndex + 1 : c->loops) : loopIndex;
    // After a jump back the count is lowered, so the loops report again when they are passed once
    // more.
    if (c->completedLoops > doneLoops) c->completedLoops = doneLoops;
    // A long frame can pass several loops; each gets its own onStepComplete.
    while (c->completedLoops < doneLoops) {
        ++c->completedLoops;
        if (!Fire(c, c->onStepComplete) || c->version != ver) return false;
    }
    if (done && !c->complete) {
        c->complete = true;
        if (!Fire(c, c->onComplete) || c->version != ver) return false;
    } else if (!done) {
        c->complete = false;
    }
    return true;
}

// Puts the started items of s back to their start values without firing callbacks. They stay
// started, so the captured values are reused. The position of s itself is left to the caller,
// which sets seqPos to -1.
void TweenService::RewindSequence(TweenCore* s) {
    // Later items first, so that the earliest tween of a property restores its start value last.
    auto& items = TimelineOf(s)->items;
    for (size_t i = items.size(); i-- > 0;) {
        TweenCore* n = items[i].tween;
        if (!n || n->state != TweenCore::State::Active || !n->started) continue;
        if (SequencePart* nested = TimelineOf(n)) {
            RewindSequence(n);
            nested->seqPos = -1;
            nested->seqLoop = 0;
            n->completedLoops = 0;
            n->complete = false;
        } else if (!TargetDead(n)) {
            float p0 = EaseUtility::Evaluate(n->ease, 0);
            Apply(n, p0);
            n->completedLoops = 0;
            n->complete = false;
        }
    }
}

// Moves the timeline from seqPos to pos within one loop, running the items in between. False means
// that s was killed or overtaken; seqPos is then left as it was.
bool TweenService::MoveSequenceTo(TweenCore* s, double pos) {
    uint32_t ver = s->version;
    SequencePart& q = *TimelineOf(s);
    double old = q.seqPos;
    auto& items = q.items;
    if (pos >= old) {
        for (size_t i = 0; i < items.size(); ++i) {
            SequenceItem& it = items[i];
            if (!it.tween) {
                // The old position is excluded and the new one included, so that a callback fires
                // once: one at 2 fires when moving from 1 to 2, not again from 2 to 3.
                if (old < it.at && it.at <= pos) {
                    // Copied because the callback may add items, which can move the vector's
                    // storage.
                    std::function<void()> cb = it.callback;
                    if (!Fire(s, cb) || s->version != ver) return false;
                }
                continue;
            }
            TweenCore* n = it.tween;
            if (n->state != TweenCore::State::Active || TargetDead(n)) continue;
            double local = pos - it.at;
            // A tween not yet reached stays unstarted, so it captures its start when its turn
            // comes, after earlier items have moved the target.
            if (local < 0 && !n->started) continue;
            // Finished items aren't written again, which leaves the property to later items or
            // other code.
            if (n->complete && local >= FullDuration(n)) continue;
            bool ok = n->isSequence ? GotoSequence(n, std::max(0.0, local), false) : GotoTween(n, std::max(0.0, local), false);
            (void)ok;
            // Callbacks of the nested tween can kill or restart the whole sequence. An interrupted
            // child alone doesn't stop it.
            if (s->state != TweenCore::State::Active || s->version != ver) return false;
        }
    } else {
        // Backwards in reverse order, so that of several tweens on one property the earliest
        // writes last.
        for (size_t i = items.size(); i-- > 0;) {
            SequenceItem& it = items[i];
            if (!it.tween) {
                // The mirror of the forward rule: a callback at 2 fires when moving from 3 to 2.
                // One at the turning point isn't repeated on the way back.
                if (pos <= it.at && it.at < old) {
                    std::function<void()> cb = it.callback;
                    if (!Fire(s, cb) || s->version != ver) return false;
                }
                continue;
            }
            TweenCore* n = it.tween;
            if (n->state != TweenCore::State::Active || TargetDead(n) || !n->started) continue;
            double local = pos - it.at;
            if (n->isSequence) GotoSequence(n, std::max(0.0, local), false);
            else GotoTween(n, std::max(0.0, local), false);
            if (s->state != TweenCore::State::Active || s->version != ver) return false;
        }
    }
    q.seqPos = pos;
    return true;
}

// Does for a sequence what GotoTween does for a tween, but loops are played through one by one, as
// the items and callbacks in them must run. With a length of 4 and three loops, going from 3 to 9
// plays to 4, rewinds, plays a full loop, rewinds and then plays to 1.
bool TweenService::GotoSequence(TweenCore* s, double t, bool forceComplete) {
    uint32_t ver = ++s->version;
    if (t < s->delay && !forceComplete) {
        if (!s->started) return true;
        t = s->delay;
    }
    if (!s->started) {
        s->started = true;
        if (!Fire(s, s->onStart) || s->version != ver) return false;
    }
    SequencePart& q = *TimelineOf(s);
    double dur = 0;
    // Measured again on each call, so changes in nested tweens count. The stored duration is the
    // lower bound.
    for (const auto& it : q.items)
        dur = std::max<double>(dur, it.at + (it.tween ? FullDuration(it.tween) : 0.0f));
    dur = std::max<double>(dur, s->duration);
    double local = t - s->delay;
    const bool endless = s->loops < 0;
    const bool yoyo = s->loopType == LoopType::Yoyo;
    int loopIndex = 0;
    double pos = 0;
    bool done = false;
    if (forceComplete) {
        done = true;
        loopIndex = endless ? q.seqLoop : s->loops - 1;
        pos = dur;
    } else if (!endless && local >= dur * s->loops - 1e-9) {
        done = true;
        loopIndex = s->loops - 1;
        pos = dur;
    } else if (dur <= 0) {
        // A sequence without length that loops forever would have no end to its loops; it does one
        // per update.
        loopIndex = q.seqLoop + 1;
        pos = 0;
    } else {
        loopIndex = static_cast<int>(std::floor(local / dur));
        pos = local - loopIndex * dur;
    }
    // Turns loop time into a timeline position. The sequence's ease bends the timeline as a whole,
    // on top of the eases of its items.
    auto timeline = [&](double p, int loop) {
        bool back = yoyo && (loop & 1);
        double q = dur > 0 ? p / dur : 1.0;
        if (back) q = 1 - q;
        return static_cast<double>(EaseUtility::Evaluate(s->ease, static_cast<float>(q))) * dur;
    };
    // Finish the loops this jump passes.
    while (q.seqLoop < loopIndex) {
        bool back = yoyo && (q.seqLoop & 1);
        if (!MoveSequenceTo(s, back ? 0.0 : dur)) return false;
        ++q.seqLoop;
        ++s->completedLoops;
        if (!Fire(s, s->onStepComplete) || s->version != ver) return false;
        if (!yoyo) {
            // A restarting loop begins again from the start values, and -1 lets callbacks at 0
            // fire again. Yoyo needs neither, as the next loop runs back from here.
            RewindSequence(s);
            q.seqPos = -1;
        }
    }
    if (q.seqLoop > loopIndex) {
        // Jumped back (restart of a nested sequence).
        RewindSequence(s);
        q.seqLoop = loopIndex;
        s->completedLoops = loopIndex;
        q.seqPos = -1;
    }
    if (!MoveSequenceTo(s, timeline(pos, loopIndex))) return false;
    if (!Fire(s, s->onUpdate) || s->version != ver) return false;
    if (done) {
        int doneLoops = endless ? loopIndex + 1 : s->loops;
        // The loop above stops before the last one, so its onStepComplete comes here, after the
        // final position is reached.
        while (s->completedLoops < doneLoops) {
            ++s->completedLoops;
            if (!Fire(s, s->onStepComplete) || s->version != ver) return false;
        }
        if (!s->complete) {
            s->complete = true;
            if (!Fire(s, s->onComplete) || s->version != ver) return false;
        }
    } else {
        s->complete = false;
    }
    return true;
}

// The frame step. Nested tweens are skipped because their sequence moves them. Nothing is recycled
// before the pass ends, so the indices and pointers in use stay valid.
void TweenService::OnAfterUpdate() {
    float dt = Time::DeltaTime();
    float udt = Time::UnscaledDeltaTime();
    _updating = true;
    // Tweens created during this pass wait for the next frame.
    size_t n = _active.size();
    for (size_t i = 0; i < n; ++i) {
        TweenCore* c = _active[i];
        if (c->state != TweenCore::State::Active || c->parent || c->paused) continue;
        if (TargetDead(c)) {
            // Ends quietly: its target is gone, nobody is left to call back.
            c->state = TweenCore::State::Killed;
            ++c->version;
            _needsCompact = true;
            continue;
        }
        if (c->complete) continue;  // kept alive by SetAutoKill(false)
        // The delay is part of elapsed, so timeScale applies to it too: at 2, a delay of 1 is over
        // after half a second.
        c->elapsed += static_cast<double>(c->unscaled ? udt : dt) * c->timeScale;
        if (c->isSequence) GotoSequence(c, c->elapsed, false);
        else GotoTween(c, c->elapsed, false);
        if (c->state == TweenCore::State::Active && c->complete && c->autoKill) Kill(c, false);
    }
    _updating = false;
    Compact();
}

// Ends a tween, on request after bringing it to its end. The core stays in its slot until Compact.
// When a sequence is killed its nested tweens are marked as well, but just the sequence's own
// onKill fires.
void TweenService::Kill(TweenCore* c, bool complete) {
    if (c->state != TweenCore::State::Active) return;
    if (complete && !c->complete) {
        bool keep = c->autoKill;
        // Otherwise Complete would call Kill itself and onKill would have run before we get to it.
        c->autoKill = false;  // we kill it ourselves below
        Complete(c);
        c->autoKill = keep;
        if (c->state != TweenCore::State::Active) return;
    }
    // Marked before onKill runs, so a Kill from inside that callback returns at once.
    MarkKilled(c);
    _needsCompact = true;
    if (c->onKill) {
        std::function<void()> cb = c->onKill;
        if (_settings.safeMode) {
            try {
                cb();
            } catch (const std::exception& ex) {
                Log::Error(std::string("Tween kill callback failed: ") + ex.what());
            }
        } else {
            cb();
        }
    }
}

// Marks the whole tree and changes each version, so any Goto still running on one of these stops
// after its callback.
void TweenService::MarkKilled(TweenCore* c) {
    if (c->state == TweenCore::State::Active) c->state = TweenCore::State::Killed;
    ++c->version;
    if (SequencePart* q = TimelineOf(c))
        for (auto& it : q->items)
            if (it.tween && it.tween->state == TweenCore::State::Active) MarkKilled(it.tween);
}

void TweenService::Complete(TweenCore* c) {
    if (c->state != TweenCore::State::Active || c->complete) return;
    if (c->parent) {
        if (Warn()) Log::Warning("A tween inside a sequence is completed by its sequence only");
        return;
    }
    // An endless tween ends the loop it is in.
    double end = c->loops < 0 ? c->elapsed : FullDuration(c);
    if (c->isSequence) GotoSequence(c, end, true);
    else GotoTween(c, end, true);
    if (c->state == TweenCore::State::Active && c->complete) {
        // Moves the clock to the end for tweens that are kept alive, so that elapsed agrees with
        // the value shown.
        c->elapsed = std::max<double>(c->elapsed, FullDuration(c));
        if (c->autoKill) Kill(c, false);
    }
}

// Sets the clock to 0, so the delay runs again, while the target already shows its start value.
// The tween stays started: onStart doesn't fire again and the captured start is kept. Nested
// tweens are refused, as their time comes from the sequence.
void TweenService::Restart(TweenCore* c) {
    if (c->state != TweenCore::State::Active || c->parent) return;
    ++c->version;
    if (c->started) {
        if (SequencePart* q = TimelineOf(c)) {
            RewindSequence(c);
            q->seqPos = -1;
            q->seqLoop = 0;
        } else if (!TargetDead(c)) {
            Apply(c, EaseUtility::Evaluate(c->ease, 0));
            if (TextPart* x = TextOf(c)) x->shownUnits = -1;
        }
    }
    c->elapsed = 0;
    c->completedLoops = 0;
    c->complete = false;
    c->paused = false;
}

void TweenService::Play(TweenCore* c) { c->paused = false; }

// Makes t a child of s at time at; s must be a sequence. Refused are s itself, ended tweens, those
// with a parent and those already started.
void TweenService::AddToSequence(TweenCore* s, TweenCore* t, float at) {
    if (t == s || t->state != TweenCore::State::Active) return;
    if (t->parent) {
        if (Warn()) Log::Warning("A tween can belong to one sequence only");
        return;
    }
    if (t->started) {
        if (Warn()) Log::Warning("A running tween cannot join a sequence");
        return;
    }
    t->parent = s;
    if (t->loops < 0) t->loops = 1;  // an endless tween would make the sequence endless
    _needsCompact = true;            // it leaves the standalone list
    SequencePart& q = *TimelineOf(s);
    q.items.push_back({at, t, {}});
    q.lastItemAt = at;
    // The length grows to the end of the latest item: a tween of 1.5 placed at 2 needs 3.5. It
    // must follow the change to loops, which FullDuration reads.
    s->duration = std::max(s->duration, at + FullDuration(t));
}

// A callback is an item without a tween. It can lengthen the sequence but leaves lastItemAt alone.
void TweenService::AddCallback(TweenCore* s, std::function<void()> cb, float at) {
    TimelineOf(s)->items.push_back({at, nullptr, std::move(cb)});
    s->duration = std::max(s->duration, at);
}

// Returns a core, and first its nested tweens, to the pools; the items must be walked before
// ReleasePart clears them. How the tween ended is kept with its generation, as the slot may soon
// serve another.
void TweenService::Recycle(TweenCore* c) {
    if (SequencePart* q = TimelineOf(c))
        for (auto& it : q->items)
            if (it.tween) Recycle(it.tween);
    c->endedGeneration = c->generation;
    c->endedComplete = c->complete;
    c->state = TweenCore::State::Free;
    c->target = nullptr;
    c->onStart = nullptr;
    c->onUpdate = nullptr;
    c->onStepComplete = nullptr;
    c->onComplete = nullptr;
    c->onKill = nullptr;
    c->deferred.clear();
    ReleasePart(c);
    PoolOf(c->isSequence).Release(c->slot & ~kSeqBit);
}

// Packs the list in place, keeping the order of the live entries, and recycles killed standalone
// ones. Tweens that joined a sequence are just dropped from it. It must not run while the list is
// being walked.
void TweenService::Compact() {
    if (!_needsCompact) return;
    _needsCompact = false;
    size_t w = 0;
    for (size_t r = 0; r < _active.size(); ++r) {
        TweenCore* c = _active[r];
        if (c->state == TweenCore::State::Active && !c->parent) {
            _active[w++] = c;
            continue;
        }
        // Nested tweens go back to the pool with their sequence.
        if (c->state == TweenCore::State::Killed && !c->parent) Recycle(c);
    }
    _active.resize(w);
}

} // namespace Orvane
