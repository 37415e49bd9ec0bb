// The stages of an ingredient on the board: where the line stands, how the knife comes and goes, what a
// second presentation starts from.
#include <gtest/gtest.h>

#include "game/objects/maker/CutTemplete.h"
#include "tests/game/objects/KitchenTestUtil.h"
#include "tests/game/objects/maker/CutBoardFixture.h"

using cut_test::Board;
using T = CutTemplete;

TEST(CutStages, CucumberStageZeroCutsAlwaysAtOnePlace) {
    Board b;
    b.board->showFood(T::CUCUMBER);
    std::vector<float> flashes;
    b.playUntil([&] { return b.board->step() == 1; }, 20,
                [&](int) {
                    flashes.push_back(b.h.get("TestBoard/cutAni").x());
                    if (b.board->step() == 0) {
                        EXPECT_FLOAT_EQ(b.board->currentLine()->x(), 220);
                    }
                });
    ASSERT_EQ(flashes.size(), 2u);
    for (float x : flashes) EXPECT_FLOAT_EQ(x, 220);
    // Stage 1: the cut cucumber in its place, the line B from 270, 24 to the left per cut.
    b.h.advance(0.7);
    EXPECT_FALSE(b.board->bodyOf(T::CUCUMBER)->visible());
    EXPECT_TRUE(b.board->cutBodyOf(T::CUCUMBER)->visible());
    EXPECT_FLOAT_EQ(b.board->currentLine()->x(), 270);
    flashes.clear();
    b.playToEnd(20, [&](int) { flashes.push_back(b.h.get("TestBoard/cutAni").x()); });
    ASSERT_EQ(flashes.size(), 3u);
    EXPECT_FLOAT_EQ(flashes[0], 270);
    EXPECT_FLOAT_EQ(flashes[1], 246);
    EXPECT_FLOAT_EQ(flashes[2], 222);
}

TEST(CutStages, RollCutTurnsAndDestroyObjStandsItUpAgain) {
    Board b;
    b.board->showFood(T::ONION);
    b.playUntil([&] { return b.board->step() == 1; });
    eng::MovieClip* onion = b.board->bodyOf(T::ONION);
    const size_t booooks = kitchen_test::soundTimes(b.h, "SOUND_booook").size();
    b.h.advance(0.7);
    EXPECT_FLOAT_EQ(onion->rotation(), -90);
    EXPECT_EQ(kitchen_test::soundTimes(b.h, "SOUND_booook").size(), booooks + 1);
    b.playToEnd();
    EXPECT_EQ(b.board->finished, 1);
    EXPECT_FLOAT_EQ(onion->rotation(), -90);
    b.board->destroyObj();
    EXPECT_FALSE(onion->visible());
    EXPECT_FLOAT_EQ(onion->rotation(), 0);
    EXPECT_FALSE(b.board->bodyLayer()->clipRect().has_value());
    EXPECT_FALSE(b.board->cutBodyOf(T::ONION)->visible());
    b.board->showFood(T::ONION);
    b.h.advance(0.4);
    EXPECT_FLOAT_EQ(onion->rotation(), 0);
    EXPECT_EQ(onion->currentFrame(), 0);
    EXPECT_TRUE(onion->visible());
}

TEST(CutStages, MiniTomatoThreeTimesInARowStartsWholeEachTime) {
    Board b;
    eng::MovieClip* tomato = b.board->bodyOf(T::MINI_TOMATO);
    eng::MovieClip* halves = b.board->cutBodyOf(T::MINI_TOMATO);
    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass);
        b.board->showFood(T::MINI_TOMATO);
        b.h.advance(0.35);
        EXPECT_TRUE(tomato->visible());
        EXPECT_EQ(tomato->currentFrame(), 0);
        EXPECT_FALSE(halves->visible());
        EXPECT_EQ(halves->currentFrame(), 0);
        EXPECT_EQ(b.lastExpect().value("what", ""), "tap");
        EXPECT_EQ(b.playToEnd(), 3) << "two taps and one cut";
        EXPECT_EQ(b.board->finished, pass + 1);
        EXPECT_EQ(halves->currentFrame(), halves->numFrames() - 1);
        b.h.advance(0.5);
        b.board->destroyObj();
        EXPECT_FALSE(tomato->visible());
        EXPECT_FALSE(halves->visible());
        b.h.advance(0.7);
    }
}

// The first knife stage of a scene slides the knife in from beyond the right edge; later ones leave it
// where the child put it; a knife faded out for a tap stage fades back in at home.
TEST(CutStages, KnifeComesInOnceAndStaysWhereTheChildLeftIt) {
    Board b;
    EXPECT_FLOAT_EQ(b.knife().x(), T::KNIFE_PARK_X);
    b.board->showFood(T::HERB);
    b.h.advance(0.15);
    EXPECT_GT(b.knife().x(), T::KNIFE_X);
    EXPECT_LT(b.knife().x(), T::KNIFE_PARK_X);
    b.h.advance(0.2);
    EXPECT_FLOAT_EQ(b.knife().x(), T::KNIFE_X);
    b.playToEnd();
    const eng::Point left = b.knifeAt();
    EXPECT_NE(left.x, T::KNIFE_X);
    b.board->destroyObj();
    b.board->showFood(T::MUSHROOM);
    b.h.advance(0.5);
    EXPECT_FLOAT_EQ(b.knife().x(), left.x) << "a knife on the board stays put";
    EXPECT_FLOAT_EQ(b.knife().y(), left.y);
    b.playToEnd();
    b.board->destroyObj();
    // A tap stage puts the knife away (faded out, then home); the knife stage after it fades it back in.
    b.board->showFood(T::EGG);
    b.h.advance(0.25);
    EXPECT_FLOAT_EQ(b.knife().alpha(), 0);
    EXPECT_FALSE(b.knife().visible()) << "a knife that is away takes no touch";
    EXPECT_FLOAT_EQ(b.knife().x(), T::KNIFE_X);
    EXPECT_FLOAT_EQ(b.knife().y(), T::KNIFE_Y);
    b.playUntil([&] { return b.board->step() == 1; });  // stage 1 comes 0.3 s after the last tap
    b.h.advance(0.65);
    EXPECT_TRUE(b.knife().visible());
    EXPECT_FLOAT_EQ(b.knife().alpha(), 1);
    EXPECT_FLOAT_EQ(b.knife().x(), T::KNIFE_X);
    // A new scene parks it beyond the edge again.
    b.board->initTemplete();
    EXPECT_FLOAT_EQ(b.knife().x(), T::KNIFE_PARK_X);
    EXPECT_EQ(b.knife().currentFrame(), 1);
}

// The hints go at the first cut or tap of a stage and come back only with the next stage's guide.
TEST(CutStages, HintsLeaveAtTheFirstCutAndReturnWithTheNextGuide) {
    Board b;
    auto& arrow = b.h.get("TestBoard/ArrowObj");
    auto& touchArrow = b.h.get("Game/InGame/TouchArrowAni");
    b.board->showFood(T::EGG);
    b.h.advance(0.55);
    EXPECT_TRUE(touchArrow.visible());
    EXPECT_FLOAT_EQ(touchArrow.x(), 242);
    EXPECT_FALSE(arrow.visible());
    b.playUntil([&] { return b.cutCount() == 1; });
    b.h.advance(0.3);
    EXPECT_FALSE(touchArrow.visible());
    b.playUntil([&] { return b.board->step() == 1; });
    b.h.advance(0.2);
    EXPECT_FALSE(arrow.visible()) << "the guide of stage 1 waits 0.3 s";
    b.h.advance(0.45);
    EXPECT_TRUE(arrow.visible());
    EXPECT_TRUE(b.board->currentLine()->visible());
    b.playToEnd();
    EXPECT_FALSE(arrow.visible());
    EXPECT_FALSE(b.board->currentLine()->visible());
}

TEST(CutStages, DestroyTempleteStopsTheKnife) {
    Board b;
    b.board->showFood(T::SLICE_MEAT);
    b.h.advance(0.5);
    b.board->destroyTemplete();
    const eng::Point at = b.knifeAt();
    b.press(at.x, at.y);
    b.move(at.x - 100, at.y - 10);
    EXPECT_FLOAT_EQ(b.knife().x(), at.x) << "the knife no longer follows the finger";
    b.lift(at.x - 100, at.y - 10);
}
