#pragma once
// Particles: emitted over time and in bursts, pulled by gravity, coloured over their life; drawn as
// camera-facing instanced quads (one draw per system). Simulated on game time in LateUpdate.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/Texture.h"

namespace Orvane {

class ParticleSystem : public Component {
public:
    struct Burst {
        float time = 0;  // seconds after Play
        int count = 10;
    };
    struct Particle {
        Vector3 position, velocity;
        float age = 0, lifetime = 1, size = 0.2f;
        float angle = 0, spin = 0, phase = 0;  // radians in the view plane, radians a second, flutter phase
        int frame = 0, colour = -1;            // into `frames` and `palette`
    };

    // Settings.
    float duration = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    float startLifetime = 1.0f;
    float startSpeed = 3.0f;
    float startSize = 0.2f;
    float endSizeFactor = 1.0f;            // size at the end of life relative to the start
    float spreadAngle = 25.0f;             // cone around the object's up axis, degrees
    float emissionRate = 0;                // particles per second while playing
    Vector3 gravity{0, -9.81f, 0};
    float gravityModifier = 1.0f;
    Color startColor = Color::White();
    Color endColor = Color(1, 1, 1, 0);    // colour over life: start -> end
    int maxParticles = 500;
    bool worldSpace = true;
    bool additive = false;
    std::shared_ptr<Texture> texture;      // null: a soft round dot
    std::vector<Burst> bursts;
    // Pieces of the texture (texture coordinates, 0..1); each particle shows one. Empty: all of it.
    std::vector<Rect> frames;
    // When set, each particle takes one of these colours, times its colour over life.
    std::vector<Color> palette;
    float spin = 0;     // most degrees a second a particle turns in the view plane, either way
    float flutter = 0;  // most times a second a particle turns over: its picture narrows and widens
    float drag = 0;     // share of its speed a particle loses each second (air)
    // How wide a particle's picture shows now (1 flat on, 0 edge on).
    float FlutterAt(const Particle& p) const;

    ~ParticleSystem() override;
    void Play();
    // Stops emitting; live particles finish their lives (or vanish with clear = true).
    void Stop(bool clear = false);
    void Clear();
    // Emits `count` particles now.
    void Emit(int count);
    bool IsPlaying() const { return _playing; }
    // Playing, or particles still alive.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& Particles() const { return _particles; }
    // The colour of a particle at a fraction of its life.
    Color ColorAt(float lifeFraction) const { return Color::Lerp(startColor, endColor, lifeFraction); }
    // Advances the simulation (the engine calls it from LateUpdate with the game's delta time).
    void Simulate(float dt);

    void Awake() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

    static const std::vector<ParticleSystem*>& All();

private:
    std::vector<Particle> _particles;
    bool _playing = false;
    float _time = 0;
    float _emitCarry = 0;
    size_t _nextBurst = 0;
    uint32_t _serial = 0;  // particles emitted so far: their looks vary by it, not by the game's generator
};

} // namespace Orvane
