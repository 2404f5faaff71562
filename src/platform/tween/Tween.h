#pragma once
// The tweening service: typed, fluent tweens and sequences updated once per frame after Update.
//
//   Tween::LocalRotate(head, {0, 0, 180}, 1.5f).SetEase(Ease::InQuad).OnComplete([] { ... });
//   Sequence s = Tween::CreateSequence();
//   s.Append(Tween::LocalMoveZ(t, -8, 2)).Join(Tween::Scale(t, 1.2f, 2)).AppendCallback(cb);
//
// A tween bound to a target (the transform it moves, the graphic it fades, or one given with SetTarget)
// ends quietly, without callbacks, once the target is destroyed. Handles are weak: a finished, killed
// or recycled tween reads as inactive. Tweens are recycled from pools sized by Tween::Init.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/tasks/Task.h"
#include "platform/tween/Ease.h"

namespace Orvane {

class Transform;
struct TweenCore;

enum class LoopType : int32_t { Restart = 0, Yoyo = 1 };
enum class TweenLogBehaviour : int32_t { Default = 0, Verbose = 1, ErrorsOnly = 2 };

// A weak handle to a tween or a sequence. Every setter returns the handle so calls chain.
class Tweener {
public:
    Tweener() = default;

    // Still owned by the service: not killed, not finished and recycled.
    bool IsActive() const;
    bool IsPlaying() const;
    // Reached its end (also after an auto-kill, as long as the slot was not reused since).
    bool IsComplete() const;
    bool IsSequence() const { return (_slot & kSequenceBit) != 0; }
    // Total length with delay and loops (one loop when endless).
    float Duration(bool includeLoops = true) const;
    float Elapsed() const;
    int CompletedLoops() const;

    Tweener& SetEase(Ease ease);
    // Unknown names keep the current ease and log a warning.
    Tweener& SetEase(const std::string& name);
    Tweener& SetDelay(float seconds);
    // loops: 1 plays once, -1 repeats forever.
    Tweener& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs on real time (unaffected by the time scale), e.g. for paused-game UI.
    Tweener& SetUnscaledTime(bool unscaled = true);
    Tweener& SetTimeScale(float scale);
    // false: keep the tween after completion so it can be restarted (Kill it when done).
    Tweener& SetAutoKill(bool autoKill);
    // The end value is an offset from the value at start.
    Tweener& SetRelative(bool relative = true);
    // Start value other than the current one.
    Tweener& SetFrom(float from);
    Tweener& SetFrom(Vector3 from);
    // Ends the tween quietly when `target` dies; also what Tween::Kill(target) matches.
    Tweener& SetTarget(Object* target);
    Tweener& SetId(int id);

    Tweener& OnStart(std::function<void()> cb);
    Tweener& OnUpdate(std::function<void()> cb);
    Tweener& OnStepComplete(std::function<void()> cb);
    Tweener& OnComplete(std::function<void()> cb);
    Tweener& OnKill(std::function<void()> cb);

    Tweener& Pause();
    Tweener& Play();
    Tweener& TogglePause();
    // Back to the start values, then plays (again) from the beginning, delay included.
    Tweener& Restart();
    // Jumps to the end, firing the completion; an endless tween ends its current loop.
    void Complete();
    // Ends the tween; with `complete` it first jumps to the end.
    void Kill(bool complete = false);

    // For tasks: `co_await tween.WaitForCompletion();` resumes once it completed or was killed.
    WaitUntil WaitForCompletion() const;

    bool operator==(const Tweener&) const = default;
    explicit operator bool() const { return IsActive(); }

protected:
    friend class TweenService;
    friend class Tween;
    friend class Sequence;
    static constexpr uint32_t kSequenceBit = 0x80000000u;
    Tweener(uint32_t slot, uint32_t gen) : _slot(slot), _generation(gen) {}
    static Tweener Of(const TweenCore* c);
    TweenCore* Core() const;
    uint32_t _slot = 0;
    uint32_t _generation = 0;
};

// A timeline of tweens and callbacks. Set up nested tweens before adding them; a nested tween is
// driven by its sequence only.
class Sequence : public Tweener {
public:
    Sequence() = default;
    Sequence& Append(Tweener t);
    // Starts together with the previously added tween.
    Sequence& Join(Tweener t);
    Sequence& Insert(float at, Tweener t);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> cb);
    Sequence& InsertCallback(float at, std::function<void()> cb);

private:
    friend class Tween;
    Sequence(uint32_t slot, uint32_t gen) : Tweener(slot, gen) {}
};

struct TweenSettings {
    bool recycle = true;
    bool safeMode = true;
    TweenLogBehaviour logBehaviour = TweenLogBehaviour::ErrorsOnly;
    int tweenCapacity = 100;
    int sequenceCapacity = 50;
};

class Tween {
public:
    // Configures the service of the current engine (creating it if needed).
    // recycle: keep finished tweens' storage for reuse; safeMode: a throwing callback is logged
    // and kills its tween instead of unwinding the frame.
    static void Init(const TweenSettings& settings);
    static void SetCapacity(int tweens, int sequences);
    static const TweenSettings& Settings();

    // Transforms. Move/Rotate work in world space, Local* in the parent's space.
    static Tweener Move(Transform* t, Vector3 to, float duration);
    static Tweener MoveX(Transform* t, float to, float duration);
    static Tweener MoveY(Transform* t, float to, float duration);
    static Tweener MoveZ(Transform* t, float to, float duration);
    static Tweener LocalMove(Transform* t, Vector3 to, float duration);
    static Tweener LocalMoveX(Transform* t, float to, float duration);
    static Tweener LocalMoveY(Transform* t, float to, float duration);
    static Tweener LocalMoveZ(Transform* t, float to, float duration);
    // Euler angles in degrees; every axis takes the shortest way round.
    static Tweener Rotate(Transform* t, Vector3 euler, float duration);
    static Tweener LocalRotate(Transform* t, Vector3 euler, float duration);
    static Tweener Scale(Transform* t, Vector3 to, float duration);
    static Tweener Scale(Transform* t, float to, float duration) { return Scale(t, Vector3{to, to, to}, duration); }

    // Any object with `Color()` / `Color(c)` (graphics): alpha only, or the whole colour.
    template <class T>
    static Tweener Fade(T* graphic, float toAlpha, float duration) {
        return ColorTween(graphic, &GetColorOf<T>, &SetColorOf<T>, Color{0, 0, 0, toAlpha}, true, duration);
    }
    template <class T>
    static Tweener ColorTo(T* graphic, Color to, float duration) {
        return ColorTween(graphic, &GetColorOf<T>, &SetColorOf<T>, to, false, duration);
    }
    // Any object with `FillAmount()` / `FillAmount(f)` (filled images).
    template <class T>
    static Tweener FillAmount(T* image, float to, float duration) {
        return FloatTween(
            image, [](Object* o) { return static_cast<T*>(o)->FillAmount(); },
            [](Object* o, float v) { static_cast<T*>(o)->FillAmount(v); }, to, duration);
    }
    // Reveals `to` character by character in any object with `TextValue()` / `TextValue(s)` (labels). The
    // characters of the old text not yet overwritten stay visible; rich-text tags stay whole.
    template <class T>
    static Tweener Text(T* label, const std::string& to, float duration, bool richText = true) {
        Object* o = label;
        return TextTween(
            o, [o](const std::string& s) { static_cast<T*>(o)->TextValue(s); }, std::string(label->TextValue()), to, duration,
            richText);
    }
    static Tweener Text(Object* target, std::function<void(const std::string&)> setter, const std::string& from,
                        const std::string& to, float duration, bool richText = true) {
        return TextTween(target, std::move(setter), from, to, duration, richText);
    }

    // Values through a setter.
    static Tweener Value(float from, float to, float duration, std::function<void(float)> setter);
    static Tweener Value(int from, int to, float duration, std::function<void(int)> setter);
    static Tweener Value(int64_t from, int64_t to, float duration, std::function<void(int64_t)> setter);
    static Tweener To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
    // A float property of a target object through plain accessors (no capture, no allocation).
    static Tweener FloatTween(Object* target, float (*get)(Object*), void (*set)(Object*, float), float to,
                              float duration);
    static Tweener ColorTween(Object* target, Color (*get)(Object*), void (*set)(Object*, Color), Color to,
                              bool alphaOnly, float duration);
    static Tweener TextTween(Object* target, std::function<void(const std::string&)> setter, const std::string& from,
                             const std::string& to, float duration, bool richText);
    // Runs `cb` after `delay` seconds.
    static Tweener DelayedCall(float delay, std::function<void()> cb, bool unscaledTime = false);

    static Sequence CreateSequence();

    // Everything bound to `target`; each returns how many tweens it touched.
    static int Kill(Object* target, bool complete = false);
    static int Pause(Object* target);
    static int Play(Object* target);
    static int Complete(Object* target);
    static bool IsTweening(Object* target);
    // Everything with this id.
    static int KillById(int id, bool complete = false);
    static int KillAll(bool complete = false);
    static int PauseAll();
    static int PlayAll();
    // Standalone tweens and sequences that are active and not paused.
    static int PlayingCount();
    // Tweens and sequences currently held (active or waiting for recycling).
    static int ActiveCount();
    // Pool sizes (grow beyond the capacity when needed).
    static int PooledTweenCount();
    static int PooledSequenceCount();

private:
    template <class T>
    static ::Orvane::Color GetColorOf(Object* o) {
        return static_cast<T*>(o)->Color();
    }
    template <class T>
    static void SetColorOf(Object* o, ::Orvane::Color c) {
        static_cast<T*>(o)->Color(c);
    }
};

// The application's start-up step: recycling on, safe mode on, errors only, 100 tweens and 50 sequences.
void InitTween(int tweenCapacity = 100, int sequenceCapacity = 50);

} // namespace Orvane
