// The simulation behind a ParticleSystem: births at the configured rate while emitting, moves, tints
// and ages the live particles, and reports when a started run has fully ended. No drawing here.
#pragma once
#include <limits>
#include <vector>

#include "engine/app/Random.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleConfig.h"

namespace eng {

class ParticleEmitter {
public:
    static constexpr double INFINITE = std::numeric_limits<double>::infinity();

    // random: the game's one seeded source (not owned, outlives the emitter); drawn from only while
    // advancing, so a replay with the same seed and steps gives the same particles.
    ParticleEmitter(ParticleConfig config, Random& random);

    const ParticleConfig& config() const { return _config; }
    // Changes apply to particles born afterwards (a lower cap removes none of the live ones).
    ParticleConfig& config() { return _config; }

    // Emits for `seconds` of advanced time (INFINITE: until stop). Restarting keeps the live particles.
    void start(double seconds = INFINITE);
    // Ends emission; the live particles finish their lives unless clearNow removes them at once.
    void stop(bool clearNow = false);
    void clear() { _particles.clear(); }

    // Advances by `seconds`; returns true exactly once per start, on the step where emission has ended
    // and the last particle has died.
    bool advance(double seconds);

    bool isEmitting() const { return _emissionTime > 0; }
    int numParticles() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& particles() const { return _particles; }

    // The point particles are born at (and circle, for a radial emitter), in the system's space.
    float emitterX = 0, emitterY = 0;

private:
    float randomSigned() { return static_cast<float>(_random->next() * 2.0 - 1.0); }  // [-1, 1)
    // Makes one particle at the emitter and moves it `age` seconds on; false if it is already dead.
    bool spawn(float age, Particle& out);
    // Moves one particle `seconds` on (never past its death); false once it is dead.
    bool step(Particle& p, float seconds) const;

    ParticleConfig _config;
    Random* _random;
    std::vector<Particle> _particles;
    double _emissionTime = 0;  // seconds of emission left
    double _frameTime = 0;     // emission time not yet turned into births
    bool _armed = false;       // a run was started and has not reported its end
};

}  // namespace eng
