// The fry dish and the tongs: a piece is taken only on the dish and dropped only over the pot.
#include <gtest/gtest.h>

#include "game/manager/SoundMgr.h"
#include "game/objects/FryDishObj.h"
#include "game/objects/PotObj.h"
#include "game/objects/TongsObj.h"
#include "tests/game/objects/RangeTestUtil.h"

using namespace kitchen_test;
using namespace range_test;

TEST(FryDishObjTest, TheTongsMustTouchTheDishFirstAndATapChangesNothing) {
    GameHarness h{atScene(5)};
    h.advance(0.4);
    PotObj& pot = h.get<PotObj>(POT);
    ASSERT_TRUE(
        playUntil(h, [&] { return h.get<FryDishObj>(std::string(POT) + "/FryDishObj").actType() == 1; }));
    auto& dish = h.get<FryDishObj>(std::string(POT) + "/FryDishObj");
    auto& tongs = h.get<TongsObj>("Game/InGame/tongsLayer/TongsObj");
    EXPECT_FLOAT_EQ(tongs.x(), FryDishObj::TONGS_X);
    const eng::Point grab = {tongs.x() + 60, tongs.y() - 60};

    h.tap(grab.x, grab.y);
    EXPECT_FLOAT_EQ(tongs.x(), FryDishObj::TONGS_X);
    EXPECT_EQ(dish.actType(), 1);

    // Straight down to the pot with empty tongs: they move, nothing is dropped.
    const eng::Rect zone = FryDishObj::dropZone();
    const eng::Point over = {zone.x + zone.width / 2 + 60, zone.y + zone.height / 2 - 60};
    h.drag(grab, over, 0.3);
    EXPECT_EQ(tongs.type(), 0);
    EXPECT_EQ(dish.actType(), 1);
    EXPECT_TRUE(soundTimes(h, SoundMgr::SOUND_WATER_IN).empty());
    EXPECT_TRUE(h.get<eng::DisplayObject>(std::string(POT) + "/FryDishObj/meat").visible());

    // Onto the dish: the cutlet moves to the tongs; then over the pot it goes in.
    const eng::Rect pick = dish.pickZone();
    const eng::Point onDish = {pick.x + pick.width / 2 + 60, pick.y + pick.height / 2 - 60};
    h.drag({tongs.x() + 60, tongs.y() - 60}, onDish, 0.3);
    EXPECT_EQ(tongs.type(), 4);
    EXPECT_FALSE(h.get<eng::DisplayObject>(std::string(POT) + "/FryDishObj/meat").visible());
    EXPECT_EQ(soundTimes(h, SoundMgr::SOUND_ppok_HIGH).size(), 1u);
    h.drag({tongs.x() + 60, tongs.y() - 60}, over, 0.3);
    EXPECT_EQ(tongs.type(), 0);
    EXPECT_EQ(soundTimes(h, SoundMgr::SOUND_WATER_IN).size(), 1u);
    EXPECT_EQ(dish.actType(), 0);
    EXPECT_TRUE(h.advanceUntil([&] { return pot.nowType() == "fry"; }, 1.0));
    EXPECT_FALSE(tongs.visible());
    h.advance(3.5);  // fried, just before the clear
    h.shootIfAsked("cutlet_frying");
}
