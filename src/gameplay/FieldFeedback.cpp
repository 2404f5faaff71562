/*
 * Plays the reaction to a shot runner: particles and a camera shake, and for the player also a
 * camera focus and slowed time. The static calls reach the live instance through the context slot
 * and do nothing without one; the focus set by a shot lasts until Reset.
 */
#include "gameplay/FieldFeedback.h"

#include "gameplay/FieldCamera.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/time/Time.h"

namespace Orvane {

void FieldFeedback::Awake() { InstanceSlot() = this; }

void FieldFeedback::OnDestroy() {
    // A slow-down cut off here never reaches its own restoring line, which would leave the time
    // scale at 0.35.
    if (_slowCor.IsRunning()) Time::TimeScale(1);
    if (InstanceSlot().Get() == this) InstanceSlot() = nullptr;
}

void FieldFeedback::Setup(FieldCamera* camera, ParticleSystem* puff) {
    _camera = camera;
    _puff = puff;
}

void FieldFeedback::Shot(Vector3 position, bool player) {
    if (FieldFeedback* f = InstanceSlot().Get()) f->OnShot(position, player);
}

void FieldFeedback::Reset() {
    FieldFeedback* f = InstanceSlot().Get();
    if (!f) return;
    if (f->_slowCor.IsRunning()) {
        f->_slowCor.Stop();
        Time::TimeScale(1);
    }
    if (FieldCamera* c = f->_camera.Get()) c->Focus(false);
}

void FieldFeedback::OnShot(Vector3 position, bool player) {
    ++_shots;
    if (ParticleSystem* p = _puff.Get()) {
        p->GetTransform()->Position(position + Vector3{0, 0.9f, 0});
        p->Emit(player ? 36 : 14);
    }
    if (FieldCamera* c = _camera.Get()) {
        c->Shake(player ? 0.35f : 0.12f, player ? 0.5f : 0.25f);
        if (player) c->Focus(true);
    }
    if (player) _slowCor.Start(this, SlowDown());
}

Task FieldFeedback::SlowDown() {
    Time::TimeScale(kCaughtTimeScale);
    // Real time, because 0.6 s of scaled time would last about 1.7 s at scale 0.35.
    co_await WaitForSecondsRealtime(kCaughtSlowSeconds);
    Time::TimeScale(1);
}

} // namespace Orvane
