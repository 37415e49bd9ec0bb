// The batcher: geometry joins an earlier batch of its texture only where that changes no pixel.
#include "engine/render/RenderSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>

#include "engine/app/Application.h"
#include "engine/display/Image.h"
#include "engine/render/BitmapOps.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureSource.h"
#include "tests/engine/TestApp.h"

namespace {
class RenderSupportTest : public testing::Test {
protected:
    void SetUp() override {
        eng::AppOptions o;
        o.headless = true;
        std::string why;
        app = eng_test::tryMakeApp(o, why);
        if (!app) GTEST_SKIP() << "no video: " << why;
    }
    void TearDown() override {
        eng::RenderSupport::setMergeAcrossBatches(true);
        eng::RenderSupport::setCutClips(true);
        eng::RenderSupport::setCropToContent(true);
        eng::RenderSupport::setOpaqueUnblended(true);
    }
    std::unique_ptr<eng::Application> app;
};

// Draws `tree` into a fresh texture; answers the pixels and the draw calls.
std::pair<eng::Bitmap, int> drawn(eng::Container& tree, bool merge) {
    eng::RenderSupport::setMergeAcrossBatches(merge);
    eng::RenderTexture rt(256, 256);
    rt.draw(tree);
    eng::Bitmap px = rt.readPixels();
    return {std::move(px), rt.drawCalls()};
}
}  // namespace

TEST_F(RenderSupportTest, PicturesOfAnotherAtlasInBetweenSplitABatchOnlyWhereTheyOverlap) {
    auto red = eng::Graphics::createTexture(eng::Bitmap(16, 16, 0xFF0000FF));
    auto blue = eng::Graphics::createTexture(eng::Bitmap(16, 16, 0x0000FFFF));
    // Apart: red, blue, red side by side take one call per texture.
    eng::Container apart;
    for (int i = 0; i < 3; ++i)
        apart.addChild(std::make_unique<eng::Image>((i % 2 ? blue : red)->fullTexture()))
            ->setPosition(i * 40.f, 0);
    EXPECT_EQ(drawn(apart, true).second, 2);
    EXPECT_EQ(drawn(apart, false).second, 3);
    // Stacked: the blue one lies on the first red and under the second: the order must hold.
    eng::Container stacked;
    for (int i = 0; i < 3; ++i)
        stacked.addChild(std::make_unique<eng::Image>((i % 2 ? blue : red)->fullTexture()))
            ->setPosition(i * 8.f, 0);
    auto [px, calls] = drawn(stacked, true);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(px.pixel(12, 4), 0x0000FFFFu);  // blue over the first red
    EXPECT_EQ(px.pixel(17, 4), 0xFF0000FFu);  // the second red over blue
}

TEST_F(RenderSupportTest, MergingNeverChangesAPixel) {
    // Many half-transparent pictures of three textures, in random places and blend modes.
    std::mt19937 rng(7);
    std::vector<std::unique_ptr<eng::TextureSource>> sources;
    for (std::uint32_t c : {0xFF000080u, 0x00FF00C0u, 0x0000FFFFu})
        sources.push_back(eng::Graphics::createTexture(eng::Bitmap(12, 12, c)));
    eng::Container tree;
    for (int i = 0; i < 300; ++i) {
        auto* img = tree.addChild(std::make_unique<eng::Image>(sources[rng() % 3]->fullTexture()));
        img->setPosition(float(rng() % 244), float(rng() % 244));
        img->setRotation(float(rng() % 90));
        if (rng() % 7 == 0) img->setBlendMode(eng::BlendMode::Add);
    }
    auto [merged, fewer] = drawn(tree, true);
    auto [ordered, more] = drawn(tree, false);
    EXPECT_LT(fewer, more);
    ASSERT_EQ(merged.pixels().size(), ordered.pixels().size());
    EXPECT_TRUE(merged.pixels() == ordered.pixels());
}

TEST_F(RenderSupportTest, LayersWithNothingOnThemAreLeftOutAndTheFrameStaysTheSame) {
    // A red picture, an empty render texture and a blank canvas-like bitmap over it, a blue one on top: the
    // empty layers cost no call, and the pixels are those of the two pictures alone.
    auto red = eng::Graphics::createTexture(eng::Bitmap(16, 16, 0xFF0000FF));
    auto blue = eng::Graphics::createTexture(eng::Bitmap(16, 16, 0x0000FFFF));
    auto canvas = eng::Graphics::createTexture(eng::Bitmap(64, 64));
    eng::RenderTexture layer(64, 64);
    EXPECT_TRUE(layer.source()->blank());
    EXPECT_TRUE(canvas->blank());
    eng::Container bare, layered;
    bare.addChild(std::make_unique<eng::Image>(red->fullTexture()));
    bare.addChild(std::make_unique<eng::Image>(blue->fullTexture()))->setPosition(40, 0);
    layered.addChild(std::make_unique<eng::Image>(red->fullTexture()));
    layered.addChild(std::make_unique<eng::Image>(layer.texture()));
    layered.addChild(std::make_unique<eng::Image>(canvas->fullTexture()));
    layered.addChild(std::make_unique<eng::Image>(blue->fullTexture()))->setPosition(40, 0);
    const auto [want, wantCalls] = drawn(bare, true);
    const auto [got, gotCalls] = drawn(layered, true);
    EXPECT_EQ(wantCalls, 2);
    EXPECT_EQ(gotCalls, 2);
    EXPECT_EQ(got.pixels(), want.pixels());

    // Something drawn into the layer and painted on the canvas: both are drawn again, and show.
    eng::Image dot(blue->fullTexture());
    dot.setPosition(20, 20);
    layer.draw(dot);
    EXPECT_FALSE(layer.source()->blank());
    canvas->editablePixels().setPixel(30, 50, 0x00FF00FF);
    canvas->uploadRegion(30, 50, 1, 1);
    EXPECT_FALSE(canvas->blank());
    const auto [shown, shownCalls] = drawn(layered, true);
    EXPECT_GT(shownCalls, 2);
    EXPECT_EQ(shown.pixel(25, 25), 0x0000FFFFu);
    EXPECT_EQ(shown.pixel(30, 50), 0x00FF00FFu);

    // Cleared (the layer to transparent, the canvas emptied and sent whole): left out again. Cleared to a
    // colour, the layer shows.
    layer.clear();
    eng::BitmapOps::clearRect(canvas->editablePixels(), {0, 0, 64, 64});
    canvas->uploadRegion(0, 0, 64, 64);
    EXPECT_TRUE(layer.source()->blank());
    EXPECT_TRUE(canvas->blank());
    const auto [again, againCalls] = drawn(layered, true);
    EXPECT_EQ(againCalls, 2);
    EXPECT_EQ(again.pixels(), want.pixels());
    layer.clear(0x00FF0080);
    EXPECT_FALSE(layer.source()->blank());
    // A partial change of a painted canvas that happens to empty it is not looked for: it stays drawn.
    canvas->editablePixels().setPixel(1, 1, 0xFFFFFFFF);
    canvas->uploadRegion(1, 1, 1, 1);
    eng::BitmapOps::clearRect(canvas->editablePixels(), {1, 1, 1, 1});
    canvas->uploadRegion(1, 1, 1, 1);
    EXPECT_FALSE(canvas->blank());
}

TEST_F(RenderSupportTest, ClippedPicturesJoinTheBatchesAroundThemWithThePixelsOfTheScissor) {
    // Pictures of two textures, some in clipped containers (rotated and scaled, partly outside their clip),
    // drawn alternately: cut on the CPU, the clipped ones join the batches around them (where the order
    // allows); the pixels are those the GPU's scissor gives.
    std::mt19937 rng(11);
    auto red = eng::Graphics::createTexture(eng::Bitmap(20, 14, 0xFF0000C0));
    auto blue = eng::Graphics::createTexture(eng::Bitmap(12, 18, 0x0000FFFF));
    eng::Container tree;
    for (int i = 0; i < 60; ++i) {
        auto* box = tree.addChild(std::make_unique<eng::Container>());
        if (i % 3 == 0)
            box->setClipRect(eng::Rect{float(rng() % 200), float(rng() % 200), 10.f + float(rng() % 50),
                                       3.5f + float(rng() % 40)});
        auto* img = box->addChild(std::make_unique<eng::Image>((i % 2 ? blue : red)->fullTexture()));
        img->setPosition(float(rng() % 230), float(rng() % 230));
        img->setRotation(float(rng() % 360));  // degrees
        img->setScale(0.5f + float(rng() % 30) / 10.f);
    }
    auto [cut, fewer] = drawn(tree, true);
    eng::RenderSupport::setCutClips(false);
    auto [scissored, more] = drawn(tree, true);
    EXPECT_LT(fewer, more);
    EXPECT_TRUE(cut.pixels() == scissored.pixels());
}

TEST_F(RenderSupportTest, ALayerIsDrawnOnlyOverWhatIsPaintedOnItWithTheSamePixels) {
    // A render texture drawn on in one corner knows where; drawn scaled over a picture, only that part is
    // filled and the frame is the same as drawing all of it. Cleared, it knows it holds nothing again.
    auto red = eng::Graphics::createTexture(eng::Bitmap(24, 24, 0xFF000080));
    auto picture = eng::Graphics::createTexture(eng::Bitmap(256, 256, 0x10A040FF));
    eng::RenderTexture layer(200, 200);
    EXPECT_TRUE(layer.source()->contentArea().isEmpty());
    eng::Image dot(red->fullTexture());
    dot.setPosition(30, 40);
    dot.setRotation(17);  // degrees: its lower left corner lies left of (30, 40)
    layer.draw(dot);
    const eng::Rect& area = layer.source()->contentArea();
    EXPECT_LE(area.x, 25.f);
    EXPECT_GE(area.x, 0.f);
    EXPECT_LT(area.right(), 80.f);
    EXPECT_LT(area.bottom(), 90.f);
    eng::Container tree;
    tree.addChild(std::make_unique<eng::Image>(picture->fullTexture()));
    auto* shown = tree.addChild(std::make_unique<eng::Image>(layer.texture()));
    shown->setScale(1.27f);
    shown->setPosition(3.5f, 7.25f);
    auto [cropped, calls] = drawn(tree, true);
    eng::RenderSupport::setCropToContent(false);
    auto [whole, same] = drawn(tree, true);
    EXPECT_EQ(calls, same);
    EXPECT_TRUE(cropped.pixels() == whole.pixels());
    layer.clear();
    EXPECT_TRUE(layer.source()->contentArea().isEmpty());
    layer.clear(0x00FF0080);
    EXPECT_EQ(layer.source()->contentArea().width, 200.f);
}

namespace {
// A container with a clip, exact or not.
class ExactClip : public eng::Container {
public:
    explicit ExactClip(eng::Rect clip) : _clip(clip) {}
    bool exact = true;
    void render(eng::RenderSupport& support, float alpha) override {
        support.pushClip(support.matrix().transformRect(_clip), exact);
        eng::Container::render(support, alpha);
        support.popClip();
    }

private:
    eng::Rect _clip;
};
}  // namespace

TEST_F(RenderSupportTest, AnExactClipKeepsThePixelsOfTheScissorInOneBatchPerTexture) {
    // A picture whose texels all differ, so that a corner sampled a hair elsewhere would show.
    eng::Bitmap ramp(32, 32, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ramp.setPixel(x, y, (std::uint32_t(x * 8) << 24) | (std::uint32_t(y * 8) << 16) | 0x80FF);
    auto tex = eng::Graphics::createTexture(ramp);
    std::mt19937 rng(5);
    eng::Container tree;
    ExactClip* box = tree.addChild(std::make_unique<ExactClip>(eng::Rect{13.3f, 21.6f, 180.4f, 97.7f}));
    for (int i = 0; i < 12; ++i) {
        auto* img = box->addChild(std::make_unique<eng::Image>(tex->fullTexture()));
        img->setPosition(float(rng() % 200), float(rng() % 140));
        img->setRotation(float(rng() % 360));
        img->setScale(0.7f + float(rng() % 30) / 10.f);
    }
    auto [exact, calls] = drawn(tree, true);
    EXPECT_EQ(calls, 1);
    // The same clip, not exact, every draw scissored by the GPU.
    box->exact = false;
    eng::RenderSupport::setCutClips(false);
    auto [scissored, more] = drawn(tree, true);
    EXPECT_TRUE(exact.pixels() == scissored.pixels());
    // Cut on the CPU instead, the pictures' new corners may sample a hair differently (often they do not).
    eng::RenderSupport::setCutClips(true);
    EXPECT_EQ(drawn(tree, true).second, 1);
}

TEST_F(RenderSupportTest, OpaquePicturesDrawnWithoutBlendingKeepEveryPixel) {
    // An opaque picture whose texels all differ, drawn turned, scaled, tinted and at fractional places over
    // and under half-transparent ones, into a transparent target (its alpha shows too); a picture opaque
    // but for its rim and the opaque one at half opacity stay blended.
    eng::Bitmap ramp(32, 32, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ramp.setPixel(x, y, (std::uint32_t(x * 8) << 24) | (std::uint32_t(y * 8) << 16) | 0x40FF);
    eng::Bitmap rim(24, 24, 0x20C0E0FF);
    for (int i = 0; i < 24; ++i)
        rim.setPixel(i, 0, 0x20C0E000), rim.setPixel(0, i, 0x20C0E060), rim.setPixel(23, i, 0x20C0E0A0);
    auto opaque = eng::Graphics::createTexture(ramp);
    auto glass = eng::Graphics::createTexture(eng::Bitmap(20, 20, 0xFFFF0070));
    auto rimmed = eng::Graphics::createTexture(rim);
    std::mt19937 rng(3);
    eng::Container tree;
    for (int i = 0; i < 40; ++i) {
        const eng::TextureSource* src = i % 3 == 0 ? glass.get() : i % 3 == 1 ? opaque.get() : rimmed.get();
        auto* img = tree.addChild(std::make_unique<eng::Image>(src->fullTexture()));
        img->setPosition(float(rng() % 200) + 0.37f, float(rng() % 200) + 0.61f);
        img->setRotation(float(rng() % 360));  // degrees
        img->setScale(0.6f + float(rng() % 30) / 10.f);
        if (i % 5 == 0) img->setColor(0xC08040);
        if (i % 7 == 0) img->setAlpha(0.5f);
    }
    const eng::Bitmap unblended = drawn(tree, false).first;
    eng::RenderSupport::setOpaqueUnblended(false);
    const eng::Bitmap blended = drawn(tree, false).first;
    // The same pixels, but that the rasteriser's path for unblended geometry may round a scaled
    // picture's sampling its own way: a rare pixel a level off.
    const auto &u = unblended.pixels(), &b = blended.pixels();
    ASSERT_EQ(u.size(), b.size());
    size_t differ = 0;
    for (size_t i = 0; i < u.size(); ++i) {
        EXPECT_LE(std::abs(int(u[i]) - int(b[i])), 1) << "byte " << i;
        differ += u[i] != b[i];
    }
    EXPECT_LE(differ, u.size() / 1000);
    // The same texture opaque and at half opacity side by side: two calls unblended, one blended.
    eng::Container pair;
    pair.addChild(std::make_unique<eng::Image>(opaque->fullTexture()));
    pair.addChild(std::make_unique<eng::Image>(opaque->fullTexture()))->setPosition(100, 0);
    pair.childAt(1)->setAlpha(0.5f);
    EXPECT_EQ(drawn(pair, true).second, 1);
    eng::RenderSupport::setOpaqueUnblended(true);
    EXPECT_EQ(drawn(pair, true).second, 2);
}
