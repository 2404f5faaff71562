/*
 * Runs animation state machines and writes their clips' poses to transforms. One AnimationSystem,
 * attached to the engine, walks the enabled animators after the frame's updates and hands each its
 * scaled or unscaled time. Advance then tries transitions, moves the clock, fires the events it
 * passed, writes the pose and tries the exit-time transitions. Play and transitions change state
 * through EnterState, whose version number lets running code notice that a callback switched the
 * state.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/time/Time.h"

namespace Orvane {

namespace {
std::unique_ptr<AnimationSystem> g_system;
Engine* g_engine = nullptr;
// Float frame times summed over a clip land a hair short of its end; this much counts as there.
constexpr double kEndSlack = 1e-5;
} // namespace

// ----- AnimationSystem -----

AnimationSystem* AnimationSystem::Existing() {
    // A new engine may sit at the address of an old one, so matching pointers are not enough: the
    // engine must also have this very system registered.
    Engine* e = Engine::Instance();
    if (g_system && e && g_engine == e && e->FindSubsystem<AnimationSystem>() == g_system.get()) return g_system.get();
    return nullptr;
}

AnimationSystem& AnimationSystem::Current() {
    if (AnimationSystem* s = Existing()) return *s;
    g_system = std::make_unique<AnimationSystem>();
    g_engine = Engine::Instance();
    // The engine is given a plain pointer; g_system owns the object.
    if (g_engine) g_engine->AddSubsystem(g_system.get());
    return *g_system;
}

void AnimationSystem::Add(Animator* a) { _animators.push_back(a); }

void AnimationSystem::Remove(Animator* a) {
    for (auto& p : _animators)
        if (p == a) {
            // The slot is emptied instead of erased, because an animator may be removed while
            // OnAfterUpdate walks the list, and erasing would shift the others under its index.
            // The holes are swept out after the pass.
            p = nullptr;
            _dirty = true;
        }
}

void AnimationSystem::OnAfterUpdate() {
    float dt = Time::DeltaTime();
    float udt = Time::UnscaledDeltaTime();
    // The view volumes are prepared once per frame, before any animator asks whether it is seen.
    if (_views) _views->Prepare();
    // Animators enabled during the pass join it next frame.
    size_t n = _animators.size();
    for (size_t i = 0; i < n; ++i) {
        // The list is walked by index because Add may reallocate it during the pass.
        Animator* a = _animators[i];
        if (!a || a->IsDestroyPending()) continue;
        a->Advance(a->UnscaledTime() ? udt : dt);
    }
    if (_dirty) {
        std::erase(_animators, nullptr);
        _dirty = false;
    }
}

// ----- Animator -----

Animator::~Animator() { Unregister(); }

// The flag keeps an animator from being listed twice and so advanced twice in a frame.
void Animator::Register() {
    if (_registered) return;
    AnimationSystem::Current().Add(this);
    _registered = true;
}

void Animator::Unregister() {
    if (!_registered) return;
    // Uses Existing, not Current, so that an animator destroyed late does not create a new system
    // just to leave it.
    if (AnimationSystem* s = AnimationSystem::Existing()) s->Remove(this);
    _registered = false;
}

void Animator::OnEnable() { Register(); }
void Animator::OnDisable() { Unregister(); }
void Animator::OnDestroy() { Unregister(); }

void Animator::Controller(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    // One cleared slot per trigger of the new controller; triggers set under the old one are
    // dropped.
    _triggers.assign(_controller ? _controller->triggers.size() : 0, 0);
    _state = -1;
    // Bindings point at tracks inside the old controller's clips, so they must not outlive the
    // switch.
    _bindings.clear();
    if (_controller && !_controller->states.empty())
        EnterState(std::clamp(_controller->defaultState, 0, static_cast<int>(_controller->states.size()) - 1), 0);
}

void Animator::SetTrigger(const std::string& trigger) {
    int i = _controller ? _controller->FindTrigger(trigger) : -1;
    if (i < 0) {
        Log::Warning("Animator of " + Name() + " has no trigger " + trigger);
        return;
    }
    // Stays set until a transition uses it, ResetTrigger clears it or the controller is replaced.
    _triggers[i] = 1;
}

void Animator::ResetTrigger(const std::string& trigger) {
    int i = _controller ? _controller->FindTrigger(trigger) : -1;
    if (i >= 0) _triggers[i] = 0;
}

bool Animator::IsTriggerSet(const std::string& trigger) const {
    int i = _controller ? _controller->FindTrigger(trigger) : -1;
    return i >= 0 && _triggers[i];
}

// Restarts the state even if it is already the current one. A normalizedTime of 0.5 on a 2-second
// clip starts at 1 second, and starting past 0 fires no entry events.
void Animator::Play(const std::string& stateName, float normalizedTime) {
    int s = _controller ? _controller->FindState(stateName) : -1;
    if (s < 0) {
        Log::Warning("Animator of " + Name() + " has no state " + stateName);
        return;
    }
    const AnimatorState& st = _controller->states[s];
    double len = st.clip ? st.clip->length : 0;
    EnterState(s, normalizedTime * len);
}

const std::string& Animator::CurrentStateName() const {
    static const std::string none;
    return _controller && _state >= 0 ? _controller->states[_state].name : none;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer != 0 || !_controller || _state < 0) return info;
    const AnimatorState& st = _controller->states[_state];
    info.name = st.name;
    info.speed = st.speed;
    info.loop = st.loop;
    info.length = st.clip ? st.clip->length : 0;
    if (info.length <= 0) {
        info.normalizedTime = 1;  // nothing to play: done at once
        return info;
    }
    // The clock is not wrapped, so 2.5 on a looping state means halfway through the third pass.
    double n = _time / info.length;
    // Summed frame times may stop just below the length, so a clip within the slack reports
    // exactly 1 and code waiting for the end is not held up.
    if (!st.loop && _time + kEndSlack >= info.length && n < 1) n = 1;
    info.normalizedTime = static_cast<float>(n);
    return info;
}

// Looks up each track's target once per state entry, so sampling needs no path search. Tracks
// whose path finds nothing are left out, and a part added later is not picked up until the next
// Rebind.
void Animator::Rebind() {
    _bindings.clear();
    if (!_controller || _state < 0) return;
    const AnimatorState& st = _controller->states[_state];
    if (!st.clip) return;
    Transform* self = GetTransform();
    for (const PartTrack& track : st.clip->tracks) {
        Binding b;
        b.track = &track;
        b.root = track.path.empty();
        b.target = b.root ? self : self->Find(track.path);
        if (b.target) _bindings.push_back(b);
    }
}

void Animator::EnterState(int state, double time) {
    _state = state;
    _time = time;
    // Makes Advance write the first pose even when no time passes, and keeps root motion from
    // measuring a step across two states.
    _posed = false;
    ++_stateVersion;
    Rebind();
    // Events at the very start of the clip fire on entry.
    if (time <= 0) FireEvents(-1e-9, 0);
}

double Animator::LocalTime(double t) const {
    const AnimatorState& st = _controller->states[_state];
    double len = st.clip ? st.clip->length : 0;
    if (len <= 0) return 0;
    if (st.loop) {
        // fmod keeps the sign of t, so with a length of 1, -0.25 gives -0.25 and is lifted to
        // 0.75.
        double r = std::fmod(t, len);
        return r < 0 ? r + len : r;
    }
    return std::clamp(t, 0.0, len);
}

// Takes at most one transition and tells whether it did. Advance calls it twice: first with all
// transitions, then with only those that have an exit time.
bool Animator::TryTransitions(bool exitTimeOnly) {
    const AnimatorController& c = *_controller;
    const AnimatorState& st = c.states[_state];
    double len = st.clip ? st.clip->length : 0;
    // A state without a clip, or with an empty one, counts as finished, so exit times up to 1 are
    // met at once.
    double normalized = len > 0 ? _time / len : 1.0;
    if (!st.loop && len > 0 && _time + kEndSlack >= len) normalized = std::max(normalized, 1.0);
    // Transitions from any state come first, then the current state's, each in authoring order.
    for (int pass = 0; pass < 2; ++pass)
        for (const AnimatorTransition& t : c.transitions) {
            bool any = t.from == AnimatorTransition::AnyState;
            if ((pass == 0) != any) continue;
            if (!any && t.from != _state) continue;
            if (any && t.to == _state && !t.canTransitionToSelf) continue;
            if (t.trigger >= 0 && !_triggers[t.trigger]) continue;
            // On a loop the normalized time keeps growing, so an exit time of 1 is met once the
            // first pass is over and stays met.
            if (t.exitTime >= 0 && normalized + kEndSlack < t.exitTime) continue;
            if (exitTimeOnly && t.exitTime < 0) continue;
            if (t.trigger < 0 && t.exitTime < 0) continue;  // would fire every frame
            // The trigger is spent only after every condition has passed, and before EnterState,
            // so an entry event can set it again for the next transition.
            if (t.trigger >= 0) _triggers[t.trigger] = 0;
            EnterState(t.to, 0);
            return true;
        }
    return false;
}

// Fires the events after from, up to and including to. An event at 0.5 fires in the step 0.4 to
// 0.5 and not again in 0.5 to 0.6. EnterState passes a start just below 0 so that events at 0
// count.
void Animator::FireEvents(double from, double to) {
    if (!_controller || _state < 0) return;
    const AnimatorState& st = _controller->states[_state];
    if (!st.clip || st.clip->events.empty() || to <= from) return;
    const double len = st.clip->length;
    // Compared after each callback: once the state has changed, the remaining events belong to a
    // clip that is no longer playing and are dropped.
    uint32_t version = _stateVersion;
    auto deliver = [&](const AnimationEvent& e) {
        GameObject* go = GetGameObject();
        // The cast results are kept, one per component with null for those that do not listen,
        // until the object's component list changes.
        if (!_receiversKnown || _receiversVersion != go->ComponentsVersion()) {
            _receivers.clear();
            for (const auto& c : go->Components()) _receivers.push_back(dynamic_cast<IAnimationEventReceiver*>(c.get()));
            _receiversVersion = go->ComponentsVersion();
            _receiversKnown = true;
        }
        // The size is read again on each turn because a receiver may change the list.
        for (size_t i = 0; i < go->Components().size(); ++i) {
            Component* c = go->Components()[i].get();
            if (c->IsDestroyPending() || !c->Enabled()) continue;
            // A receiver may add or remove components: then the list is asked again.
            auto* r = _receiversVersion == go->ComponentsVersion() ? _receivers[i]
                                                                   : dynamic_cast<IAnimationEventReceiver*>(c);
            if (r) r->OnAnimationEvent(e);
            if (_stateVersion != version) return;
        }
        // Listeners on the animator itself come after the components, and are skipped if one of
        // those switched the state.
        AnimationEvents.Invoke(e);
    };
    if (!st.loop || len <= 0) {
        // The clock may run past the end, so the range is cut there, with the slack still letting
        // in an event placed exactly at the end.
        double end = len > 0 ? std::min(to, len + kEndSlack) : to;
        for (const AnimationEvent& e : st.clip->events) {
            double et = e.time;
            if (et > from && et <= end) deliver(e);
            if (_stateVersion != version) return;
        }
        return;
    }
    // A loop: one pass after another, each firing its events once; at most a few passes per frame.
    double pass = std::floor(from / len);
    for (int guard = 0; guard < 4 && pass * len <= to; ++guard, pass += 1) {
        double base = pass * len;
        for (const AnimationEvent& e : st.clip->events) {
            double et = base + e.time;
            if (et > from && et <= to) deliver(e);
            if (_stateVersion != version) return;
        }
    }
}

void Animator::ApplyPose(double prevTime) {
    const AnimatorState& st = _controller->states[_state];
    if (!st.clip) return;
    const double len = st.clip->length;
    // A clip that has ended holds its last pose: nothing more to write.
    if (!st.loop && _posed && !_stale && prevTime >= len && _time >= len) return;
    _stale = false;
    float t = static_cast<float>(LocalTime(_time));
    // One key search for the whole pose when the clip's tracks share their key times.
    float shared = 0;
    // UINT32_MAX means there is no shared segment, and each track then searches with its own hint.
    uint32_t segment = st.clip->sharedKeyTimes && !st.clip->tracks.empty()
                           ? st.clip->tracks.front().Locate(t, _segmentHint, shared)
                           : UINT32_MAX;
    for (Binding& b : _bindings) {
        Transform* tr = b.target.Get();
        if (!tr) continue;
        const PartTrack& track = *b.track;
        switch (track.channel) {
        case CurveChannel::Position:
            if (b.root) {
                // The root's position track never sets a position directly; without root motion it
                // is ignored. The first pose of a state has no earlier frame to measure from, so
                // it moves nothing.
                if (!_applyRootMotion || !_posed) break;
                // Root motion moves the object by what the clip moved since the last frame.
                float pt = static_cast<float>(LocalTime(prevTime));
                uint32_t h = 0;
                Vector3 delta;
                // The loop wrapped, so the movement is the rest of the old pass plus the start of
                // the new one. At 1 unit per second and a length of 2, going from 1.8 to 0.1 gives
                // 0.2 + 0.1 = 0.3.
                if (st.loop && t < pt) {
                    delta = (track.SampleVector(static_cast<float>(len), h) - track.SampleVector(pt, h)) +
                            (track.SampleVector(t, b.hint) - track.SampleVector(0, h));
                } else {
                    delta = track.SampleVector(t, b.hint) - track.SampleVector(pt, h);
                }
                // The delta is in the clip's space, so it is turned by the object's rotation to
                // follow its facing.
                tr->LocalPosition(tr->LocalPosition() + tr->LocalRotation() * delta);
            } else {
                tr->LocalPosition(segment != UINT32_MAX ? track.VectorAt(segment, shared) : track.SampleVector(t, b.hint));
            }
            break;
        case CurveChannel::Rotation:
            // Without root motion the object keeps the rotation that other code gave it. Scale
            // tracks have no such check and are written for the root too.
            if (b.root && !_applyRootMotion) break;
            tr->LocalRotation(segment != UINT32_MAX ? track.RotationAt(segment, shared) : track.SampleRotation(t, b.hint));
            break;
        case CurveChannel::Scale:
            tr->LocalScale(segment != UINT32_MAX ? track.VectorAt(segment, shared) : track.SampleVector(t, b.hint));
            break;
        }
    }
    _posed = true;
}

bool Animator::Unseen() const {
    // Root motion has to run every frame, since skipping the pose would lose the movement. A
    // radius of 0 turns culling off, and with no view volumes everything counts as seen.
    if (_cullRadius <= 0 || _applyRootMotion) return false;
    AnimationSystem* s = AnimationSystem::Existing();
    const IViewVolumes* views = s ? s->Views() : nullptr;
    if (!views) return false;
    const GameObject* go = GetGameObject();
    return !views->Sees(GetTransform()->TransformPoint(_cullCenter), _cullRadius, go->Layer());
}

void Animator::Advance(float dt) {
    if (!_controller || _state < 0 || !IsActiveAndEnabled()) return;
    // With an interval of 3, two frames only add up their time and the third advances by the sum.
    // The instance id spreads animators over different frames. A state not yet posed does not wait
    // for its turn.
    if (_interval > 1 && _posed) {
        _pendingDt += dt;
        if ((Time::FrameCount() + GetInstanceID()) % _interval != 0) {
            if (_stale && !Unseen()) ApplyPose(_time);  // came into view between its turns
            return;
        }
        dt = _pendingDt;
        _pendingDt = 0;
    }
    // Runs before the clock moves, so a trigger set during this frame's updates takes effect now
    // and the new state gets this frame's time.
    TryTransitions(false);
    const AnimatorState& st = _controller->states[_state];
    double prev = _time;
    double step = static_cast<double>(dt) * _speed * st.speed;
    // The clock only moves forward; a zero or negative speed holds the current pose.
    if (step > 0) {
        _time += step;
        uint32_t v = _stateVersion;
        FireEvents(prev, _time);
        if (_stateVersion != v) return;  // an event switched the state; it plays from next frame
    }
    if (step > 0 || !_posed || _stale) {
        if (Unseen()) {
            // Out of view, the clock and events go on but no transforms are written. The stale
            // mark makes the pose be written once the object is seen, even if the clip has ended
            // by then.
            _posed = true;
            _stale = true;
        } else {
            ApplyPose(prev);
        }
    }
    // The state that follows at its exit time starts playing next frame, after this frame showed the end.
    TryTransitions(true);
}

} // namespace Orvane
