// The knife under a child's finger: what arms it, what cuts, what does nothing.
#include <gtest/gtest.h>

#include "engine/display/Stage.h"
#include "game/objects/ArrowObj.h"
#include "game/objects/maker/CutLibrary.h"
#include "game/objects/maker/CutTemplete.h"
#include "game/screens/InGame.h"
#include "tests/game/objects/KitchenTestUtil.h"
#include "tests/game/objects/maker/CutBoardFixture.h"

using cut_test::Board;
using T = CutTemplete;

namespace {

// SLICE_MEAT shown and its guide up: line B at x 230 reaches x 185 to 235, y 320 to 560.
void meatReady(Board& b) {
    b.board->showFood(T::SLICE_MEAT);
    b.h.advance(0.5);
    ASSERT_TRUE(b.board->currentLine()->visible());
    ASSERT_FLOAT_EQ(b.knife().x(), T::KNIFE_X);
}

// Moves the finger by (dx, dy) per event, n times, from where it is (the knife follows).
eng::Point steps(Board& b, eng::Point at, float dx, float dy, int n) {
    for (int i = 0; i < n; ++i) {
        at = {at.x + dx, at.y + dy};
        b.move(at.x, at.y);
    }
    return at;
}

}  // namespace

TEST(CutKnife, MovesOfTwoUnitsNeverCutThreeUnitsCutOnce) {
    Board b;
    meatReady(b);
    eng::Point f = b.knifeAt();
    b.press(f.x, f.y);
    f = steps(b, f, -190, -5, 1);  // onto the line, upward: armed
    EXPECT_TRUE(b.board->cutFlag());
    f = steps(b, f, 0, 2, 40);  // across the whole line, 2 units a move
    EXPECT_EQ(b.cutCount(), 0u);
    EXPECT_EQ(b.board->bodyOf(T::SLICE_MEAT)->currentFrame(), 0);
    f = steps(b, f, 0, -3, 1);
    f = steps(b, f, 0, 3, 10);
    EXPECT_EQ(b.cutCount(), 1u) << "one cut per arming, however many fast moves follow";
    EXPECT_EQ(b.board->bodyOf(T::SLICE_MEAT)->currentFrame(), 1);
    b.lift(f.x, f.y);
}

TEST(CutKnife, NoCutWithoutAnUpwardMoveFirst) {
    Board b;
    meatReady(b);
    eng::Point f = b.knifeAt();
    b.press(f.x, f.y);
    f = steps(b, f, -190, 20, 1);  // lands on the line moving down
    f = steps(b, f, 0, 10, 8);
    EXPECT_EQ(b.cutCount(), 0u);
    f = steps(b, f, 0, -1, 1);
    f = steps(b, f, 0, 10, 1);
    EXPECT_EQ(b.cutCount(), 1u);
    // The second pass over the next place of the line needs a new upward move.
    f = steps(b, f, -45, 0, 1);
    f = steps(b, f, 0, 10, 5);
    EXPECT_EQ(b.cutCount(), 1u);
    f = steps(b, f, 0, -20, 1);
    f = steps(b, f, 0, 10, 1);
    EXPECT_EQ(b.cutCount(), 2u);
    b.lift(f.x, f.y);
}

TEST(CutKnife, ReleasingTheFingerDisarms) {
    Board b;
    meatReady(b);
    eng::Point f = b.knifeAt();
    b.press(f.x, f.y);
    f = steps(b, f, -190, -10, 1);
    EXPECT_TRUE(b.board->cutFlag());
    b.lift(f.x, f.y);
    EXPECT_FALSE(b.board->cutFlag());
    b.press(f.x, f.y);
    f = steps(b, f, 0, 10, 10);
    EXPECT_EQ(b.cutCount(), 0u);
    b.lift(f.x, f.y);
}

TEST(CutKnife, StrokesBesideTheLineOrWhileTheGuideIsAwayCutNothing) {
    Board b;
    b.board->showFood(T::SLICE_MEAT);
    eng::Point f = b.knifeAt();
    b.h.advance(0.2);  // the guide comes 0.3 s after the drop
    b.press(f.x, f.y);
    f = steps(b, f, 0, -10, 1);
    f = steps(b, f, -190, 10, 1);  // onto the line's place before it is shown
    f = steps(b, f, 0, 10, 3);
    EXPECT_EQ(b.cutCount(), 0u);
    b.h.advance(0.2);  // now the guide is up, but the knife is beside it
    f = steps(b, f, 60, -10, 1);
    f = steps(b, f, 0, 10, 3);
    EXPECT_EQ(b.cutCount(), 0u);
    b.lift(f.x, f.y);
}

// A knife turned to -90 degrees cuts sideways: leftward arms, only rightward moves cut.
TEST(CutKnife, TurnedKnifeCutsOnlyRightward) {
    Board b;
    b.board->showFood(T::CUT_PINEAPPLE);
    b.playUntil([&] { return b.board->step() == 1; });
    ASSERT_EQ(b.board->step(), 1);
    b.h.advance(0.9);
    EXPECT_FLOAT_EQ(b.knife().rotation(), -90);
    EXPECT_FLOAT_EQ(b.board->currentLine()->rotation(), -90);
    const size_t cuts = b.cutCount();
    // The line now lies across the board at y 440, from x 185 to 425.
    eng::Point f = b.knifeAt();
    b.press(f.x, f.y);
    f = steps(b, f, (250 - f.x), (440 - f.y) - 5, 1);
    f = steps(b, f, 0, -5, 1);  // up: not an arming move for a sideways knife
    f = steps(b, f, 0, 5, 2);
    EXPECT_EQ(b.cutCount(), cuts) << "downward moves do not cut a turned knife";
    f = steps(b, f, -5, 0, 1);  // leftward arms
    f = steps(b, f, 3, 0, 1);
    EXPECT_EQ(b.cutCount(), cuts + 1);
    b.lift(f.x, f.y);
}

// The row cut: every touch-down on the knife clicks; a leftward stroke of more than 2 units a move over the
// unseen line parts the layers, which come back 0.5 s later.
TEST(CutKnife, RowCutClicksOnEveryTouchDownAndParts) {
    Board b;
    b.board->showFood(T::SLICE_CMEAT);
    b.h.advance(0.5);
    EXPECT_EQ(b.knife().currentFrame(), 0) << "the row-cut look";
    EXPECT_FLOAT_EQ(b.board->currentLine()->alpha(), 0);
    EXPECT_TRUE(b.board->currentLine()->visible());
    const auto clicks = [&] { return kitchen_test::soundTimes(b.h, "SOUND_CLICK").size(); };
    const size_t c0 = clicks();
    eng::Point f = b.knifeAt();
    b.press(f.x, f.y);
    EXPECT_EQ(clicks(), c0 + 1);
    f = steps(b, f, 0, 45, 1);    // to y 430
    f = steps(b, f, -2, 0, 130);  // 2 units a move over the whole reach: nothing
    EXPECT_EQ(b.cutCount(), 0u);
    b.lift(f.x, f.y);
    b.press(f.x, f.y);
    EXPECT_EQ(clicks(), c0 + 2);
    f = steps(b, f, 80, 0, 1);  // back right of the line
    f = steps(b, f, 5, 0, 3);   // rightward strokes do nothing
    EXPECT_EQ(b.cutCount(), 0u);
    b.lift(f.x, f.y);
    b.press(f.x, f.y);
    EXPECT_EQ(clicks(), c0 + 3);
    eng::MovieClip* lower = b.board->bodyOf(T::SLICE_CMEAT);
    eng::MovieClip* upper = b.board->cutBodyOf(T::SLICE_CMEAT);
    const float lowerX = lower->x(), upperX = upper->x();
    for (int i = 0; i < 40 && b.cutCount() == 0; ++i) f = steps(b, f, -3, 0, 1);
    EXPECT_EQ(b.cutCount(), 1u);
    EXPECT_EQ(b.board->finished, 1);
    b.lift(f.x, f.y);
    b.h.advance(0.25);
    EXPECT_GT(lower->x(), lowerX + 30) << "the layers part";
    EXPECT_LT(upper->x(), upperX - 30);
    b.h.advance(0.3);
    EXPECT_FLOAT_EQ(lower->x(), lowerX);
    EXPECT_FLOAT_EQ(upper->x(), upperX);
    EXPECT_GT(b.board->indexOf(upper), b.board->indexOf(&b.knife())) << "the upper layer lies over the knife";
}

// A stroke that ends without a cut (the finger lifted short of the line, or taken off the knife when the
// app went away) leaves the board waiting: it asks for the stroke again from where the knife lies now.
TEST(CutKnife, AStrokeEndedWithoutACutIsAskedForAgainFromTheKnife) {
    Board b;
    meatReady(b);
    const nlohmann::json first = b.lastExpect();
    ASSERT_EQ(first["what"], "chop");
    auto knifeOnStage = [&] { return b.knife().parent()->localToGlobal({b.knife().x(), b.knife().y()}); };
    struct Case {
        const char* how;
        bool leaveTheApp;
    };
    for (const Case c : {Case{"lifted", false}, Case{"taken off by leaving the app", true}}) {
        SCOPED_TRACE(c.how);
        const size_t lines = b.expectCount();
        eng::Point f = b.knifeAt();
        b.press(f.x, f.y);
        f = steps(b, f, -30, -5, 2);  // towards the line, not on it
        if (c.leaveTheApp) {
            b.h.background();
            b.h.foreground();
        } else {
            b.lift(f.x, f.y);
        }
        EXPECT_EQ(b.cutCount(), 0u);
        ASSERT_EQ(b.expectCount(), lines + 1);
        const nlohmann::json again = b.lastExpect();
        EXPECT_EQ(again["what"], "chop");
        EXPECT_NEAR(again["path"][0][0].get<float>(), knifeOnStage().x, 1);
        EXPECT_NEAR(again["path"][0][1].get<float>(), knifeOnStage().y, 1);
        if (c.leaveTheApp) b.lift(f.x, f.y);  // that finger lifts later: it is no stroke any more
        EXPECT_EQ(b.expectCount(), lines + 1);
    }
    // The line asked for still cuts.
    const nlohmann::json line = b.lastExpect();
    std::vector<eng::Point> path;
    for (const auto& p : line["path"]) path.push_back({p[0].get<float>(), p[1].get<float>()});
    b.follow(path);
    EXPECT_EQ(b.cutCount(), 1u);
    // The cut's own next line, then the lift's from where the knife was let go.
    const nlohmann::json next = b.lastExpect();
    EXPECT_EQ(next["what"], "chop");
    EXPECT_NEAR(next["path"][0][0].get<float>(), knifeOnStage().x, 1);
    EXPECT_NEAR(next["path"][0][1].get<float>(), knifeOnStage().y, 1);

    // Dragged off the bottom of the screen, the knife stops where a finger can take it again.
    eng::Point f = b.knifeAt();
    b.press(f.x, f.y);
    steps(b, f, -40, 80, 10);
    b.lift(0, 800);
    EXPECT_LE(b.knife().y(), InGame::TOOL_REACH.bottom());
    EXPECT_GE(b.knife().x(), InGame::TOOL_REACH.x);
    const eng::Point grab = {b.lastExpect()["path"][0][0].get<float>(),
                             b.lastExpect()["path"][0][1].get<float>()};
    EXPECT_EQ(b.h.app().stage().hitTest(grab), &b.knife()) << "the line's first point takes the knife";
}
