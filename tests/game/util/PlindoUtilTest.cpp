// The shuffle's n random swaps and the capture of the GPU picture, white outside the viewport.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>

#include "engine/app/Random.h"
#include "engine/display/Quad.h"
#include "game/util/PlindoUtil.h"
#include "tests/harness/GameHarness.h"

TEST(PlindoUtilShuffleTest, MakesNSwapsOfTwoIndependentPicks) {
    for (size_t n : {0u, 1u, 2u, 7u, 40u}) {
        SCOPED_TRACE(::testing::Message() << n << " elements");
        std::vector<int> list(n);
        std::iota(list.begin(), list.end(), 0);
        eng::Random::seedShared(11);
        PlindoUtil::shuffle(list);
        // Replay the same draws by hand: n swaps, each of two positions floor(random * n).
        eng::Random replay(11);
        std::vector<int> expected(n);
        std::iota(expected.begin(), expected.end(), 0);
        for (size_t k = 0; k < n; ++k) {
            const size_t i = static_cast<size_t>(replay.next() * n),
                         j = static_cast<size_t>(replay.next() * n);
            std::swap(expected[i], expected[j]);
        }
        EXPECT_EQ(list, expected);
        // Exactly 2n draws were taken from the game's random source.
        EXPECT_DOUBLE_EQ(eng::Random::shared().next(), replay.next());
        std::sort(list.begin(), list.end());
        for (size_t k = 0; k < n; ++k) EXPECT_EQ(list[k], static_cast<int>(k));
    }
}

TEST(PlindoUtilShuffleTest, ShufflesStringsToo) {
    std::vector<std::string> icons = {"a", "b", "c", "d", "e", "f"};
    eng::Random::seedShared(5);
    PlindoUtil::shuffle(icons);
    std::vector<std::string> sorted = icons;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
}

namespace {
// A red square at (100, 200) on top of everything on the stage.
void addMarker(GameHarness& h) {
    auto q = std::make_unique<eng::Quad>(40.f, 40.f, 0xFF0000);
    q->setPosition(100, 200);
    h.app().stage().addChild(std::move(q));
}
}  // namespace

TEST(PlindoUtilCaptureTest, OneStageUnitIsOnePixelAndTheRegionStartsAtItsCorner) {
    GameHarness h;
    addMarker(h);
    h.frames(1);
    eng::Bitmap all = PlindoUtil::captureStage(h.app().stage(), 0, 0, 480, 800);
    ASSERT_EQ(all.width(), 480);
    ASSERT_EQ(all.height(), 800);
    EXPECT_EQ(all.pixel(120, 220), 0xFF0000FFu);
    EXPECT_EQ(all.pixel(0, 0) & 0xFF, 0xFFu);  // opaque
    eng::Bitmap part = PlindoUtil::captureStage(h.app().stage(), 90, 190, 60, 60);
    ASSERT_EQ(part.width(), 60);
    EXPECT_EQ(part.pixel(20, 20), 0xFF0000FFu);
    EXPECT_NE(part.pixel(5, 5), 0xFF0000FFu);
}

// The stage is drawn into a picture of its own, so a window of any size gives the whole stage; only what
// lies beyond the stage's edges stays white.
TEST(PlindoUtilCaptureTest, AnyWindowSizeGivesTheWholeStageAndOnlyWhatLiesBeyondItIsWhite) {
    for (auto [w, hgt] : {std::pair{240, 400}, {320, 480}, {400, 700}, {480, 800}, {720, 1200}}) {
        SCOPED_TRACE(::testing::Message() << w << " x " << hgt);
        GameHarness::Options o;
        o.width = w;
        o.height = hgt;
        GameHarness h(o);
        addMarker(h);
        auto corner = std::make_unique<eng::Quad>(40.f, 40.f, 0x0000FF);
        corner->setPosition(430, 750);
        h.app().stage().addChild(std::move(corner));
        h.frames(1);
        eng::Bitmap b = PlindoUtil::captureStage(h.app().stage(), 0, 0, 480, 800);
        ASSERT_EQ(b.width(), 480);
        ASSERT_EQ(b.height(), 800);
        EXPECT_EQ(b.pixel(120, 220), 0xFF0000FFu);
        EXPECT_EQ(b.pixel(450, 770), 0x0000FFFFu) << "the lower right of the stage is in the picture";
        EXPECT_NE(b.pixel(300, 100), 0xFFFFFFFFu);  // the title is drawn there
        // A region reaching past the stage's right and bottom edges: white beyond them.
        eng::Bitmap edge = PlindoUtil::captureStage(h.app().stage(), 440, 760, 80, 80);
        EXPECT_EQ(edge.pixel(20, 20), 0x0000FFFFu);
        for (auto [x, y] : {std::pair{50, 20}, {20, 50}, {79, 79}}) EXPECT_EQ(edge.pixel(x, y), 0xFFFFFFFFu);
    }
}
