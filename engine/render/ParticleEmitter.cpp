// ParticleEmitter: emission, the per-frame simulation and the effect presets.
#include "engine/render/ParticleEmitter.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

// Runs a particle effect on the CPU from a set of tunable fields, which a preset can overwrite in
// one go without starting emission or touching maxParticles. Starting playback emits a burst, then
// each frame's update ages and moves the live particles, drops the expired ones and emits what the
// rate has earned. Both ways of emitting go through emit, which holds the total to maxParticles.
// Colour and size are not stored per particle but worked out from age and the current fields, so
// changing those fields also alters particles already in flight.
void ParticleEmitter::useEffect(ParticleEffect effect) {
    switch (effect) {
    case ParticleEffect::Explosion:
        burstCount = 60, rate = 0, duration = 0.1f, loop = false;
        startColor = {1.0f, 0.85f, 0.35f, 1.0f}, endColor = {0.55f, 0.18f, 0.05f, 0.0f};
        lifetime = 0.9f, speed = 9.0f, spread = 1.0f, gravity = -2.0f, drag = 2.5f;
        startSize = 0.9f, endSize = 2.6f, additive = true;
        break;
    case ParticleEffect::MuzzleFlash:
        burstCount = 8, rate = 0, duration = 0.05f, loop = false;
        startColor = {1.0f, 0.95f, 0.6f, 1.0f}, endColor = {1.0f, 0.5f, 0.1f, 0.0f};
        lifetime = 0.12f, speed = 6.0f, spread = 0.15f, gravity = 0, drag = 0;
        startSize = 0.35f, endSize = 0.1f, additive = true;
        break;
    case ParticleEffect::Smoke:
        // With no burst, smoke comes wholly from the rate; the other presets have rate 0 and rely
        // on the burst from play().
        burstCount = 0, rate = 12, duration = 1, loop = true;
        startColor = {0.35f, 0.35f, 0.38f, 0.7f}, endColor = {0.6f, 0.6f, 0.62f, 0.0f};
        lifetime = 2.5f, speed = 1.2f, spread = 0.3f, gravity = 0.6f, drag = 0.4f;
        startSize = 0.6f, endSize = 2.4f, additive = false;
        break;
    case ParticleEffect::Transformation:
        burstCount = 80, rate = 0, duration = 0.1f, loop = false;
        startColor = {0.45f, 0.85f, 1.0f, 1.0f}, endColor = {0.9f, 0.95f, 1.0f, 0.0f};
        lifetime = 0.8f, speed = 3.5f, spread = 1.0f, gravity = 1.5f, drag = 1.0f;
        startSize = 0.25f, endSize = 0.05f, additive = true;
        break;
    }
}

// Restarts the clock and the fractional debt, but leaves particles from an earlier run alive; they
// still take up room under the cap.
void ParticleEmitter::play() {
    playing = true;
    elapsed = 0;
    emitDebt = 0;
    emit(burstCount);
}

void ParticleEmitter::stop() {
    playing = false;
}

void ParticleEmitter::emit(int count) {
    const Vec3 origin = object().position();
    const Quat turn = object().rotation();
    // With 250 alive of 256, a request for 60 adds 6. The clamp covers a maxParticles lowered
    // below the live count.
    const int room = std::max(0, maxParticles - static_cast<int>(alive.size()));
    for (int i = 0; i < std::min(count, room); ++i) {
        const Vec3 wander = random.insideUnitSphere();
        // Even at spread 0 the small wander term keeps particles from all following one exact
        // line.
        const Vec3 direction = normalized(lerp(Vec3::forward(), wander, spread) + wander * 0.05f);
        Particle p;
        p.position = origin;
        p.velocity = turn * direction * (speed * random.range(0.6f, 1.0f));
        // The floor keeps the age / lifetime division in colorOf and sizeOf away from zero.
        p.lifetime = std::max(0.01f, lifetime * random.range(0.75f, 1.0f));
        alive.push_back(p);
    }
}

void ParticleEmitter::simulate(float seconds) {
    if (seconds <= 0) return;
    // Clamped so that a long step stops a particle instead of reversing it: drag 2.5 over 0.5 s
    // would give -0.25.
    const float keep = std::max(0.0f, 1.0f - drag * seconds);
    for (Particle& p : alive) {
        p.age += seconds;
        p.velocity.y += gravity * seconds;
        p.velocity *= keep;
        p.position += p.velocity * seconds;
    }
    // Expired particles go before emission, so their places are free for new ones in the same
    // step.
    std::erase_if(alive, [](const Particle& p) { return p.age >= p.lifetime; });

    // Checked only after the particles have moved, so those alive after stop() still finish their
    // lives.
    if (!playing) return;
    elapsed += seconds;
    if (elapsed > duration) {
        if (!loop) {
            playing = false;
            return;
        }
        elapsed -= duration;
    }
    // Capped at what could ever be alive: a rate of 1e38 would otherwise overflow the int.
    emitDebt =
        std::clamp(emitDebt + rate * seconds, 0.0f, static_cast<float>(std::max(0, maxParticles)));
    // Only whole particles are emitted and the fraction carries over: rate 12 at 60 steps a second
    // adds 0.2 a step, so one appears about every fifth step.
    const int due = static_cast<int>(emitDebt);
    emitDebt -= static_cast<float>(due);
    emit(due);
}

Color ParticleEmitter::colorOf(const Particle& p) const {
    return lerp(startColor, endColor, p.age / p.lifetime);
}

float ParticleEmitter::sizeOf(const Particle& p) const {
    return lerp(startSize, endSize, p.age / p.lifetime);
}

void ParticleEmitter::onEnable() {
    // Reserved before play() so the burst need not regrow the vector; a negative maxParticles
    // would otherwise turn into a huge size_t.
    alive.reserve(static_cast<size_t>(std::max(0, maxParticles)));
    if (playOnEnable) play();
}

void ParticleEmitter::onUpdate() {
    simulate(time().deltaTime);
}

void ParticleEmitter::describe(TypeBuilder<ParticleEmitter>& type) {
    type.field("burstCount", &ParticleEmitter::burstCount)
        .field("rate", &ParticleEmitter::rate)
        .field("duration", &ParticleEmitter::duration)
        .field("loop", &ParticleEmitter::loop)
        .field("playOnEnable", &ParticleEmitter::playOnEnable)
        .field("startColor", &ParticleEmitter::startColor)
        .field("endColor", &ParticleEmitter::endColor)
        .field("lifetime", &ParticleEmitter::lifetime)
        .field("speed", &ParticleEmitter::speed)
        .field("spread", &ParticleEmitter::spread)
        .field("gravity", &ParticleEmitter::gravity)
        .field("drag", &ParticleEmitter::drag)
        .field("startSize", &ParticleEmitter::startSize)
        .field("endSize", &ParticleEmitter::endSize)
        .field("additive", &ParticleEmitter::additive)
        .field("maxParticles", &ParticleEmitter::maxParticles)
        .privateField("playing", &ParticleEmitter::playing)
        .op("play", &ParticleEmitter::play)
        .op("stop", &ParticleEmitter::stop)
        .op("emit", &ParticleEmitter::emit);
}

} // namespace engine
