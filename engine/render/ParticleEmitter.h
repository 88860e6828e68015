// ParticleEmitter: explosions, muzzle flashes, smoke and the transformation's sparkle, simulated on
// the CPU.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Random.h"
#include "engine/math/Vec3.h"

namespace engine {

template <typename T> class TypeBuilder;

// Ready-made looks for the game's effects; fields can still be changed afterwards.
enum class ParticleEffect { Explosion, MuzzleFlash, Smoke, Transformation };

// Particles live in world space (smoke stays where it was puffed out) and advance with the
// scaled frame time, so they freeze with the game when it pauses. Drawn as camera-facing discs.
class ParticleEmitter : public Component {
  public:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age = 0;      // seconds
        float lifetime = 1; // seconds
    };

    int burstCount = 20; // emitted at once when it starts playing
    float rate = 0;      // particles per second while playing
    float duration = 1;  // seconds of emission after starting
    bool loop = false;   // emits again for ever instead of stopping after duration
    bool playOnEnable = true;
    Color startColor{1.0f, 0.8f, 0.3f, 1.0f};
    Color endColor{0.6f, 0.2f, 0.1f, 0.0f}; // a transparent end fades the particle out
    float lifetime = 1.0f;                  // seconds
    float speed = 4.0f;                     // metres per second at birth
    float spread = 1.0f;    // 0: straight along the object's forward .. 1: any direction
    float gravity = 0.0f;   // metres per second squared along +Y (negative falls)
    float drag = 0.0f;      // fraction of speed lost per second
    float startSize = 0.5f; // metres
    float endSize = 1.0f;
    bool additive = false; // glows: adds light instead of covering what is behind
    int maxParticles = 256;

    void useEffect(ParticleEffect effect);
    void play();
    void stop(); // no new particles; those alive fade out as usual
    void emit(int count);
    // Advances every particle by `seconds` and emits what the rate asks; onUpdate calls it with
    // the frame time.
    void simulate(float seconds);

    bool isPlaying() const { return playing; }
    const std::vector<Particle>& particles() const { return alive; }
    Color colorOf(const Particle& p) const;
    float sizeOf(const Particle& p) const;

    void onEnable() override;
    void onUpdate() override;
    static void describe(TypeBuilder<ParticleEmitter>& type);

  private:
    std::vector<Particle> alive;
    // Its own generator: effects must not draw from the shared one, or replays of the game's
    // logic would depend on what happened to be on screen.
    Random random{0x5eed};
    float elapsed = 0;
    float emitDebt = 0;
    bool playing = false;
};

} // namespace engine
