#pragma once
// The field's answer to a shot: a puff of dust and sparks where the runner falls and a shake of the
// camera; when the shot is the player's, the camera closes in and the moment plays slowed down, so
// that the shot and the fall are seen before any popup.
#include "core/GameContext.h"
#include "core/CommonBehaviour.h"
#include "platform/engine/Math.h"

namespace Orvane {

class FieldCamera;
class ParticleSystem;

class FieldFeedback : public CommonBehaviour {
public:
    // How slow the player's shot plays, and for how long (seconds of real time).
    static constexpr float kCaughtTimeScale = 0.35f;
    static constexpr float kCaughtSlowSeconds = 0.6f;

    static FieldFeedback* Instance() { return InstanceSlot().Get(); }
    void Setup(FieldCamera* camera, ParticleSystem* puff);

    // A runner at `position` is shot; `player` when it is the player's.
    static void Shot(Vector3 position, bool player);
    // A new day or a released field: the camera lets go of the fallen player and time runs at 1.
    static void Reset();
    bool IsSlowed() const { return _slowCor.IsRunning(); }
    int Shots() const { return _shots; }

    void Awake() override;
    void OnDestroy() override;

private:
    void OnShot(Vector3 position, bool player);
    Task SlowDown();

    Ref<FieldCamera> _camera;
    Ref<ParticleSystem> _puff;
    TaskSlot _slowCor;
    int _shots = 0;
    // The live copy, kept by the run's game context.
    static Ref<FieldFeedback>& InstanceSlot() { return GameContext::Current().Own<Ref<FieldFeedback>>(); }
};

} // namespace Orvane
