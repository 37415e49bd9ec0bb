// Particle drawing: one quad per particle, centred on it, the texture's width scaled to the particle
// size, all submitted in a single drawTriangles call so the whole system costs one batch.
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/Juggler.h"
#include "engine/render/Texture.h"

namespace eng {

ParticleSystem::ParticleSystem(ParticleConfig config, const Texture* texture, Random* random)
    : _emitter(std::move(config), random ? *random : Random::shared()), _texture(texture) {
    setBlendMode(_emitter.config().isAdditive() ? BlendMode::Add : BlendMode::Normal);
}

ParticleSystem::~ParticleSystem() {
    Juggler::removeEverywhere(this);
}

void ParticleSystem::advanceTime(double seconds) {
    if (_emitter.advance(seconds)) dispatchEventWith(Event::COMPLETE);
}

Rect ParticleSystem::localBounds() const {
    const auto& ps = _emitter.particles();
    if (ps.empty()) return {};
    float minX = ps[0].x, minY = ps[0].y, maxX = ps[0].x, maxY = ps[0].y;
    for (const Particle& p : ps) {
        // Half the diagonal covers the square at any rotation.
        const float r = p.size * 0.7072f;
        minX = std::min(minX, p.x - r);
        minY = std::min(minY, p.y - r);
        maxX = std::max(maxX, p.x + r);
        maxY = std::max(maxY, p.y + r);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void ParticleSystem::render(RenderSupport& support, float parentAlpha) {
    const auto& ps = _emitter.particles();
    if (ps.empty()) return;

    // The quad's corners relative to the particle's centre, in texture pixels, and their UVs; a trimmed
    // frame places its region where it sat in the untrimmed picture.
    float w = 1, h = 1, left = -0.5f, top = -0.5f, rw = 1, rh = 1;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    const TextureSource* source = nullptr;
    if (_texture && _texture->source() && _texture->width() > 0 && _texture->height() > 0) {
        source = _texture->source();
        w = _texture->width();
        h = _texture->height();
        const Rect& region = _texture->region();
        const Point offset = _texture->regionOffset();
        left = offset.x - w / 2;
        top = offset.y - h / 2;
        rw = region.width;
        rh = region.height;
        const float sw = source->width() > 0 ? source->unitWidth() : 1.f;
        const float sh = source->height() > 0 ? source->unitHeight() : 1.f;
        u0 = region.x / sw;
        v0 = region.y / sh;
        u1 = (region.x + region.width) / sw;
        v1 = (region.y + region.height) / sh;
    }
    const float corners[4][2] = {{left, top}, {left + rw, top}, {left + rw, top + rh}, {left, top + rh}};
    const float uvs[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};

    _vertices.resize(ps.size() * 4);
    _indices.resize(ps.size() * 6);
    auto clamp01 = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    for (size_t i = 0; i < ps.size(); ++i) {
        const Particle& p = ps[i];
        const float scale = p.size / w;  // the particle size is the picture's width
        const float cs = std::cos(p.rotation) * scale, sn = std::sin(p.rotation) * scale;
        const float r = clamp01(p.color.r), g = clamp01(p.color.g), b = clamp01(p.color.b);
        const float a = clamp01(p.color.a);
        RenderVertex* v = &_vertices[i * 4];
        for (int k = 0; k < 4; ++k) {
            const float cx = corners[k][0], cy = corners[k][1];
            v[k] = RenderVertex{
                p.x + cx * cs - cy * sn, p.y + cx * sn + cy * cs, uvs[k][0], uvs[k][1], r, g, b, a};
        }
        const int base = static_cast<int>(i * 4);
        int* idx = &_indices[i * 6];
        idx[0] = base;
        idx[1] = base + 1;
        idx[2] = base + 2;
        idx[3] = base;
        idx[4] = base + 2;
        idx[5] = base + 3;
    }
    support.drawTriangles(source, _vertices.data(), _vertices.size(), _indices.data(), _indices.size(),
                          parentAlpha);
}

std::string ParticleSystem::describe() const {
    return DisplayObject::describe() + " particles=" + std::to_string(numParticles()) +
           (isEmitting() ? " emitting" : "");
}

}  // namespace eng
