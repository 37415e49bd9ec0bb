// The state of one live particle. Positions in the owning system's space (stage units), angles in
// radians, times in seconds; every "delta" is a change per second.
#pragma once
#include "engine/particles/ParticleConfig.h"

namespace eng {

struct Particle {
    float x = 0, y = 0;
    float startX = 0, startY = 0;  // the emitter point at birth: origin of radial/tangential pushes
    float velocityX = 0, velocityY = 0;
    float radialAcceleration = 0, tangentialAcceleration = 0;
    float emitRadius = 0, emitRadiusDelta = 0, emitRotation = 0, emitRotationDelta = 0;  // radial emitter
    float rotation = 0, rotationDelta = 0;
    float size = 0, sizeDelta = 0;
    ParticleColor color, colorDelta;
    float age = 0, lifespan = 0;
};

}  // namespace eng
