// A lost graphics device: every texture is uploaded again from the pixels it keeps, render targets come
// back usable (what they keep is RenderTextureTest's), and a source that is gone is no longer reached.
#include "engine/render/Graphics.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/app/Application.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureSource.h"
#include "tests/engine/TestApp.h"
#include "tests/harness/Sanitizer.h"

namespace {
class GraphicsTest : public eng_test::SmallAppTest {
protected:
    // What the GPU holds is lost: here it is overwritten, as a device reset leaves textures undefined.
    static void spoil(const eng::TextureSource& source) {
        eng::Bitmap red(source.width(), source.height(), 0xFF0000FF);
        ASSERT_EQ(SDL_UpdateTexture(source.sdlTexture(), nullptr, red.data(), red.pitch()), 0);
    }
    static void pushReset(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
};
}  // namespace

TEST_F(GraphicsTest, ADeviceResetUploadsEveryPictureAgainFromItsPixels) {
    for (Uint32 reset : {SDL_RENDER_DEVICE_RESET, SDL_RENDER_TARGETS_RESET}) {
        auto green = eng::Graphics::createTexture(eng::Bitmap(48, 80, 0x00FF00FF));
        auto* image = app->stage().addChild(std::make_unique<eng::Image>(green->fullTexture()));
        image->setScale(10);  // the 48 x 80 picture covers the 480 x 800 stage
        app->step();
        ASSERT_EQ(app->lastFrame().pixel(24, 40), 0x00FF00FFu);
        spoil(*green);
        app->step();
        ASSERT_EQ(app->lastFrame().pixel(24, 40), 0xFF0000FFu) << "the spoiled texture is drawn";

        pushReset(reset);
        app->step();
        EXPECT_EQ(app->lastFrame().pixel(24, 40), 0x00FF00FFu) << "event " << reset;
        app->stage().removeChild(image);
    }
}

TEST_F(GraphicsTest, AfterAResetARenderTargetTakesDrawingAgainAndFreedSourcesAreNotReached) {
    eng::RenderTexture canvas(16, 16);
    eng::Quad blue(16, 16, 0x0000FF);
    canvas.draw(blue);
    ASSERT_EQ(canvas.readPixels().pixel(8, 8), 0x0000FFFFu);
    const size_t live = app->graphics().liveSources();
    {
        auto gone = eng::Graphics::createTexture(eng::Bitmap(4, 4, 0xFFFFFFFF));
        EXPECT_EQ(app->graphics().liveSources(), live + 1);
    }
    EXPECT_EQ(app->graphics().liveSources(), live) << "a freed source is not uploaded again";

    pushReset(SDL_RENDER_TARGETS_RESET);
    app->step();
    ASSERT_NE(canvas.source()->sdlTexture(), nullptr);
    eng::Quad yellow(16, 16, 0xFFFF00);
    canvas.draw(yellow);
    EXPECT_EQ(canvas.readPixels().pixel(8, 8), 0xFFFF00FFu);
}

TEST_F(GraphicsTest, APictureThatCanBeDecodedAgainKeepsNoCopyAndComesBackFromItsData) {
    int decoded = 0;
    bool failNext = false;
    auto green = std::make_unique<eng::TextureSource>(eng::Bitmap(48, 80, 0x00FF00FF), true,
                                                      eng::Graphics::currentRenderer(),
                                                      [&]() -> std::optional<eng::Bitmap> {
                                                          ++decoded;
                                                          if (failNext) return std::nullopt;
                                                          return eng::Bitmap(48, 80, 0x00FF00FF);
                                                      });
    EXPECT_FALSE(green->keepsPixels()) << "the GPU holds the picture; no CPU copy stays";
    EXPECT_EQ(decoded, 0);
    auto* image = app->stage().addChild(std::make_unique<eng::Image>(green->fullTexture()));
    image->setScale(10);
    spoil(*green);
    pushReset(SDL_RENDER_DEVICE_RESET);
    app->step();
    EXPECT_EQ(decoded, 1) << "the reset decodes the picture again";
    EXPECT_EQ(app->lastFrame().pixel(24, 40), 0x00FF00FFu);
    EXPECT_FALSE(green->keepsPixels()) << "and lets the decoded copy go once uploaded";

    // Packed data that can no longer be read: the game goes on (the picture is undefined), nothing breaks.
    failNext = true;
    pushReset(SDL_RENDER_DEVICE_RESET);
    app->step();
    EXPECT_EQ(decoded, 2);
    EXPECT_NE(green->sdlTexture(), nullptr);
    app->stage().removeChild(image);
}

TEST_F(GraphicsTest, APictureAtTwiceTheResolutionMeasuresHalfItsPixelsAndFillsTheSameArea) {
    // 96 x 160 pixels at scale 2: a 48 x 80 unit picture, drawn over the same part of the stage as the
    // 48 x 80 picture at scale 1.
    auto sharp = eng::Graphics::createTexture(eng::Bitmap(96, 160, 0x0000FFFF));
    sharp->setScale(2);
    EXPECT_FLOAT_EQ(sharp->fullTexture()->width(), 48);
    EXPECT_FLOAT_EQ(sharp->fullTexture()->height(), 80);
    auto* image = app->stage().addChild(std::make_unique<eng::Image>(sharp->fullTexture()));
    EXPECT_FLOAT_EQ(image->width(), 48);
    image->setScale(10);
    app->step();
    EXPECT_EQ(app->lastFrame().pixel(2, 2), 0x0000FFFFu);
    EXPECT_EQ(app->lastFrame().pixel(46, 78), 0x0000FFFFu);
    app->stage().removeChild(image);
}

// glibc's own counts of its mapped blocks: none under a sanitizer, whose allocator is its own.
#if defined(__GLIBC__) && !CRUMBELO_ASAN
TEST_F(GraphicsTest, PicturesLetGoAfterSeveralPassesLeaveTheDriverOnceAFrameIsShown) {
    // Mesa's software rasteriser holds a texture for every pass that sampled it until that pass's slot
    // is taken again; a frame of several render-texture passes spreads four 4 MB pictures over as many
    // slots. Let go, they are out of the process's memory after the next shown frame (the textures'
    // blocks are mapped on their own: the mapped total tells).
    if (!app->graphics().renderer() || app->graphics().isSoftware()) GTEST_SKIP() << "no OpenGL renderer";
    auto mapped = [] { return mallinfo2().hblkhd; };
    eng::RenderTexture target(64, 64);
    const size_t before = mapped();
    std::vector<std::unique_ptr<eng::TextureSource>> pictures;
    for (std::uint32_t rgba : {0xFF0000FFu, 0x00FF00FFu, 0x0000FFFFu, 0xFFFF00FFu})
        pictures.push_back(eng::Graphics::createTexture(eng::Bitmap(1024, 1024, rgba)));
    for (int frame = 0; frame < 3; ++frame) {
        for (auto& p : pictures) {
            eng::Image image(p->fullTexture());
            target.draw(image);
            eng::RenderTexture::finishPending();  // a pass of its own for each
            eng::Quad other(8, 8);
            eng::RenderTexture(8, 8).draw(other);
        }
        app->step();
    }
    const size_t held = mapped();
    ASSERT_GE(held, before + 16u * 1024 * 1024) << "the four pictures' textures";
    pictures.clear();
    app->step();
    app->step();
    EXPECT_LT(mapped(), before + 4u * 1024 * 1024)
        << "the driver still holds " << (mapped() - before) / 1024 << " KB of pictures let go";
}
#endif
