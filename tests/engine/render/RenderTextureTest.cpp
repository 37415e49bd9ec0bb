// Render textures on the offscreen GL renderer: drawing, erase blending, clearing, read-back; and the
// batcher's draw-call count.
#include "engine/render/RenderTexture.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Application.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSupport.h"
#include "engine/render/Renderer.h"

namespace {
class RenderTextureTest : public testing::Test {
protected:
    void SetUp() override {
        eng::AppOptions o;
        o.headless = true;
        try {
            app = std::make_unique<eng::Application>(o);
        } catch (const std::exception& e) {
            GTEST_SKIP() << "no video: " << e.what();
        }
    }
    bool hasGl() const { return app && !app->graphics().isSoftware() && app->graphics().supportsErase(); }
    std::unique_ptr<eng::Application> app;
};

std::uint8_t alphaOf(std::uint32_t rgba) {
    return rgba & 0xFF;
}
}  // namespace

TEST_F(RenderTextureTest, EraseRemovesAlphaAndKeepsColour) {
    if (!hasGl()) GTEST_SKIP() << "needs the GL renderer";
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
    eng::Bitmap px = rt.readPixels();
    EXPECT_EQ(px.pixel(5, 5), 0xFF0000FFu);          // untouched
    EXPECT_EQ(alphaOf(px.pixel(20, 20)), 0);         // erased
    EXPECT_EQ(px.pixel(20, 20) >> 8, 0xFF0000u);     // colour kept
    EXPECT_NEAR(alphaOf(px.pixel(45, 45)), 128, 2);  // half erased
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
