/*
 * Simulates particles on the CPU and draws them as squares facing the camera. Awake seeds the
 * generator and may start play; Update passes the frame time to Simulate, which moves live
 * particles, removes expired ones and lets EmitFor add new ones from the bursts and the steady
 * rate. playing_ and emitting_ are separate because a one-shot system ends its emission before its
 * last particles die. Start angles are drawn from rng_ in order of emission, so changing that
 * order changes the run.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

LD_RECORD(ParticleBurst) {
    r.Field("time", &ParticleBurst::time);
    r.Field("count", &ParticleBurst::count);
}

LD_COMPONENT(ParticleSystem) {
    t.Base<Renderer>();
    t.Field("duration", &ParticleSystem::duration);
    t.Field("looping", &ParticleSystem::looping);
    t.Field("playOnAwake", &ParticleSystem::playOnAwake);
    t.Field("startLifetime", &ParticleSystem::startLifetime);
    t.Field("startSpeed", &ParticleSystem::startSpeed);
    t.Field("startSize", &ParticleSystem::startSize);
    t.Field("startColor", &ParticleSystem::startColor);
    t.Field("gravityModifier", &ParticleSystem::gravityModifier);
    t.Field("maxParticles", &ParticleSystem::maxParticles);
    t.Field("rateOverTime", &ParticleSystem::rateOverTime);
    t.Field("bursts", &ParticleSystem::bursts);
    t.Field("shapeAngle", &ParticleSystem::shapeAngle);
    t.Field("useColorOverLifetime", &ParticleSystem::useColorOverLifetime);
    t.Field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
    t.Field("sprite", &ParticleSystem::sprite);
    t.Field("randomSeed", &ParticleSystem::randomSeed);
    t.Method("Play", &ParticleSystem::Play);
    t.Method("Stop", &ParticleSystem::Stop);
    t.Method("Clear", &ParticleSystem::Clear);
    t.Method("Emit", &ParticleSystem::Emit);
}

namespace {
constexpr float kGravity = 9.81f;
}

float ParticleSystem::Next01() {
    // splitmix64: small, fast, and the same everywhere.
    uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits over 2^24 give a value from 0 up to, but never reaching, 1; a float holds 24
    // bits exactly, so nothing rounds up.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::Awake() {
    uint64_t seed = randomSeed;
    if (seed == 0) {
        // The name's bytes are folded into the seed, so a run repeats; objects with the same name
        // and no seed of their own share one sequence.
        seed = 1469598103934665603ull;
        for (char ch : gameObject().name) seed = (seed ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
    }
    rng_ = seed;
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // The cycle restarts only from a stopped state, so Play on a running system does not fire its
    // bursts again.
    if (!playing_) {
        time_ = 0;
        emitCarry_ = 0;
        nextBurst_ = 0;
    }
    playing_ = true;
    emitting_ = true;
}

// Clearing playing_ as well makes the next Play begin a fresh cycle.
void ParticleSystem::Stop() {
    playing_ = false;
    emitting_ = false;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // Particles over the limit are dropped, not queued, and draw no random number.
    if (static_cast<int>(particles_.size()) >= std::max(0, maxParticles)) return;
    Particle p;
    p.position = transform().position();
    const float spread = Mathf::Clamp(shapeAngle, 0.0f, 360.0f) * Mathf::Deg2Rad;
    // The angle is centred on the up axis within the object's XY plane: a shapeAngle of 25 gives
    // -12.5 to 12.5 degrees.
    const float a = (Next01() - 0.5f) * spread;
    const Vector3 dir = transform().rotation() * Vector3(-std::sin(a), std::cos(a), 0);
    p.velocity = dir * startSpeed;
    // The floor keeps Render's age / lifetime from dividing by zero.
    p.lifetime = std::max(0.001f, startLifetime);
    p.size = startSize;
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) return;
    // Age and move what is alive.
    for (auto& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so this step's gravity already counts in the move.
        p.velocity.y -= kGravity * gravityModifier * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    // Emission comes after the removal, so expired particles have freed their room under
    // maxParticles and new ones start unmoved at age 0.
    if (emitting_) EmitFor(dt);
    // A finished one-shot system plays until its last particle is gone.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

// Splits dt at cycle ends so that a long frame loses no emission. With a looping duration of 1,
// time_ at 0.75 and dt 0.5, the first step of 0.25 ends the cycle and the second leaves time_ at
// 0.25.
void ParticleSystem::EmitFor(float dt) {
    const float cycle = std::max(0.0001f, duration);
    float remaining = dt;
    while (remaining > 0 && emitting_) {
        const float step = std::min(remaining, cycle - time_);
        const float end = time_ + step;
        for (; nextBurst_ < bursts.size(); ++nextBurst_) {
            // The first burst not yet due stops the scan, so bursts must be listed in ascending
            // time.
            if (bursts[nextBurst_].time > end) break;
            Emit(bursts[nextBurst_].count);
        }
        // The fraction is carried over: at rate 10 and steps of 0.016 each adds 0.16, so the
        // seventh reaches 1.12, emits one and keeps 0.12.
        emitCarry_ += std::max(0.0f, rateOverTime) * step;
        const int whole = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(whole);
        Emit(whole);
        time_ = end;
        remaining -= step;
        // The tolerance ends the cycle even if rounding leaves time_ a hair short of it.
        if (time_ >= cycle - 1e-6f) {
            if (looping) {
                time_ = 0;
                nextBurst_ = 0;
            } else {
                emitting_ = false;
            }
        }
        // With no progress the loop would never end; this happens when duration is shortened below
        // time_ during play.
        if (step <= 0) break;
    }
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Render(const RenderContext& ctx) const {
    if (particles_.empty()) return;
    const Texture* tex = nullptr;
    if (const Sprite* s = sprite.get()) tex = ctx.device.TextureFor(*s);
    std::vector<SDL_Vertex> verts;
    std::vector<int> idx;
    verts.reserve(particles_.size() * 4);
    idx.reserve(particles_.size() * 6);
    for (const auto& p : particles_) {
        const Vector3 v = ctx.view.WorldToView(p.position);
        if (!ctx.view.InClipRange(v.z)) continue;
        Color c = startColor;
        if (useColorOverLifetime) {
            const Color g = colorOverLifetime.Evaluate(p.age / p.lifetime);
            c = {c.r * g.r, c.g * g.g, c.b * g.b, c.a * g.a};
        }
        const SDL_Color sc = RenderDevice::ToSdl(c);
        const float h = p.size * 0.5f;
        const int base = static_cast<int>(verts.size());
        // The corners are offset in view space, which keeps the square facing the camera; v is 1
        // at the bottom because image rows run downwards.
        verts.push_back(ctx.Vertex(v + Vector3(-h, -h, 0), sc, 0, 1));
        verts.push_back(ctx.Vertex(v + Vector3(h, -h, 0), sc, 1, 1));
        verts.push_back(ctx.Vertex(v + Vector3(h, h, 0), sc, 1, 0));
        verts.push_back(ctx.Vertex(v + Vector3(-h, h, 0), sc, 0, 0));
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // All particles share one texture and blend mode, so they go in one call; if all were outside
    // the clip range, the device ignores the empty list.
    ctx.device.AddTriangles(tex, SDL_BLENDMODE_BLEND, verts.data(), static_cast<int>(verts.size()), idx.data(),
                            static_cast<int>(idx.size()));
}

}  // namespace engine
