// The recipe cards of scene 0, driven by taps the way a child picks a recipe.
#include <gtest/gtest.h>

#include "engine/display/Image.h"
#include "engine/render/TextureAtlas.h"
#include "game/app/Assets.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/ChoiceObj.h"
#include "game/screens/InGame.h"
#include "tests/game/objects/KitchenTestUtil.h"

using namespace kitchen_test;

namespace {

// Card centres on the stage once the cards have slid in.
constexpr float CARD_X = 240;
constexpr float CARD_Y[3] = {123, 306, 490};

class ChoiceObjTest : public ::testing::Test {
protected:
    void SetUp() override {
        t0 = sceneTime(h, 0);
        ASSERT_GE(t0, 0);
    }
    size_t clicks() { return soundTimes(h, SoundMgr::SOUND_CLICK).size(); }

    GameHarness h{{.scene = 0}};  // the kitchen opens at the choice at once
    double t0 = 0;
};

}  // namespace

TEST_F(ChoiceObjTest, CardsSlideInFromAlternateSidesAndSettleInTheMiddle) {
    auto* m0 = &h.get("Game/InGame/ChoiceObj/menu0");
    auto* m1 = &h.get("Game/InGame/ChoiceObj/menu1");
    ASSERT_TRUE(m0 && m1);
    advanceTo(h, t0, 0.05);
    EXPECT_LT(m0->x(), 0);    // from the left
    EXPECT_GT(m1->x(), 480);  // from the right, and later
    advanceTo(h, t0, 0.8);
    for (int k = 0; k < 3; ++k) {
        auto* card = &h.get("Game/InGame/ChoiceObj/menu" + std::to_string(k));
        EXPECT_FLOAT_EQ(card->x(), CARD_X);
        EXPECT_FLOAT_EQ(card->y(), CARD_Y[k]);
        EXPECT_FLOAT_EQ(card->scaleX(), 0.9f);
    }
}

TEST_F(ChoiceObjTest, ATapBeforeTheCardsTakeTouchesDoesNothing) {
    advanceTo(h, t0, 0.5);  // past the wipe, before 0.7 s
    h.tap(CARD_X, CARD_Y[1]);
    h.advance(1.5);
    EXPECT_EQ(h.inGame().cScene(), 0);
    EXPECT_EQ(clicks(), 0u);
    // The same tap once the cards listen picks the recipe.
    h.tap(CARD_X, CARD_Y[1]);
    h.advance(0.6);
    EXPECT_EQ(h.inGame().cScene(), 12);
    EXPECT_EQ(clicks(), 1u);
}

TEST_F(ChoiceObjTest, TwoQuickTapsOnTwoCardsPickTheFirst) {
    advanceTo(h, t0, 1.0);
    h.tap(CARD_X, CARD_Y[2]);
    h.tap(CARD_X, CARD_Y[0]);
    h.advance(1.0);
    EXPECT_EQ(h.inGame().kind(), 2);
    EXPECT_EQ(h.inGame().cScene(), 21);
    EXPECT_EQ(clicks(), 1u);
}

TEST_F(ChoiceObjTest, TheTapClicksAtOnceAndSelectsHalfASecondLater) {
    advanceTo(h, t0, 1.0);
    h.touch(0, eng::TouchPhase::Began, CARD_X, CARD_Y[1]);
    const double tapTime = h.now();
    h.touch(0, eng::TouchPhase::Ended, CARD_X, CARD_Y[1]);
    auto click = soundTimes(h, SoundMgr::SOUND_CLICK);
    ASSERT_EQ(click.size(), 1u);
    EXPECT_NEAR(click[0], tapTime, FRAME + GameHarness::LOG_TIME_ROUNDING);
    // The press springs: slightly bigger, then back to the card's size.
    EXPECT_GT(h.get("Game/InGame/ChoiceObj/menu1").scaleX(), 0.9f);
    h.advance(0.4);
    EXPECT_EQ(h.inGame().cScene(), 0);
    h.advance(0.2);
    EXPECT_EQ(h.inGame().cScene(), 12);
    EXPECT_NEAR(sceneTime(h, 12) - click[0], ChoiceObj::SELECT_DELAY, GameHarness::LOG_TIME_ROUNDING);
    EXPECT_FALSE(h.get("Game/InGame/ChoiceObj").visible());
}

TEST(ChoiceObjRunTest, FromTheTitleATapOnCardOneStartsRecipeOne) {
    GameHarness h;
    h.advanceUntil([&] { return h.firstTime("screen", "name", "intro") >= 0; }, 5);
    h.advance(0.5);
    h.tap(240, 400);
    ASSERT_TRUE(h.advanceUntil([&] { return sceneTime(h, 0) >= 0; }, 8));
    h.advance(1.0);
    h.touch(0, eng::TouchPhase::Began, CARD_X, CARD_Y[1]);
    const double tapTime = h.now();
    h.touch(0, eng::TouchPhase::Ended, CARD_X, CARD_Y[1]);
    h.advance(1.0);
    std::vector<int> scenes;
    for (const auto& e : h.events("scene")) scenes.push_back(e["n"].get<int>());
    EXPECT_EQ(scenes, (std::vector<int>{0, 12}));
    auto click = soundTimes(h, SoundMgr::SOUND_CLICK);
    ASSERT_FALSE(click.empty());
    EXPECT_NEAR(click.back(), tapTime, FRAME + GameHarness::LOG_TIME_ROUNDING);
}
