#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"

namespace Orvane {

namespace {
std::vector<ParticleSystem*>& Registry() {
    static std::vector<ParticleSystem*> all;
    return all;
}
} // namespace

ParticleSystem::~ParticleSystem() { std::erase(Registry(), this); }

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void ParticleSystem::OnDisable() { std::erase(Registry(), this); }

const std::vector<ParticleSystem*>& ParticleSystem::All() { return Registry(); }

void ParticleSystem::Play() {
    _playing = true;
    _time = 0;
    _emitCarry = 0;
    _nextBurst = 0;
    // Stable insertion sort: a handful of bursts, and no scratch buffer as stable_sort would take.
    for (size_t i = 1; i < bursts.size(); ++i)
        for (size_t j = i; j > 0 && bursts[j].time < bursts[j - 1].time; --j) std::swap(bursts[j], bursts[j - 1]);
    // Bursts at time 0 go out with Play, not a frame later.
    Simulate(0);
}

void ParticleSystem::Stop(bool clear) {
    _playing = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { _particles.clear(); }

void ParticleSystem::Emit(int count) {
    Transform* t = GetTransform();
    Vector3 origin = t ? t->Position() : Vector3{};
    Quaternion rot = t ? t->Rotation() : Quaternion::Identity();
    // The whole budget at once: a burst never grows the list mid-effect.
    if (count > 0 && maxParticles > 0 && _particles.capacity() < static_cast<size_t>(maxParticles))
        _particles.reserve(static_cast<size_t>(maxParticles));
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < maxParticles; ++i) {
        // A direction inside the cone around up.
        float yaw = Random::Range(0.0f, 360.0f);
        float tilt = Random::Range(0.0f, spreadAngle);
        Vector3 dir = rot * (Quaternion::Euler(0, yaw, 0) * (Quaternion::Euler(tilt, 0, 0) * Vector3::Up()));
        Particle p;
        p.position = worldSpace ? origin : Vector3{};
        p.velocity = dir * startSpeed;
        p.lifetime = std::max(0.01f, startLifetime);
        p.size = startSize;
        // Looks only: a hash of the serial number, so that they draw nothing from the game's generator.
        uint32_t h = ++_serial * 2654435761u;
        h ^= h >> 15;
        h *= 2246822519u;
        h ^= h >> 13;
        if (!frames.empty()) p.frame = static_cast<int>(h % frames.size());
        if (!palette.empty()) p.colour = static_cast<int>((h >> 8) % palette.size());
        constexpr float kTau = 6.2831853f;
        p.spin = (static_cast<float>((h >> 16) & 255) / 127.5f - 1.0f) * spin * kTau / 360.0f;
        p.phase = static_cast<float>((h >> 24) & 255) / 256.0f * kTau;
        p.angle = p.phase;
        _particles.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (_playing) {
        _time += dt;
        while (_nextBurst < bursts.size() && bursts[_nextBurst].time <= _time) Emit(bursts[_nextBurst++].count);
        if (emissionRate > 0) {
            _emitCarry += emissionRate * dt;
            int n = static_cast<int>(_emitCarry);
            _emitCarry -= n;
            Emit(n);
        }
        if (_time >= duration) {
            if (loop) {
                _time = std::fmod(_time, std::max(duration, 1e-3f));
                _nextBurst = 0;  // the next cycle's bursts
            } else {
                _playing = false;
            }
        }
    }
    if (dt <= 0) return;
    Vector3 g = gravity * gravityModifier;
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (auto& p : _particles) {
        p.age += dt;
        p.velocity += g * dt;
        p.velocity *= keep;
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
    }
    _particles.erase(std::remove_if(_particles.begin(), _particles.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                     _particles.end());
}

float ParticleSystem::FlutterAt(const Particle& p) const {
    if (flutter <= 0) return 1;
    // Each particle turns over at its own rate, between half and all of `flutter`.
    float rate = flutter * (0.5f + 0.5f * std::fabs(std::sin(p.phase * 3.1f)));
    return std::max(0.15f, std::fabs(std::cos(p.phase + 6.2831853f * rate * p.age)));
}

void ParticleSystem::LateUpdate() { Simulate(Time::DeltaTime()); }

} // namespace Orvane
