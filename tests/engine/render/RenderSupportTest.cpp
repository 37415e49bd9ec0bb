// The batcher: geometry joins an earlier batch of its texture only where that changes no pixel.
#include "engine/render/RenderSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "engine/app/Application.h"
#include "engine/display/Image.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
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
    void TearDown() override { eng::RenderSupport::setMergeAcrossBatches(true); }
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
