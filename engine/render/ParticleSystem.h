#pragma once
// Bursts and a steady rate of coloured square particles: each lives for
// startLifetime seconds, leaves at startSpeed in a direction within
// shapeAngle of its object's up axis, falls with gravityModifier x 9.81 and
// takes its colour over its life from colorOverLifetime. Particles are
// simulated in world space on game time in Update, with a generator of
// their own, so a run is the same headless or in a window.

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
};

class ParticleSystem final : public Renderer {
public:
    struct Particle {
        Vector3 position{0, 0, 0};
        Vector3 velocity{0, 0, 0};
        float age = 0;
        float lifetime = 1;
        float size = 1;
    };

    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::White();
    float gravityModifier = 0.0f;
    int maxParticles = 1000;
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    // Spread of the start directions around the object's up axis, degrees
    // (360: every direction).
    float shapeAngle = 25.0f;
    bool useColorOverLifetime = false;
    Gradient colorOverLifetime;
    Ref<Sprite> sprite;       // null: plain squares
    uint32_t randomSeed = 0;  // 0: from the object's name

    void Play();
    // Stops emitting; live particles run out their lives.
    void Stop();
    void Clear();
    // Emits `count` particles at once (playing or not).
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle.
    float time() const { return time_; }

    // Advances the simulation (Update does this with the frame's game time).
    void Simulate(float dt);

    void Awake() override;
    void Update() override;
    void Render(const RenderContext& context) const override;

private:
    float Next01();
    void EmitOne();
    void EmitFor(float dt);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0;
    float emitCarry_ = 0;
    size_t nextBurst_ = 0;
    uint64_t rng_ = 0;
};

}  // namespace engine
