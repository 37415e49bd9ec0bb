// The big bowl's stages: the salad squashes and springs back from its bottom edge, the sauce mix turns
// and its sauce thins with every roll, and the last stage flashes and then wears no filter.
#include <gtest/gtest.h>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "game/objects/BowlObj.h"
#include "tests/harness/GameHarness.h"

namespace {
constexpr const char* BOWL = "Game/InGame/MenuObjBowl/BowlObj";
std::string at(const char* child) {
    return std::string(BOWL) + "/" + child;
}
}  // namespace

TEST(BowlObjTest, SaladSpringsFromItsBottomAndTheSauceMixFlashesWhenDone) {
    GameHarness::Options o;
    o.scene = 27;
    GameHarness h(o);
    auto& bowl = h.get<BowlObj>(BOWL);
    auto& salad = h.get<eng::MovieClip>(at("mixture"));
    const float bottom = salad.bounds(&bowl).bottom();
    bowl.fill(0);
    EXPECT_FLOAT_EQ(salad.scaleY(), 0.95f);
    EXPECT_NEAR(salad.bounds(&bowl).bottom(), bottom, 0.01);  // squashed towards its bottom edge
    EXPECT_FLOAT_EQ(salad.alpha(), 0);
    h.advance(0.35);
    EXPECT_FLOAT_EQ(salad.scaleY(), 1);
    EXPECT_FLOAT_EQ(salad.alpha(), 1);
    bowl.fill(3);
    EXPECT_EQ(salad.currentFrame(), 3);

    auto& mix = h.get<eng::MovieClip>(at("mixture2"));
    auto& sauce = h.get<eng::Image>(at("source3"));
    bowl.fill(6);
    EXPECT_FLOAT_EQ(mix.scaleX(), 1.05f);
    EXPECT_FLOAT_EQ(mix.scaleY(), 0.95f);
    bowl.fill(9);
    h.advance(2.05);
    ASSERT_FLOAT_EQ(sauce.alpha(), 1);
    for (int i = 0; i < 10; ++i) bowl.roll();
    EXPECT_NEAR(sauce.alpha(), 0.8, 1e-4);
    EXPECT_NEAR(mix.rotation(), 10 * BowlObj::ROLL_RADIANS * 180 / 3.14159265358979323846, 1e-3);

    bowl.fill(10);
    EXPECT_EQ(mix.currentFrame(), 3);
    EXPECT_FLOAT_EQ(mix.rotation(), 0);
    EXPECT_FALSE(sauce.visible());
    EXPECT_FLOAT_EQ(mix.brightness(), 1);
    h.advance(0.35);
    EXPECT_FLOAT_EQ(mix.brightness(), 0);
    h.advance(0.3);
    EXPECT_FLOAT_EQ(mix.brightness(), 0);

    bowl.init();  // the next run starts unturned with every layer hidden
    EXPECT_FALSE(mix.visible());
    EXPECT_FALSE(sauce.visible());
    EXPECT_FLOAT_EQ(mix.rotation(), 0);
}
