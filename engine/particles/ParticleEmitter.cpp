// Particle births, motion and deaths. Each step first moves and retires the live particles, then
// turns the step's emission time into births; a particle born inside the step is moved on by the part
// of the step after its birth, so births are spread evenly whatever the frame rate.
#include "engine/particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace eng {

namespace {
constexpr float DEG = std::numbers::pi_v<float> / 180.0f;
}

ParticleEmitter::ParticleEmitter(ParticleConfig config, Random& random)
    : _config(std::move(config)), _random(&random) {
    _particles.reserve(static_cast<size_t>(_config.maxParticles));
}

void ParticleEmitter::start(double seconds) {
    _emissionTime = std::isnan(seconds) ? 0.0 : std::max(0.0, seconds);
    _frameTime = 0;
    _armed = true;
}

void ParticleEmitter::stop(bool clearNow) {
    _emissionTime = 0;
    _frameTime = 0;
    if (clearNow) clear();
}

bool ParticleEmitter::advance(double seconds) {
    if (!(seconds > 0)) seconds = 0;
    const float dt = static_cast<float>(seconds);

    // Move and retire in one pass, keeping the drawing order (older particles below newer ones).
    auto alive =
        std::remove_if(_particles.begin(), _particles.end(), [&](Particle& p) { return !step(p, dt); });
    _particles.erase(alive, _particles.end());

    if (_emissionTime > 0) {
        // Only the part of the step that lies inside the emission time gives births.
        const double window = std::min(seconds, _emissionTime);
        const double between = 1.0 / _config.emissionRate();
        _frameTime += window;
        const size_t cap = static_cast<size_t>(std::max(_config.maxParticles, 0));
        // Births older than the longest possible life would die at once (a stalled frame): skip them
        // without simulating, so a long step costs no more than a short one.
        const double oldest = _config.particleLifespan + std::fabs(_config.particleLifespanVariance);
        const double tail = seconds - window;
        if (_frameTime + tail > oldest)
            _frameTime -= std::ceil((_frameTime + tail - oldest) / between) * between;
        while (_frameTime > 0) {
            if (_particles.size() >= cap) {
                // Births past the cap are dropped; skip them all at once, however long the step was.
                _frameTime -= std::ceil(_frameTime / between) * between;
                break;
            }
            Particle p;
            // Time from this birth to the end of the step.
            const double age = _frameTime + (seconds - window);
            if (spawn(static_cast<float>(age), p)) _particles.push_back(p);
            _frameTime -= between;
        }
        if (_emissionTime != INFINITE) {
            _emissionTime -= seconds;
            // Frame times summed in binary leave crumbs (2 s less 120 frames of 1/60 s is not exactly 0).
            if (_emissionTime < 1e-9) _emissionTime = 0;
        }
    }

    if (_armed && _emissionTime <= 0 && _particles.empty()) {
        _armed = false;
        return true;
    }
    return false;
}

bool ParticleEmitter::spawn(float age, Particle& p) {
    const ParticleConfig& c = _config;
    const float lifespan = c.particleLifespan + c.particleLifespanVariance * randomSigned();
    if (!(lifespan > 0)) return false;  // variance can push a life to zero: such a particle is never seen
    p.lifespan = lifespan;
    p.age = 0;

    p.startX = emitterX;
    p.startY = emitterY;
    p.x = emitterX + c.sourcePositionVarianceX * randomSigned();
    p.y = emitterY + c.sourcePositionVarianceY * randomSigned();

    const float angle = (c.angle + c.angleVariance * randomSigned()) * DEG;
    const float speed = c.speed + c.speedVariance * randomSigned();
    p.velocityX = speed * std::cos(angle);
    p.velocityY = speed * std::sin(angle);

    p.emitRadius = c.maxRadius + c.maxRadiusVariance * randomSigned();
    const float endRadius = c.minRadius + c.minRadiusVariance * randomSigned();
    p.emitRadiusDelta = (endRadius - p.emitRadius) / lifespan;
    p.emitRotation = angle;
    p.emitRotationDelta = (c.rotatePerSecond + c.rotatePerSecondVariance * randomSigned()) * DEG;
    if (c.emitterType == ParticleConfig::EmitterType::RADIAL) {
        p.x = emitterX + std::cos(p.emitRotation) * p.emitRadius;
        p.y = emitterY + std::sin(p.emitRotation) * p.emitRadius;
    }

    p.radialAcceleration = c.radialAcceleration + c.radialAccelerationVariance * randomSigned();
    p.tangentialAcceleration = c.tangentialAcceleration + c.tangentialAccelerationVariance * randomSigned();

    const float startSize = std::max(0.0f, c.startSize + c.startSizeVariance * randomSigned());
    const float finishSize = std::max(0.0f, c.finishSize + c.finishSizeVariance * randomSigned());
    p.size = startSize;
    p.sizeDelta = (finishSize - startSize) / lifespan;

    const float rotationStart = (c.rotationStart + c.rotationStartVariance * randomSigned()) * DEG;
    const float rotationEnd = (c.rotationEnd + c.rotationEndVariance * randomSigned()) * DEG;
    p.rotation = rotationStart;
    p.rotationDelta = (rotationEnd - rotationStart) / lifespan;

    auto vary = [&](const ParticleColor& base, const ParticleColor& var) {
        return ParticleColor{base.r + var.r * randomSigned(), base.g + var.g * randomSigned(),
                             base.b + var.b * randomSigned(), base.a + var.a * randomSigned()};
    };
    const ParticleColor from = vary(c.startColor, c.startColorVariance);
    const ParticleColor to = vary(c.finishColor, c.finishColorVariance);
    p.color = from;
    p.colorDelta = {(to.r - from.r) / lifespan, (to.g - from.g) / lifespan, (to.b - from.b) / lifespan,
                    (to.a - from.a) / lifespan};

    return step(p, age);
}

bool ParticleEmitter::step(Particle& p, float seconds) const {
    const float dt = std::min(seconds, p.lifespan - p.age);
    if (dt > 0) {
        p.age += dt;
        if (_config.emitterType == ParticleConfig::EmitterType::RADIAL) {
            // Circles the current emitter point, so a moved emitter takes its ring along.
            p.emitRotation += p.emitRotationDelta * dt;
            p.emitRadius += p.emitRadiusDelta * dt;
            p.x = emitterX + std::cos(p.emitRotation) * p.emitRadius;
            p.y = emitterY + std::sin(p.emitRotation) * p.emitRadius;
        } else {
            float dx = p.x - p.startX, dy = p.y - p.startY;
            const float dist = std::max(0.01f, std::sqrt(dx * dx + dy * dy));
            dx /= dist;
            dy /= dist;
            // Radial pushes away from the birth point, tangential turns a quarter ahead of it.
            const float ax = _config.gravityX + dx * p.radialAcceleration - dy * p.tangentialAcceleration;
            const float ay = _config.gravityY + dy * p.radialAcceleration + dx * p.tangentialAcceleration;
            p.velocityX += ax * dt;
            p.velocityY += ay * dt;
            p.x += p.velocityX * dt;
            p.y += p.velocityY * dt;
        }
        p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
        p.rotation += p.rotationDelta * dt;
        p.color.r += p.colorDelta.r * dt;
        p.color.g += p.colorDelta.g * dt;
        p.color.b += p.colorDelta.b * dt;
        p.color.a += p.colorDelta.a * dt;
    }
    return p.age < p.lifespan;
}

}  // namespace eng
