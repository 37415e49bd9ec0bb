// What opaque pictures drawn later cover is left out of the frame, whole or in part, and the frame's pixels
// are those of drawing everything; what is not surely opaque over a pixel hides nothing.
#include "engine/render/OcclusionCuller.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "engine/app/Application.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureSource.h"
#include "tests/engine/TestApp.h"

namespace {

struct Frame {
    eng::Bitmap pixels;
    int hidden = 0;
    size_t cut = 0;
};

class OcclusionCullerTest : public testing::Test {
protected:
    void SetUp() override {
        eng::AppOptions o;
        o.headless = true;
        o.width = 360, o.height = 600;  // a stage of 480 x 800 drawn at 0.75: covers end between pixels
        std::string why;
        app = eng_test::tryMakeApp(o, why);
        if (!app) GTEST_SKIP() << "no video: " << why;
    }
    void TearDown() override { eng::OcclusionCuller::setEnabled(true); }

    // `tree` drawn as the stage is, with what is covered left out or drawn whole.
    Frame frame(eng::DisplayObject& tree, bool cull, eng::DisplayObject* last = nullptr) {
        eng::OcclusionCuller::setEnabled(cull);
        eng::Renderer& r = app->renderer();
        r.beginFrame(0x102030);
        if (last) r.setDrawnLast(last, app->view().stageMatrix());
        r.render(tree, app->view().stageMatrix());
        if (last) r.render(*last, app->view().stageMatrix());
        Frame f{r.capture(), 0, 0};
        r.present();
        f.hidden = r.lastFrameHidden();
        f.cut = size_t(r.lastFrameCut());
        return f;
    }
    std::unique_ptr<eng::Application> app;
};

// A disc of `colour` on transparent corners.
eng::Bitmap disc(int size, std::uint32_t colour) {
    eng::Bitmap b(size, size);
    const float c = float(size) / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = float(x) + 0.5f - c, dy = float(y) + 0.5f - c;
            if (dx * dx + dy * dy <= c * c) b.setPixel(x, y, colour);
        }
    return b;
}

void expectRect(const eng::Rect& r, float x, float y, float w, float h) {
    EXPECT_EQ(r.x, x);
    EXPECT_EQ(r.y, y);
    EXPECT_EQ(r.width, w);
    EXPECT_EQ(r.height, h);
}

}  // namespace

TEST_F(OcclusionCullerTest, WhatOpaquePicturesCoverIsLeftOutAndTheFrameIsTheSame) {
    // A wall, many small pictures (opaque, half transparent, rotated, added), then opaque covers of every
    // kind over them (a scaled picture, a disc, a solid rectangle, a picture in a clipped box), and more
    // small pictures over those.
    std::mt19937 rng(5);
    auto wall = eng::Graphics::createTexture(eng::Bitmap(480, 800, 0x806040FF));
    auto board = eng::Graphics::createTexture(eng::Bitmap(150, 110, 0x2080F0FF));
    auto plate = eng::Graphics::createTexture(disc(180, 0xF0F0E0FF));
    std::vector<std::unique_ptr<eng::TextureSource>> small;
    for (std::uint32_t c : {0xFF0000FFu, 0x00FF0080u, 0xFFFF00FFu})
        small.push_back(eng::Graphics::createTexture(eng::Bitmap(23, 17, c)));
    small.push_back(eng::Graphics::createTexture(disc(30, 0x00FFFFFF)));
    eng::Container tree;
    tree.addChild(std::make_unique<eng::Image>(wall->fullTexture()));
    tree.addChild(std::make_unique<eng::Quad>(480, 300, 0x405060))->setAlpha(0.5f);  // a shade, half covered
    auto scatter = [&](int n) {
        for (int i = 0; i < n; ++i) {
            auto* img =
                tree.addChild(std::make_unique<eng::Image>(small[rng() % small.size()]->fullTexture()));
            img->setPosition(float(rng() % 470) - 5.3f, float(rng() % 790) - 5.7f);
            if (rng() % 4 == 0) img->setRotation(float(rng() % 360));
            if (rng() % 5 == 0) img->setScale(0.5f + float(rng() % 20) / 10.f);
            if (rng() % 9 == 0) img->setBlendMode(eng::BlendMode::Add);
        }
    };
    scatter(300);
    auto* b = tree.addChild(std::make_unique<eng::Image>(board->fullTexture()));
    b->setPosition(40.3f, 60.6f), b->setScale(1.37f);
    tree.addChild(std::make_unique<eng::Quad>(480, 130, 0x203040))->setPosition(0, 170.4f);  // over the shade
    tree.addChild(std::make_unique<eng::Image>(plate->fullTexture()))->setPosition(250.5f, 300.25f);
    tree.addChild(std::make_unique<eng::Quad>(130.4f, 90.7f, 0x305020))->setPosition(300.2f, 600.9f);
    auto* box = tree.addChild(std::make_unique<eng::Container>());
    box->setClipRect(eng::Rect{10.5f, 500.25f, 200.f, 120.3f});
    box->addChild(std::make_unique<eng::Image>(wall->fullTexture()))->setPosition(0, 400);
    scatter(40);

    const Frame culled = frame(tree, true), whole = frame(tree, false);
    EXPECT_GT(culled.hidden, 20);
    EXPECT_GT(culled.cut, 0u) << "the shade, partly covered, is drawn only where it shows";
    EXPECT_EQ(whole.hidden, 0);
    ASSERT_EQ(culled.pixels.pixels().size(), whole.pixels.pixels().size());
    EXPECT_TRUE(culled.pixels.pixels() == whole.pixels.pixels());

    // The wall wholly covered by a second one drawn over it is left out; a layer drawn last (the classic
    // layer) hides what lies under it too, and its popup's shade is drawn only around the popup.
    eng::Container covered;
    covered.addChild(std::make_unique<eng::Image>(wall->fullTexture()));
    covered.addChild(std::make_unique<eng::Image>(small[0]->fullTexture()))->setPosition(300, 700);
    covered.addChild(std::make_unique<eng::Image>(wall->fullTexture()))->setPosition(0, 0);
    eng::Container popup;
    popup.addChild(std::make_unique<eng::Quad>(480, 800, 0x000000))->setAlpha(0.2f);
    popup.addChild(std::make_unique<eng::Image>(board->fullTexture()))->setPosition(280, 680);
    auto* big = popup.addChild(std::make_unique<eng::Image>(board->fullTexture()));
    big->setPosition(60.7f, 200.2f), big->setScale(2.5f);
    const Frame a = frame(covered, true, &popup), c = frame(covered, false, &popup);
    EXPECT_EQ(a.hidden, 2);
    EXPECT_EQ(a.cut, 1u);
    EXPECT_TRUE(a.pixels.pixels() == c.pixels.pixels());
}

TEST_F(OcclusionCullerTest, WhatIsNotSurelyOpaqueOverAPixelHidesNothing) {
    auto wall = eng::Graphics::createTexture(eng::Bitmap(480, 800, 0x806040FF));
    auto plate = eng::Graphics::createTexture(disc(480, 0xF0F0E0FF));
    auto red = eng::Graphics::createTexture(eng::Bitmap(20, 20, 0xFF0000FF));
    struct Case {
        const char* what;
        std::function<void(eng::Container&)> cover;
    };
    const Case cases[] = {
        {"almost opaque",
         [&](eng::Container& t) {
             t.addChild(std::make_unique<eng::Image>(wall->fullTexture()))->setAlpha(0.99f);
         }},
        {"added",
         [&](eng::Container& t) {
             t.addChild(std::make_unique<eng::Image>(wall->fullTexture()))->setBlendMode(eng::BlendMode::Add);
         }},
        {"turned",
         [&](eng::Container& t) {
             auto* i = t.addChild(std::make_unique<eng::Image>(wall->fullTexture()));
             i->setScale(2), i->setRotation(5), i->setPosition(-200, -200);
         }},
        {"a disc's transparent corner",
         [&](eng::Container& t) { t.addChild(std::make_unique<eng::Image>(plate->fullTexture())); }},
        {"a sibling under a brightness filter",
         [&](eng::Container& t) {
             auto* lit = t.addChild(std::make_unique<eng::Container>());
             lit->setBrightness(0.5f);
             lit->addChild(std::make_unique<eng::Image>(red->fullTexture()));
             lit->addChild(std::make_unique<eng::Image>(wall->fullTexture()));
         }},
        {"half transparent solid",
         [&](eng::Container& t) {
             t.addChild(std::make_unique<eng::Quad>(480, 800, 0x808080))->setAlpha(0.5f);
         }},
    };
    for (const Case& k : cases) {
        eng::Container tree;
        tree.addChild(std::make_unique<eng::Image>(red->fullTexture()));  // in the corner
        k.cover(tree);
        const Frame culled = frame(tree, true), whole = frame(tree, false);
        EXPECT_EQ(culled.hidden, 0) << k.what;
        EXPECT_TRUE(culled.pixels.pixels() == whole.pixels.pixels()) << k.what;
    }
}

TEST_F(OcclusionCullerTest, APictureKnowsItsOpaquePartToItsEdgesInAnAtlasAndAlone) {
    // A sheet with a frame opaque to its edges and its border repeated two pixels outward (as the atlas
    // packer extrudes it), a frame opaque to its edges without the border, and a frame with a hole.
    eng::Bitmap sheet(64, 48);
    for (int y = 1; y < 29; ++y)
        for (int x = 3; x < 35; ++x) sheet.setPixel(x, y, 0x20A020FF);  // frame (5, 3) 28 x 24, extruded
    for (int y = 33; y < 45; ++y)
        for (int x = 40; x < 60; ++x) sheet.setPixel(x, y, 0xA02020FF);  // frame (40, 33) 20 x 12, bare
    sheet.setPixel(20, 10, 0x20A02080);                                  // a half-transparent texel
    auto src = eng::Graphics::createTexture(sheet);
    const eng::Texture extruded(src.get(), eng::Rect{5, 3, 28, 24}),
        bare(src.get(), eng::Rect{40, 33, 20, 12});
    const eng::Rect e = extruded.opaquePixels(), b = bare.opaquePixels();
    // The hole at (20, 10) splits the first frame: the largest opaque part lies right of it or below it.
    EXPECT_FALSE(e.contains(eng::Point{20.5f, 10.5f}));
    EXPECT_FALSE(e.isEmpty());
    expectRect(b, 41, 34, 18, 10);
    sheet.setPixel(20, 10, 0x20A020FF);
    src->update(sheet);
    const eng::Rect whole = extruded.opaquePixels();
    expectRect(whole, 5, 3, 28, 24);
    // Alone, a picture repeats its edge: opaque to it.
    auto alone = eng::Graphics::createTexture(eng::Bitmap(30, 20, 0x000000FF));
    const eng::Rect a = alone->fullTexture()->opaquePixels();
    expectRect(a, 0, 0, 30, 20);
    // A change uploaded in part is looked at again; a render target's pixels are never known.
    alone->editablePixels().setPixel(29, 19, 0x00000000);
    alone->uploadRegion(29, 19, 1, 1);
    const eng::Rect after = alone->fullTexture()->opaquePixels();
    EXPECT_FALSE(after.contains({29.5f, 19.5f}));
    EXPECT_GE(after.width * after.height, 24.f * 20.f);
}

TEST_F(OcclusionCullerTest, AShadeUnderAPaletteOfSwatchesIsDrawnOnlyAroundThem) {
    // A palette: a half-dark shade over the whole stage and twenty opaque discs over it in a grid at
    // fractional places. The shade is drawn in the pieces around the discs' opaque squares: less fill,
    // the same pixels.
    auto wall = eng::Graphics::createTexture(eng::Bitmap(480, 800, 0x806040FF));
    auto swatch = eng::Graphics::createTexture(disc(88, 0xE03020FF));
    eng::Container palette;
    palette.addChild(std::make_unique<eng::Image>(wall->fullTexture()));
    palette.addChild(std::make_unique<eng::Quad>(480, 800, 0x000000))->setAlpha(0.5f);
    for (int i = 0; i < 20; ++i)
        palette.addChild(std::make_unique<eng::Image>(swatch->fullTexture()))
            ->setPosition(56.3f + float(i % 4) * 100.f, 56.7f + float(i / 4) * 100.f);
    eng::OcclusionCuller::setMeasureFill(true);
    const Frame culled = frame(palette, true);
    const double before = app->renderer().lastFrameFillBefore(), after = app->renderer().lastFrameFillAfter();
    const Frame whole = frame(palette, false);
    eng::OcclusionCuller::setMeasureFill(false);
    EXPECT_EQ(culled.cut, 1u);
    // Each disc's opaque square (about 62 x 62 stage units, drawn at 0.75) is left out of the shade.
    EXPECT_LT(after, before - 20 * 40.0 * 40.0);
    EXPECT_TRUE(culled.pixels.pixels() == whole.pixels.pixels());
}
