// The egg bowl's stages, its turning mixture and its hit area, which counts hidden pictures too.
#include <gtest/gtest.h>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "game/objects/MixBowlObj.h"
#include "tests/harness/GameHarness.h"

namespace {
constexpr const char* BOWL = "Game/InGame/MenuObjMixMeat/MixBowlObj";
}

TEST(MixBowlObjTest, StagesTurningAndHitArea) {
    GameHarness::Options o;
    o.scene = 3;
    GameHarness h(o);
    auto& bowl = h.get<MixBowlObj>(BOWL);
    auto& mixture = h.get<eng::MovieClip>(std::string(BOWL) + "/mixture");
    EXPECT_TRUE(bowl.visible());
    EXPECT_FALSE(mixture.visible());
    for (int k = 1; k <= 3; ++k)
        EXPECT_FALSE(h.get<eng::Image>(std::string(BOWL) + "/egg" + std::to_string(k)).visible());

    // The hit area is the union of every picture's rectangle, shown or not: the back and the front rim.
    const eng::Rect area = bowl.hitArea();
    EXPECT_FLOAT_EQ(area.x, -1);  // the front rim starts one unit left of the back
    EXPECT_FLOAT_EQ(area.y, 0);
    EXPECT_GE(area.bottom(), 122 + h.get<eng::Image>(std::string(BOWL) + "/bowlF").height() - 0.5f);

    // A hidden mixture still turns; its appearance turns it back.
    bowl.roll();
    bowl.roll();
    EXPECT_NEAR(mixture.rotation(), 2 * MixBowlObj::ROLL_RADIANS * 180 / 3.14159265358979323846, 1e-3);
    bowl.fill(5);
    EXPECT_TRUE(mixture.visible());
    EXPECT_FLOAT_EQ(mixture.rotation(), 0);
    EXPECT_EQ(mixture.currentFrame(), 0);
    EXPECT_NEAR(mixture.alpha(), 0.3, 1e-4);
    h.advance(0.25);
    EXPECT_FLOAT_EQ(mixture.alpha(), 1);
    bowl.fill(0);
    bowl.fill(6);  // the eggs go when the mixture thickens
    EXPECT_FALSE(h.get<eng::Image>(std::string(BOWL) + "/egg1").visible());
    EXPECT_EQ(mixture.currentFrame(), 1);
    bowl.fill(7);
    EXPECT_EQ(mixture.currentFrame(), 2);
    bowl.init();
    EXPECT_FALSE(mixture.visible());
}
