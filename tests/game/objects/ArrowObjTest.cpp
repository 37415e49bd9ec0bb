// The cutting board's bobbing hint arrow: a drop each second while playing, none after stop.
#include <gtest/gtest.h>

#include <memory>

#include "game/objects/ArrowObj.h"
#include "tests/game/objects/KitchenTestUtil.h"

using namespace kitchen_test;

TEST(ArrowObjTest, DropsOnceASecondUntilStopped) {
    GameHarness h;
    auto* arrow = h.app().stage().addChild(std::make_unique<ArrowObj>());
    auto* pic = &h.get("ArrowObj/arrow");
    ASSERT_TRUE(pic);
    EXPECT_FALSE(arrow->visible());
    EXPECT_FALSE(arrow->touchable());

    arrow->play();
    EXPECT_TRUE(arrow->visible());
    EXPECT_FLOAT_EQ(pic->y(), ArrowObj::TOP_Y);
    h.advance(ArrowObj::DROP_TIME + FRAME);
    EXPECT_FLOAT_EQ(pic->y(), ArrowObj::BOTTOM_Y);
    h.advance(ArrowObj::PERIOD - ArrowObj::DROP_TIME);  // the next drop has begun from the top
    EXPECT_LT(pic->y(), ArrowObj::BOTTOM_Y);
    EXPECT_TRUE(arrow->isPlaying());

    h.advance(0.1);
    arrow->stop();
    EXPECT_FALSE(arrow->isPlaying());
    h.advance(ArrowObj::DROP_TIME);  // the drop under way finishes ...
    EXPECT_FLOAT_EQ(pic->y(), ArrowObj::BOTTOM_Y);
    h.advance(2 * ArrowObj::PERIOD);  // ... and no other follows
    EXPECT_FLOAT_EQ(pic->y(), ArrowObj::BOTTOM_Y);
}

TEST(ArrowObjTest, TurningTheArrowTurnsTheBob) {
    GameHarness h;
    auto* arrow = h.app().stage().addChild(std::make_unique<ArrowObj>());
    arrow->setPosition(200, 200);
    arrow->setRotation(-90);  // pointing to the right, the picture bobs along the stage's x
    arrow->play();
    auto* pic = &h.get("ArrowObj/arrow");
    const eng::Point top = pic->localToGlobal({pic->pivotX(), pic->pivotY()});
    h.advance(ArrowObj::DROP_TIME + FRAME);
    const eng::Point bottom = pic->localToGlobal({pic->pivotX(), pic->pivotY()});
    EXPECT_NEAR(bottom.y, top.y, 0.01);
    EXPECT_NEAR(std::abs(bottom.x - top.x), ArrowObj::BOTTOM_Y - ArrowObj::TOP_Y, 0.01);
    arrow->stop();
}
