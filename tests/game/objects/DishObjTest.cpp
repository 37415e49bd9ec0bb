// The ingredient tray, driven directly as a station drives it, tapped as a child taps it.
#include <gtest/gtest.h>

#include "engine/anim/Juggler.h"
#include "engine/display/MovieClip.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/DishObj.h"
#include "game/screens/InGame.h"
#include "tests/game/objects/KitchenTestUtil.h"

using namespace kitchen_test;

namespace {

constexpr float TRAY_X = 82, TRAY_Y = 185;  // the kitchen's place of the tray: its centre

class DishObjTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.advance(1.0);
        h.inGame().select(0);  // the cards of scene 0 lie under the tray's place: leave them
        h.advance(0.5);
        dish = &h.get<DishObj>("Game/InGame/DishObj");
        ASSERT_TRUE(dish);
        dish->init([this](int index) { calls.push_back({index, h.now()}); });
    }
    size_t tips() { return soundTimes(h, SoundMgr::SOUND_DISH_ON).size(); }

    struct Call {
        int index;
        double t;
    };
    GameHarness h{{.scene = 0}};  // the kitchen opens at the choice at once
    DishObj* dish = nullptr;
    std::vector<Call> calls;
};

}  // namespace

TEST_F(DishObjTest, SlidesInWithTheFrameAndTheChangeSound) {
    size_t before = soundTimes(h, SoundMgr::SOUND_DISH_CHANGE).size();
    dish->show(3);
    auto* mat = &h.get<eng::MovieClip>("Game/InGame/DishObj/dishMat");
    auto* tray = &h.get("Game/InGame/DishObj/dish");
    ASSERT_TRUE(mat && tray);
    EXPECT_EQ(mat->currentFrame(), 3);
    EXPECT_TRUE(tray->visible() && mat->visible());
    EXPECT_FLOAT_EQ(tray->x(), DishObj::SLIDE_FROM);
    EXPECT_EQ(soundTimes(h, SoundMgr::SOUND_DISH_CHANGE).size(), before + 1);
    h.advance(DishObj::SLIDE_TIME + FRAME);
    EXPECT_FLOAT_EQ(tray->x(), 0);
    EXPECT_FLOAT_EQ(mat->x(), 0);
    // The ingredient sits ten units above the tray's centre.
    EXPECT_FLOAT_EQ(mat->pivotY() - mat->textureHeight() / 2, 10);
    h.shootIfAsked("dish_tray");
    dish->showNext();
    EXPECT_EQ(mat->currentFrame(), 4);
}

TEST_F(DishObjTest, ATapWithinTheFirstFourTenthsDoesNothing) {
    dish->show(3);
    h.advance(0.3);
    h.tap(TRAY_X, TRAY_Y);
    h.advance(1.0);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(tips(), 0u);
    EXPECT_TRUE(h.get("Game/InGame/DishObj/dish").visible());
}

TEST_F(DishObjTest, TheCallbackComesFourTenthsAfterTheTapWithTheFrameIndex) {
    dish->show(3);
    h.advance(0.5);
    h.tap(TRAY_X, TRAY_Y);
    auto tip = soundTimes(h, SoundMgr::SOUND_DISH_ON);
    ASSERT_EQ(tip.size(), 1u);
    EXPECT_GT(h.get("Game/InGame/DishObj/dish").rotation(), 0);
    h.advance(0.1);
    h.tap(TRAY_X, TRAY_Y);  // a second tap while the first plays out
    h.advance(0.5);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].index, 3);
    EXPECT_NEAR(calls[0].t - tip[0], DishObj::CALLBACK_DELAY, FRAME + GameHarness::LOG_TIME_ROUNDING);
    EXPECT_EQ(tips(), 1u);
    // 0.6 s after the tap the tray is back home, upright, and hidden.
    auto* tray = &h.get("Game/InGame/DishObj/dish");
    auto* mat = &h.get("Game/InGame/DishObj/dishMat");
    EXPECT_FALSE(tray->visible());
    EXPECT_FALSE(mat->visible());
    EXPECT_FLOAT_EQ(tray->rotation(), 0);
    EXPECT_FLOAT_EQ(mat->x(), 0);
    EXPECT_FLOAT_EQ(mat->alpha(), 1);
}

TEST_F(DishObjTest, EachIngredientOfARunComesBackWithItsOwnIndex) {
    // A station's usual chain: the next frame half a second after each callback.
    dish->init([this](int index) {
        calls.push_back({index, h.now()});
        if (index < 12) eng::Juggler::main().delayedCall(0.5, [this] { dish->showNext(); });
    });
    dish->show(9);
    for (int i = 0; i < 4; ++i) {
        h.advance(0.5);
        h.tap(TRAY_X, TRAY_Y);
        h.advance(1.0);
    }
    ASSERT_EQ(calls.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(calls[i].index, 9 + i);
}
