// Emitter settings read from the common particle-designer XML (<particleEmitterConfig>).
// Units: stage units, seconds, degrees (as in the file); colours are 0..1 per channel.
#pragma once
#include <string>
#include <string_view>

namespace eng {

struct ParticleColor {
    float r = 0, g = 0, b = 0, a = 0;
};

struct ParticleConfig {
    enum class EmitterType { GRAVITY = 0, RADIAL = 1 };

    // GL blend factors as the files write them.
    static constexpr int GL_ZERO = 0;
    static constexpr int GL_ONE = 1;
    static constexpr int GL_SRC_ALPHA = 770;
    static constexpr int GL_ONE_MINUS_SRC_ALPHA = 771;

    // Far above any effect a phone draws; a larger cap is a typo that would allocate without need.
    static constexpr int MAX_PARTICLES_LIMIT = 10000;

    EmitterType emitterType = EmitterType::GRAVITY;
    int maxParticles = 100;
    float duration = -1;  // seconds; negative means "no end" (kept for callers: start() takes its own time)

    float sourcePositionVarianceX = 0, sourcePositionVarianceY = 0;  // birth spread around the emitter
    float particleLifespan = 1, particleLifespanVariance = 0;        // seconds
    float angle = 0, angleVariance = 0;                              // degrees; 0 = +x, 90 = +y (down)
    float startSize = 16, startSizeVariance = 0;                     // stage units across
    float finishSize = 16, finishSizeVariance = 0;                   // sizes below 0 draw as 0
    float rotationStart = 0, rotationStartVariance = 0;              // degrees
    float rotationEnd = 0, rotationEndVariance = 0;

    // Gravity emitter: velocity from speed and angle, then constant gravity plus radial (away from the
    // birth point) and tangential accelerations. Units per second / per second squared.
    float speed = 100, speedVariance = 0;
    float gravityX = 0, gravityY = 0;
    float radialAcceleration = 0, radialAccelerationVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;

    // Radial emitter: particles circle the (moving) emitter point, their radius going from maxRadius to
    // minRadius over their life while their angle turns by rotatePerSecond (degrees per second).
    float maxRadius = 100, maxRadiusVariance = 0;
    float minRadius = 0, minRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;

    ParticleColor startColor{1, 1, 1, 1}, startColorVariance{};
    ParticleColor finishColor{1, 1, 1, 0}, finishColorVariance{};

    int blendFuncSource = GL_ONE;
    int blendFuncDestination = GL_ONE_MINUS_SRC_ALPHA;

    // Particles born per second while emitting: (maxParticles − 1) / lifespan, so a steady emitter
    // keeps just under its cap alive. At least one particle per lifespan so a cap of 1 still emits.
    float emissionRate() const;
    // (SRC_ALPHA or ONE) with ONE adds light; every other pair draws normally.
    bool isAdditive() const;

    // Parses a whole document. Missing elements keep the defaults above; malformed XML, a document
    // without <particleEmitterConfig>, an unparsable number or a setting that would break the
    // simulation (lifespan ≤ 0, maxParticles outside 1..MAX_PARTICLES_LIMIT, unknown emitterType) throw
    // std::runtime_error naming `sourceName` and the problem.
    static ParticleConfig fromXml(std::string_view xml, const std::string& sourceName = "particle config");
    // Reads asset `name` (.xml or .pex) from the asset folder; a missing file throws std::runtime_error.
    static ParticleConfig fromAsset(const std::string& name);
};

}  // namespace eng
