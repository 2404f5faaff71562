#pragma once
// Internals of the tweening service: the recycled tween records and the engine subsystem that
// advances them after Update. Game code uses Tween.h.
//
// A record holds what every tween has (timing, callbacks, target); what one kind of tween animates
// lives in a small part of that kind, kept in a pool of its own and recycled with the record.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/SlotMap.h"
#include "platform/tween/Tween.h"

namespace Orvane {

enum class TweenProp : uint8_t {
    None,  // intervals and delayed calls
    Move, LocalMove, MoveAxis, LocalMoveAxis, Rotate, LocalRotate, Scale,
    FloatSetter, FloatGetterSetter, IntSetter, Int64Setter, FloatAccess, ColorAccess, Text,
};

struct TweenCore;

// Moves, rotations and scales of a transform (the record's target).
struct TransformPart {
    int axis = 0;  // of a one-axis move
    Vector3 from3{}, to3{}, delta3{};
    double fromD = 0, toD = 0;  // a one-axis move
};

// A number through setters, a getter/setter pair or plain accessors of the target.
struct ValuePart {
    double fromD = 0, toD = 0;
    float (*getF)(Object*) = nullptr;
    void (*setF)(Object*, float) = nullptr;
    std::function<void(float)> setFloat;
    std::function<float()> getFloat;
    std::function<void(int)> setInt;
    std::function<void(int64_t)> setInt64;
};

// A colour, or its alpha only, through plain accessors of the target.
struct ColorPart {
    Color fromC{}, toC{};
    double fromAlpha = 0;  // with SetFrom
    bool alphaOnly = false;
    Color (*getC)(Object*) = nullptr;
    void (*setC)(Object*, Color) = nullptr;
};

// A text revealed character by character.
struct TextPart {
    bool richText = true;
    std::function<void(const std::string&)> setText;
    std::string fromText, toText, textBuf;
    std::vector<uint32_t> toUnits, fromUnits;  // byte offsets where each visible character starts (+ end)
    int shownUnits = -1;
};

struct SequenceItem {
    float at = 0;
    TweenCore* tween = nullptr;  // null for a callback
    std::function<void()> callback;
};

// The timeline of a sequence.
struct SequencePart {
    std::vector<SequenceItem> items;
    float lastItemAt = 0;
    double seqPos = -1;
    int seqLoop = 0;
};

struct TweenCore {
    enum class State : uint8_t { Free, Active, Killed };
    uint32_t slot = 0;
    uint32_t generation = 0;
    uint32_t endedGeneration = 0;  // the last use that ended, and whether it completed
    bool endedComplete = false;
    bool isSequence = false;
    State state = State::Free;
    TweenCore* parent = nullptr;
    uint32_t version = 0;  // bumped by every jump, so an interrupted update stops early

    // Timing.
    float duration = 0;
    float delay = 0;
    float timeScale = 1;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    int id = 0;
    bool unscaled = false;
    bool autoKill = true;
    bool paused = false;
    bool relative = false;
    bool fromSet = false;
    bool started = false;
    bool complete = false;
    bool inCallback = false;
    int completedLoops = 0;
    double elapsed = 0;

    // Target, and the part of the record's kind (none for intervals and delayed calls).
    Ref<Object> target;
    bool hasTarget = false;
    TweenProp prop = TweenProp::None;
    uint32_t part = 0;  // slot in the pool of the kind's parts

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
    // Callbacks assigned while a callback of this tween runs (replacing a running one would destroy it).
    std::vector<std::pair<std::function<void()>*, std::function<void()>>> deferred;
};

// Which part each kind of tween has.
enum class PartKind : uint8_t { None, Transform, Value, Color, Text, Sequence };
constexpr PartKind PartKindOf(TweenProp p) {
    switch (p) {
    case TweenProp::None: return PartKind::None;
    case TweenProp::ColorAccess: return PartKind::Color;
    case TweenProp::Text: return PartKind::Text;
    default: return p <= TweenProp::Scale ? PartKind::Transform : PartKind::Value;
    }
}

class TweenService final : public EngineSubsystem {
public:
    TweenService();
    ~TweenService() override;

    // The service of the current engine, created and plugged in on first use.
    static TweenService& Current();
    // Only if it exists for the current engine.
    static TweenService* Existing();

    int Order() const override { return 200; }
    void OnAfterUpdate() override;

    void Configure(const TweenSettings& s);
    const TweenSettings& Settings() const { return _settings; }
    void Reserve(int tweens, int sequences);

    // A sequence, or a tween of `prop` with a fresh part of its kind.
    TweenCore* Create(bool sequence, TweenProp prop = TweenProp::None);
    TweenCore* Resolve(uint32_t slot, uint32_t gen) const;
    TweenCore* Any(uint32_t slot) const;

    // The part of a record of that kind; null when the record has another kind (or none).
    TransformPart* TransformOf(const TweenCore* c) const { return Part(_transforms, c, PartKind::Transform); }
    ValuePart* ValueOf(const TweenCore* c) const { return Part(_values, c, PartKind::Value); }
    ColorPart* ColorOf(const TweenCore* c) const { return Part(_colors, c, PartKind::Color); }
    TextPart* TextOf(const TweenCore* c) const { return Part(_texts, c, PartKind::Text); }
    SequencePart* TimelineOf(const TweenCore* c) const { return Part(_timelines, c, PartKind::Sequence); }

    void Kill(TweenCore* c, bool complete);
    void Complete(TweenCore* c);
    void Restart(TweenCore* c);
    void Play(TweenCore* c);
    void Pause(TweenCore* c) { c->paused = true; }
    void AddToSequence(TweenCore* s, TweenCore* t, float at);
    void AddCallback(TweenCore* s, std::function<void()> cb, float at);
    float FullDuration(const TweenCore* c) const;

    template <class F>
    int ForEachStandalone(F&& f) {
        int n = 0;
        for (size_t i = 0; i < _active.size(); ++i) {
            TweenCore* c = _active[i];
            if (c->state != TweenCore::State::Active || c->parent) continue;
            if (f(c)) ++n;
        }
        return n;
    }
    int HeldCount() const;
    int PoolSize(bool sequence) const { return static_cast<int>((sequence ? _sequences : _tweens).SlotCount()); }
    bool Warn() const { return _settings.logBehaviour != TweenLogBehaviour::ErrorsOnly; }

private:
    // Parts are held by pointer: a setter run from a part may create tweens and grow its pool.
    template <class T>
    using PartPool = SlotMap<std::unique_ptr<T>>;
    static PartKind KindOf(const TweenCore* c) { return c->isSequence ? PartKind::Sequence : PartKindOf(c->prop); }
    template <class T>
    static T* Part(const PartPool<T>& pool, const TweenCore* c, PartKind kind) {
        return c->part && KindOf(c) == kind ? pool[c->part].get() : nullptr;
    }
    // A part from its pool, reset for a new tween (strings and vectors keep their storage).
    template <class T>
    static uint32_t AcquirePart(PartPool<T>& pool);
    void ReleasePart(TweenCore* c);

    bool GotoTween(TweenCore* c, double t, bool forceComplete);
    bool GotoSequence(TweenCore* s, double t, bool forceComplete);
    bool MoveSequenceTo(TweenCore* s, double pos);
    void RewindSequence(TweenCore* s);
    void CaptureStart(TweenCore* c);
    void Apply(TweenCore* c, float e);
    void ApplyText(TextPart& x, float e);
    // Runs a callback; false when it interrupted the tween (killed, jumped or restarted it).
    bool Fire(TweenCore* c, std::function<void()>& cb);
    bool TargetDead(const TweenCore* c) const { return c->hasTarget && !c->target.Get(); }
    void Recycle(TweenCore* c);
    void MarkKilled(TweenCore* c);
    void Compact();

    TweenSettings _settings;
    // The records are kept in their slots and recycled; freed slots come back oldest first, so a
    // finished handle stays answerable for a while.
    using Pool = SlotMap<std::unique_ptr<TweenCore>>;
    Pool _tweens, _sequences;
    Pool& PoolOf(bool sequence) { return sequence ? _sequences : _tweens; }
    PartPool<TransformPart> _transforms;
    PartPool<ValuePart> _values;
    PartPool<ColorPart> _colors;
    PartPool<TextPart> _texts;
    PartPool<SequencePart> _timelines;
    std::vector<TweenCore*> _active;
    bool _updating = false;
    bool _needsCompact = false;
};

} // namespace Orvane
