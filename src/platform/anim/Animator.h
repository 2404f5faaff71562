#pragma once
// Plays an animator controller on the parts of a model; updated by the animation system after Update.
//
//   animator->Controller(runController);
//   animator->SetTrigger("Run");
//   if (animator->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1) ...
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/ViewVolumes.h"

namespace Orvane {

class Transform;

// Implemented by a component on the animator's object to hear the clips' events (footsteps, ...).
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& e) = 0;
};

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;  // keeps growing past 1 on a clip that does not loop
    float length = 0;
    float speed = 1;
    bool loop = false;
    bool IsName(const std::string& n) const { return n == name; }
};

class Animator : public Component {
public:
    Animator() = default;
    ~Animator() override;

    // A crowd figure may be posed every n-th frame only (staggered over the crowd); its time still
    // advances in full and its events still fire. 1 poses every frame.
    int UpdateInterval() const { return _interval; }
    void UpdateInterval(int frames) { _interval = frames < 1 ? 1 : frames; }

    // A figure whose sphere (centre relative to the object, radius in world units) no camera sees is not
    // posed; its time, events and transitions go on, and it is posed again the frame it comes into view.
    // A radius of 0 (the default) poses it always; so does root motion, which moves the object.
    void CullingSphere(Vector3 center, float radius) {
        _cullCenter = center;
        _cullRadius = radius;
    }
    float CullingRadius() const { return _cullRadius; }

    // Swapping resets to the new controller's default state and clears its triggers.
    void Controller(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return _controller; }

    float Speed() const { return _speed; }
    void Speed(float speed) { _speed = speed; }
    bool ApplyRootMotion() const { return _applyRootMotion; }
    void ApplyRootMotion(bool on) { _applyRootMotion = on; }
    bool UnscaledTime() const { return _unscaled; }
    void UnscaledTime(bool on) { _unscaled = on; }

    // Triggers stay set until a transition uses them.
    void SetTrigger(const std::string& trigger);
    void ResetTrigger(const std::string& trigger);
    bool IsTriggerSet(const std::string& trigger) const;
    // Jumps to a state at a normalized time.
    void Play(const std::string& stateName, float normalizedTime = 0);

    // Only layer 0 exists.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    const std::string& CurrentStateName() const;
    int CurrentStateIndex() const { return _state; }

    // Callbacks next to the receivers on the object.
    Event<const AnimationEvent&> AnimationEvents;

    // Finds the parts again (after the model's hierarchy changed).
    void Rebind();
    // Advances by `dt` seconds (before speed); called by the animation system.
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Binding {
        const PartTrack* track = nullptr;
        Ref<Transform> target;
        uint32_t hint = 0;
        bool root = false;
    };
    void EnterState(int state, double time);
    bool TryTransitions(bool exitTimeOnly);
    void FireEvents(double from, double to);
    void ApplyPose(double prevTime);
    bool Unseen() const;
    double LocalTime(double t) const;
    void Register();
    void Unregister();

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<uint8_t> _triggers;
    std::vector<Binding> _bindings;
    int _state = -1;
    double _time = 0;
    float _pendingDt = 0;
    int _interval = 1;
    float _speed = 1;
    bool _applyRootMotion = false;
    bool _unscaled = false;
    bool _posed = false;
    bool _registered = false;
    uint32_t _stateVersion = 0;
    uint32_t _segmentHint = 0;
    Vector3 _cullCenter{};
    float _cullRadius = 0;
    bool _stale = false;  // skipped while unseen: the parts show an older pose
    // Which of the object's components take animation events, by index, for one version of its
    // component list: the cross-cast per event and component was most of an event's cost.
    std::vector<IAnimationEventReceiver*> _receivers;
    uint32_t _receiversVersion = 0;
    bool _receiversKnown = false;
};

// Ticks every enabled animator after Update (before tweens, so a tween can override a pose).
class AnimationSystem final : public EngineSubsystem {
public:
    static AnimationSystem& Current();
    static AnimationSystem* Existing();
    int Order() const override { return 100; }
    void OnAfterUpdate() override;
    void Add(Animator* a);
    void Remove(Animator* a);
    size_t Count() const { return _animators.size(); }
    // What the cameras see; animators with a culling sphere are not posed outside it. Null: all posed.
    void Views(IViewVolumes* views) { _views = views; }
    const IViewVolumes* Views() const { return _views; }

private:
    std::vector<Animator*> _animators;
    IViewVolumes* _views = nullptr;
    bool _dirty = false;
};

} // namespace Orvane
