// Render textures on the offscreen GL renderer: drawing, erase blending, clearing, read-back; and the
// batcher's draw-call count.
#include "engine/render/RenderTexture.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "engine/app/Application.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/input/InputEvent.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSupport.h"
#include "engine/render/Renderer.h"
#include "tests/engine/TestApp.h"

namespace {
class RenderTextureTest : public testing::Test {
protected:
    void SetUp() override {
        eng::AppOptions o;
        o.headless = true;
        std::string why;
        app = eng_test::tryMakeApp(o, why);
        if (!app) GTEST_SKIP() << "no video: " << why;
    }
    bool hasGl() const { return app && !app->graphics().isSoftware() && app->graphics().supportsErase(); }
    std::unique_ptr<eng::Application> app;
};

std::uint8_t alphaOf(std::uint32_t rgba) {
    return rgba & 0xFF;
}
}  // namespace

// Erasing on every renderer the game can get: the GL one (custom blend) and SDL's software renderer
// (the fallback without OpenGL: a mask applied on the CPU).
TEST(RenderTextureEraseTest, EraseRemovesAlphaAndKeepsColourOnEveryRenderer) {
    for (bool software : {false, true}) {
        SCOPED_TRACE(software ? "software renderer" : "GL renderer");
        eng::AppOptions o;
        o.headless = true;
        o.forceSoftware = software;
        std::unique_ptr<eng::Application> app;
        std::string why;
        app = eng_test::tryMakeApp(o, why);
        if (!app) GTEST_SKIP() << "no video: " << why;
        if (!software && app->graphics().isSoftware()) continue;  // no GL here: only the fallback exists
        eng::RenderTexture rt(64, 64);
        rt.clear(0x000000FF);
        eng::Quad red(64, 64, 0xFF0000);
        rt.draw(red);
        eng::Quad brush(20, 20);
        brush.setPosition(10, 10);
        brush.setVisible(false);  // brushes are never displayed; they are still drawn into the texture
        rt.erase(brush);
        eng::Quad half(10, 10);
        half.setPosition(40, 40);
        half.setAlpha(0.5f);
        rt.erase(half);
        half.setBlendMode(eng::BlendMode::Erase);
        rt.draw(half);  // drawing an erase-blended object erases too: twice half, a quarter left
        eng::Quad blue(4, 4, 0x0000FF);
        blue.setPosition(12, 12);
        rt.draw(blue);  // drawn after the erase: on top of the hole
        eng::Bitmap px = rt.readPixels();
        EXPECT_EQ(px.pixel(5, 5), 0xFF0000FFu);         // untouched
        EXPECT_EQ(alphaOf(px.pixel(20, 20)), 0);        // erased
        EXPECT_EQ(px.pixel(20, 20) >> 8, 0xFF0000u);    // colour kept
        EXPECT_NEAR(alphaOf(px.pixel(45, 45)), 64, 3);  // half erased twice
        EXPECT_EQ(px.pixel(13, 13), 0x0000FFFFu);       // the later draw is not erased
    }
}

TEST_F(RenderTextureTest, ManyStampsInAFrameAreOnePassAndOneDrawCall) {
    if (!app) GTEST_SKIP();
    auto dot = eng::Graphics::createTexture(eng::Bitmap(8, 8, 0x00FF00FF));
    eng::Image pen(dot->fullTexture());
    eng::RenderTexture canvas(1080, 1920), other(16, 16);
    for (int i = 0; i < 1000; ++i) {
        pen.setPosition(float(i % 100) * 10, float(i / 100) * 10);
        canvas.draw(pen);
    }
    app->step();  // the frame ends the pass
    EXPECT_EQ(canvas.targetSwitches(), 1);
    EXPECT_EQ(canvas.drawCalls(), 1);
    eng::Bitmap px = canvas.readPixels();
    EXPECT_EQ(px.pixel(994, 94), 0x00FF00FFu);  // the last stamp
    EXPECT_EQ(px.pixel(995, 150), 0u);
    // Stamps into another texture end the pass; an explicit bundle is one pass too.
    canvas.draw(pen);
    other.draw(pen);
    canvas.drawBundled([&] {
        for (int i = 0; i < 10; ++i) canvas.draw(pen);
        canvas.erase(pen);
    });
    EXPECT_EQ(canvas.targetSwitches(), 3);
}

TEST(RenderTextureDeviceTest, ContentsSurviveALostDevice) {
    for (bool software : {false, true}) {
        SCOPED_TRACE(software ? "software renderer" : "GL renderer");
        eng::AppOptions o;
        o.headless = true;
        o.forceSoftware = software;
        std::unique_ptr<eng::Application> app;
        std::string why;
        app = eng_test::tryMakeApp(o, why);
        if (!app) GTEST_SKIP() << "no video: " << why;
        for (Uint32 reset : {Uint32(SDL_RENDER_TARGETS_RESET), Uint32(SDL_RENDER_DEVICE_RESET)}) {
            eng::RenderTexture rt(32, 32);
            eng::Quad q(8, 8, 0x00FF00);
            q.setPosition(4, 4);
            rt.draw(q);
            // Leaving the foreground keeps a copy; what is drawn later is kept within a second.
            app->inject(eng::InputEvent::of(eng::InputEvent::Kind::AppBackground));
            app->step();
            app->inject(eng::InputEvent::of(eng::InputEvent::Kind::AppForeground));
            q.setPosition(20, 20);
            rt.draw(q);
            app->runFor(1.1);
            SDL_Event e{};
            e.type = reset;
            SDL_PushEvent(&e);
            app->step();
            eng::Bitmap px = rt.readPixels();
            EXPECT_EQ(px.pixel(6, 6), 0x00FF00FFu) << reset;
            EXPECT_EQ(px.pixel(22, 22), 0x00FF00FFu) << reset;
            EXPECT_EQ(px.pixel(14, 14), 0u) << reset;
        }
    }
}

TEST_F(RenderTextureTest, DrawUsesTheObjectsTransformAndClearEmpties) {
    if (!hasGl()) GTEST_SKIP() << "needs the GL renderer";
    eng::RenderTexture rt(32, 32);
    eng::Quad q(8, 8, 0x00FF00);
    q.setPosition(16, 16);
    rt.draw(q);
    eng::Bitmap px = rt.readPixels();
    EXPECT_EQ(px.pixel(20, 20), 0x00FF00FFu);
    EXPECT_EQ(px.pixel(8, 8), 0u);
    rt.draw(q, eng::Matrix());  // an explicit matrix replaces the object's own
    EXPECT_EQ(rt.readPixels().pixel(4, 4), 0x00FF00FFu);
    rt.clear();
    EXPECT_EQ(rt.readPixels().pixel(20, 20), 0u);
}

// A read-back in parts (a few rows a frame) gives the picture a read-back at once gives; a transient
// target is left to its owner by the regular copying for a lost device.
TEST_F(RenderTextureTest, RowsReadInPartsMakeTheWholePicture) {
    if (!app) GTEST_SKIP();
    eng::RenderTexture rt(40, 30);
    rt.clear(0x102030FF);
    for (int i = 0; i < 4; ++i) {
        eng::Quad q(7, 5, 0x00FF00u * std::uint32_t(i + 1));
        q.setPosition(float(i * 9), float(i * 7));
        rt.draw(q);
    }
    const eng::Bitmap whole = rt.readPixels();
    eng::Bitmap parts(40, 30);
    for (int y = 0; y < 30; y += 11) EXPECT_TRUE(rt.readRows(y, std::min(11, 30 - y), parts));
    EXPECT_TRUE(parts.pixels() == whole.pixels());
    EXPECT_FALSE(rt.readRows(25, 11, parts)) << "rows beyond the texture";
    eng::Bitmap other(10, 10);
    EXPECT_FALSE(rt.readRows(0, 10, other)) << "a bitmap of another size";

    app->graphics().preserveTargets();  // whatever else was changed is copied now
    rt.setTransient(true);
    eng::Quad dot(3, 3, 0xFFFFFF);
    rt.draw(dot);
    EXPECT_EQ(app->graphics().preserveTargets(), 0) << "a transient target was copied";
    rt.setTransient(false);
    EXPECT_EQ(app->graphics().preserveTargets(), 1);
}

TEST_F(RenderTextureTest, ImagesOfOneAtlasBatchIntoOneDrawCall) {
    if (!app) GTEST_SKIP();
    auto source = eng::Graphics::createTexture(eng::Bitmap(64, 64, 0xFFFFFFFF));
    eng::Texture a(source.get(), {0, 0, 32, 32}), b(source.get(), {32, 32, 32, 32});
    eng::Stage& stage = app->stage();
    for (int i = 0; i < 50; ++i) {
        auto* img = stage.addChild(std::make_unique<eng::Image>(i % 2 ? &a : &b));
        img->setPosition(float(i * 5), float(i * 7));
        img->setRotation(float(i));
        img->setAlpha(0.5f + 0.01f * float(i));
    }
    app->requestDraw();  // headless frames are drawn only when asked
    app->step();
    EXPECT_EQ(app->renderer().lastFrameDrawCalls(), 1);
    stage.childAt(10)->setBlendMode(eng::BlendMode::Add);  // one different blend: three batches
    app->requestDraw();
    app->step();
    EXPECT_EQ(app->renderer().lastFrameDrawCalls(), 3);
}

TEST_F(RenderTextureTest, CaptureShowsBothLayersStretched) {
    if (!app) GTEST_SKIP();
    app->stage().addChild(std::make_unique<eng::Quad>(240, 800, 0xFF0000));  // left half in stage units
    auto* box = app->classicStage().addChild(std::make_unique<eng::Quad>(10, 10, 0x0000FF));
    box->setPosition(400, 10);  // device pixels
    app->setCaptureFrames(true);
    app->step();
    const eng::Bitmap& frame = app->lastFrame();
    ASSERT_EQ(frame.width(), 480);
    EXPECT_EQ(frame.pixel(100, 400), 0xFF0000FFu);
    EXPECT_EQ(frame.pixel(300, 400), 0x000000FFu);
    EXPECT_EQ(frame.pixel(405, 15), 0x0000FFFFu);
}
