// Particle systems driven the way the game drives them: started for a time, advanced by 1/60 s frames,
// moved, stopped, drawn; and every emitter file the game ships.
#include "engine/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <stdexcept>
#include <string>

#include "engine/app/AssetPath.h"
#include "engine/app/Random.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderSupport.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureSource.h"

namespace eng {
namespace {

constexpr double FRAME = 1.0 / 60.0;

// A plain emitter: no variance anywhere, so every count and position is exact.
ParticleConfig plainConfig(int maxParticles, float lifespan) {
    ParticleConfig c;
    c.maxParticles = maxParticles;
    c.particleLifespan = lifespan;
    c.speed = 0;
    return c;
}

struct Rig {
    explicit Rig(ParticleConfig config, std::uint64_t seed = 7)
        : random(seed), system(config, nullptr, &random) {
        system.setHandler(Event::COMPLETE, [this](Event&) { ++completes; });
    }
    // Advances whole frames; returns the largest particle count seen.
    int frames(int n) {
        int most = 0;
        for (int i = 0; i < n; ++i) {
            system.advanceTime(FRAME);
            most = std::max(most, system.numParticles());
        }
        return most;
    }
    int seconds(double s) { return frames(static_cast<int>(std::lround(s * 60))); }

    Random random;
    ParticleSystem system;
    int completes = 0;
};

TEST(ParticleSystemTest, EmitsAtTheConfiguredRateForItsDurationThenStops) {
    // (101 - 1) / 10 s = 10 particles per second; a 10 s life keeps every one of them alive.
    Rig run(plainConfig(101, 10));
    run.system.start(2.0);
    run.seconds(1.0);
    EXPECT_TRUE(run.system.isEmitting());
    EXPECT_NEAR(run.system.numParticles(), 10, 1);
    run.seconds(1.0);
    EXPECT_FALSE(run.system.isEmitting());
    EXPECT_NEAR(run.system.numParticles(), 20, 1);
    run.seconds(3.0);
    EXPECT_NEAR(run.system.numParticles(), 20, 1);  // nothing more after the duration
    EXPECT_EQ(run.completes, 0);                    // the particles still live
}

TEST(ParticleSystemTest, ParticlesDieAfterTheirLifespanAndCompleteFiresOnce) {
    Rig run(plainConfig(11, 1.0f));  // 10 per second, 1 s each
    run.system.start(0.5);
    run.seconds(0.5);
    EXPECT_NEAR(run.system.numParticles(), 5, 1);
    run.seconds(0.4);
    EXPECT_GT(run.system.numParticles(), 0);  // the first born is 0.9 s old
    EXPECT_EQ(run.completes, 0);
    run.seconds(0.7);  // past the last birth (≤ 0.5 s) plus one lifespan
    EXPECT_EQ(run.system.numParticles(), 0);
    EXPECT_EQ(run.completes, 1);
    run.seconds(2.0);
    EXPECT_EQ(run.completes, 1);

    // A new start arms the event again.
    run.system.start(0.2);
    run.seconds(2.0);
    EXPECT_EQ(run.completes, 2);
}

TEST(ParticleSystemTest, StopEndsEmissionAndClearNowRemovesTheParticles) {
    Rig run(plainConfig(31, 1.0f));  // 30 per second
    run.system.start();              // no end
    run.seconds(0.5);
    EXPECT_TRUE(run.system.isEmitting());
    run.system.stop();
    EXPECT_FALSE(run.system.isEmitting());
    const int live = run.system.numParticles();
    EXPECT_GT(live, 10);
    run.frames(1);
    EXPECT_LE(run.system.numParticles(), live);  // nothing new is born
    EXPECT_GT(run.system.numParticles(), 0);     // and the living ones finish their lives
    EXPECT_EQ(run.completes, 0);

    run.system.start();
    run.seconds(0.5);
    run.system.stop(true);
    EXPECT_EQ(run.system.numParticles(), 0);
    run.frames(1);
    EXPECT_EQ(run.completes, 1);
}

TEST(ParticleSystemTest, NeverHoldsMoreThanMaxParticles) {
    ParticleConfig c = plainConfig(20, 1.0f);
    c.particleLifespanVariance = 0.9f;  // lives of 0.1..1.9 s push the count over the steady 19
    Rig run(c);
    run.system.start();
    EXPECT_EQ(run.seconds(20.0), 20);

    // One huge step (a stalled frame) stays capped, and takes no longer than a normal one.
    run.system.advanceTime(1e6);
    EXPECT_LE(run.system.numParticles(), 20);
}

TEST(ParticleSystemTest, GravityEmitterMovesAlongItsAngleAndFalls) {
    struct Case {
        float angle, gravityY;
        float x, y;  // expected position after 1 s
    };
    // Angles in degrees on the y-down stage: 0 is right, 90 is down, 270 is up.
    const Case cases[] = {
        {0, 0, 100, 0}, {90, 0, 0, 100}, {270, 0, 0, -100}, {270, 200, 0, 0}, {0, 100, 100, 50},
    };
    for (const Case& k : cases) {
        ParticleConfig c = plainConfig(2, 5.0f);  // one birth in the first frame, none for 5 s
        c.speed = 100;
        c.angle = k.angle;
        c.gravityY = k.gravityY;
        Rig run(c);
        run.system.setEmitterPosition(0, 0);
        run.system.start(FRAME / 2);
        run.seconds(1.0);
        ASSERT_EQ(run.system.numParticles(), 1);
        const Particle& p = run.system.particles()[0];
        // Frame stepping drifts a little from the exact curve; two units in 100 is plenty.
        EXPECT_NEAR(p.x, k.x, 2.0f) << "angle " << k.angle << " gravity " << k.gravityY;
        EXPECT_NEAR(p.y, k.y, 2.0f) << "angle " << k.angle << " gravity " << k.gravityY;
    }
}

TEST(ParticleSystemTest, RadialEmitterCirclesTheMovingEmitterPoint) {
    ParticleConfig c = plainConfig(2, 4.0f);
    c.emitterType = ParticleConfig::EmitterType::RADIAL;
    c.angle = 0;
    c.maxRadius = 80;
    c.minRadius = 20;
    c.rotatePerSecond = 90;
    Rig run(c);
    run.system.setEmitterPosition(100, 100);
    run.system.start(FRAME / 2);
    run.seconds(2.0);  // half its life: a quarter turn per second, radius halfway from 80 to 20
    ASSERT_EQ(run.system.numParticles(), 1);
    auto polar = [&](const Particle& p) {
        const float dx = p.x - run.system.emitterX(), dy = p.y - run.system.emitterY();
        return std::pair{std::hypot(dx, dy), std::atan2(dy, dx) * 180 / std::numbers::pi_v<float>};
    };
    auto [radius, angle] = polar(run.system.particles()[0]);
    EXPECT_NEAR(radius, 50, 1.0f);
    EXPECT_NEAR(std::fabs(angle), 180, 2.0f);

    // The ring goes where the emitter goes.
    run.system.setEmitterPosition(300, 50);
    run.frames(1);
    std::tie(radius, angle) = polar(run.system.particles()[0]);
    EXPECT_NEAR(radius, 50, 1.0f);
    EXPECT_NEAR(run.system.particles()[0].x, 300 - 50, 2.0f);
}

TEST(ParticleSystemTest, SameSeedGivesTheSameParticles) {
    ParticleConfig c = ParticleConfig::fromXml(R"(<particleEmitterConfig>
        <maxParticles value="40"/><particleLifeSpan value="1"/><particleLifespanVariance value="0.5"/>
        <speed value="120"/><speedVariance value="60"/><angleVariance value="180"/>
        <sourcePositionVariance x="20" y="10"/><startColorVariance red="0.5" green="0.5" blue="0.5" alpha="0"/>
    </particleEmitterConfig>)");
    Rig a(c, 42), b(c, 42);
    a.system.start(1.0);
    b.system.start(1.0);
    a.seconds(0.8);
    b.seconds(0.8);
    ASSERT_EQ(a.system.numParticles(), b.system.numParticles());
    for (int i = 0; i < a.system.numParticles(); ++i) {
        EXPECT_EQ(a.system.particles()[i].x, b.system.particles()[i].x);
        EXPECT_EQ(a.system.particles()[i].color.r, b.system.particles()[i].color.r);
    }
}

// Every emitter the game ships parses, shows particles when started as the game starts it, and then
// runs out.
TEST(ParticleSystemTest, EveryShippedEmitterParsesAndRunsOut) {
    namespace fs = std::filesystem;
    int found = 0;
    for (const auto& entry : fs::directory_iterator(AssetPath::root())) {
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() != ".xml") continue;
        if (name.rfind("ParticleConfig", 0) != 0 && name.rfind("Adfreee", 0) != 0) continue;
        ++found;
        SCOPED_TRACE(name);
        ParticleConfig c;
        ASSERT_NO_THROW(c = ParticleConfig::fromAsset(name));
        Rig run(c);
        run.system.setEmitterPosition(240, 400);
        run.system.start(0.3);  // the shortest start the game makes (a crumb puff)
        EXPECT_GT(run.seconds(0.3), 0);
        run.seconds(c.particleLifespan + c.particleLifespanVariance + 0.1);
        EXPECT_EQ(run.system.numParticles(), 0);
        EXPECT_EQ(run.completes, 1);
    }
    EXPECT_EQ(found, 5) << "in " << AssetPath::root();
    for (const char* picture : {"ParticleImg0", "ParticleImg1"})
        EXPECT_TRUE(AssetPath::find(picture, {"png"})) << picture;
}

// ---- drawing -------------------------------------------------------------------------------------------

TEST(ParticleSystemTest, AllParticlesDrawInOneBatch) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Window* window = SDL_CreateWindow("particles", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        TextureSource picture(Bitmap(8, 8, 0xFFFFFFFF), false, renderer);
        ParticleConfig c = plainConfig(60, 1.0f);
        c.speed = 40;
        c.angleVariance = 180;
        Random random(3);
        ParticleSystem system(c, picture.fullTexture(), &random);
        system.start();
        for (int i = 0; i < 30; ++i) system.advanceTime(FRAME);
        ASSERT_GT(system.numParticles(), 20);

        RenderSupport support(renderer, Matrix());
        system.renderWithState(support, 1.0f);
        support.flush();
        EXPECT_EQ(support.drawCalls(), 1);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace eng
