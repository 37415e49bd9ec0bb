// A particle emitter on the display list: simulates with ParticleEmitter when a juggler advances it and
// draws every live particle as one batch of textured quads (per-particle colour, alpha, size, rotation)
// in the blend mode its settings ask for. Dispatches Event::COMPLETE once per start, when emission has
// ended and the last particle has died.
#pragma once
#include <vector>

#include "engine/anim/Animatable.h"
#include "engine/display/DisplayObject.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/RenderSupport.h"

namespace eng {

class Texture;

class ParticleSystem : public DisplayObject, public Animatable {
public:
    static constexpr double INFINITE = ParticleEmitter::INFINITE;

    // texture: the particle picture (not owned, outlives the system; nullptr draws plain squares).
    // random: the seeded source to draw from (not owned); nullptr takes the game's shared one.
    ParticleSystem(ParticleConfig config, const Texture* texture, Random* random = nullptr);
    ~ParticleSystem() override;  // leaves every juggler

    void start(double seconds = INFINITE) { _emitter.start(seconds); }
    void stop(bool clearNow = false) { _emitter.stop(clearNow); }
    bool isEmitting() const { return _emitter.isEmitting(); }
    int numParticles() const { return _emitter.numParticles(); }

    // The birth point in this object's own space.
    float emitterX() const { return _emitter.emitterX; }
    float emitterY() const { return _emitter.emitterY; }
    void setEmitterX(float x) { _emitter.emitterX = x; }
    void setEmitterY(float y) { _emitter.emitterY = y; }
    void setEmitterPosition(float x, float y) { _emitter.emitterX = x, _emitter.emitterY = y; }

    const ParticleConfig& config() const { return _emitter.config(); }
    // Editable settings (e.g. recolouring a shared effect); they apply to particles born afterwards.
    ParticleConfig& config() { return _emitter.config(); }
    const std::vector<Particle>& particles() const { return _emitter.particles(); }
    const Texture* texture() const { return _texture; }

    void advanceTime(double seconds) override;

    // Bounds of the live particles' squares; empty when there are none.
    Rect localBounds() const override;
    // Particles never take touches, whatever touchable() says.
    DisplayObject* hitTest(Point) override { return nullptr; }
    void render(RenderSupport& support, float parentAlpha) override;
    std::string describe() const override;

private:
    ParticleEmitter _emitter;
    const Texture* _texture;
    // Reused every frame so drawing allocates only when the particle count grows.
    std::vector<RenderVertex> _vertices;
    std::vector<int> _indices;
};

}  // namespace eng
