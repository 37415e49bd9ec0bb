// The scroll strip: its layout, its limits, the drag, the coasting with friction, the rebound and the
// spring back at its ends, in a row and in a column.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/display/Quad.h"
#include "game/util/ScrollSprite.h"
#include "tests/harness/GameHarness.h"

namespace {

class ScrollSpriteTest : public ::testing::Test {
protected:
    // A strip at (0, 0) on top of the stage with `n` quads of w x h, handed over through a holder.
    ScrollSprite* makeStrip(int n, float itemW, float itemH, eng::Rect view, int direction, float gap) {
        auto holder = std::make_unique<eng::Container>();
        std::vector<eng::DisplayObject*> items;
        for (int i = 0; i < n; ++i) {
            auto q = std::make_unique<eng::Quad>(itemW, itemH, 0x46B4E8);
            q->setName("item" + std::to_string(i));
            items.push_back(holder->addChild(std::move(q)));
        }
        items[0]->setPosition(3, 4);
        strip = h.app().stage().addChild(std::make_unique<ScrollSprite>());
        auto back = strip->initData(items, view, direction, gap, false);
        EXPECT_TRUE(back.empty());
        strip->init();
        return strip;
    }
    // Presses inside the content, moves `by` along the axis in `steps` frames, and lifts (each touch runs
    // one frame).
    void pull(eng::Point at, eng::Point by, int steps) {
        h.touch(0, eng::TouchPhase::Began, at.x, at.y);
        for (int i = 1; i <= steps; ++i)
            h.touch(0, eng::TouchPhase::Moved, at.x + by.x * i / steps, at.y + by.y * i / steps);
        h.touch(0, eng::TouchPhase::Ended, at.x + by.x, at.y + by.y);
    }

    GameHarness h;
    ScrollSprite* strip = nullptr;
};

}  // namespace

TEST_F(ScrollSpriteTest, LaysItemsOutByGapOrByTheirSizeAndSetsTheLimits) {
    struct Case {
        int direction;
        float gap;
        float step;  // expected distance from one item to the next
        float min;   // expected lower limit
    };
    // Five 100 x 80 items in a 465 x 150 view.
    const Case cases[] = {
        {ScrollSprite::ROW, 125, 125, -135},  // content spans 3..603: 600 wide
        {ScrollSprite::ROW, -1, 100, -35},
        {ScrollSprite::COL, -1, 80, -250},
        {ScrollSprite::COL, 10, 10, 0},  // 4..124 fits into 150
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "direction " << c.direction << " gap " << c.gap);
        if (strip) h.app().stage().removeChild(strip);
        makeStrip(5, 100, 80, {0, 0, 465, 150}, c.direction, c.gap);
        for (int i = 0; i < 5; ++i) {
            auto* item = strip->content()->childAt(static_cast<size_t>(i));
            if (c.direction == ScrollSprite::ROW) {
                EXPECT_FLOAT_EQ(item->x(), 3 + c.step * i);
                EXPECT_FLOAT_EQ(item->y(), i == 0 ? 4 : 0);
            } else {
                EXPECT_FLOAT_EQ(item->y(), 4 + c.step * i);
            }
        }
        EXPECT_FLOAT_EQ(strip->maxPos(), 0);
        EXPECT_FLOAT_EQ(strip->minPos(), c.min);
    }
}

TEST_F(ScrollSpriteTest, ShortContentCanBeDraggedButSpringsBackToZero) {
    makeStrip(2, 100, 80, {0, 0, 465, 150}, ScrollSprite::ROW, 125);
    EXPECT_FLOAT_EQ(strip->minPos(), 0);
    h.touch(0, eng::TouchPhase::Began, 50, 40);
    h.frames(1);
    h.touch(0, eng::TouchPhase::Moved, 110, 40);
    h.frames(1);
    EXPECT_TRUE(strip->drag());
    EXPECT_FLOAT_EQ(strip->position(), 60);  // not limited while the finger holds it
    h.touch(0, eng::TouchPhase::Ended, 110, 40);
    h.frames(1);
    EXPECT_FALSE(strip->drag());
    // Springs back by a fifth of the distance per frame, never overshooting, then snaps onto 0.
    float last = strip->position();
    EXPECT_LT(last, 60);
    EXPECT_GT(last, 0);
    for (int i = 0; i < 40 && strip->position() != 0; ++i) {
        h.frames(1);
        EXPECT_LE(strip->position(), last);
        EXPECT_GE(strip->position(), 0);
        last = strip->position();
    }
    EXPECT_FLOAT_EQ(strip->position(), 0);
    EXPECT_FLOAT_EQ(strip->speed(), 0);
}

TEST_F(ScrollSpriteTest, AFastRowStopsAtItsEndAndReboundsSlightly) {
    makeStrip(10, 100, 80, {0, 0, 465, 150}, ScrollSprite::ROW, 125);
    const float min = strip->minPos();
    ASSERT_LT(min, -600);
    // A quick flick to the left: 40 units a frame, from close to the end.
    h.touch(0, eng::TouchPhase::Began, 200, 40);
    float x = 200;
    for (int i = 0; i < 16; ++i) {
        x -= 40;
        h.touch(0, eng::TouchPhase::Moved, x, 40);
    }
    EXPECT_FLOAT_EQ(strip->position(), -640);
    h.touch(0, eng::TouchPhase::Ended, x, 40);
    float lowest = 0;
    bool rebounded = false;
    for (int i = 0; i < 120; ++i) {
        h.frames(1);
        lowest = std::min(lowest, strip->position());
        if (strip->position() == min && strip->speed() > 0) rebounded = true;
    }
    EXPECT_GE(lowest, min);  // never coasts past the limit
    EXPECT_TRUE(rebounded);
    // The rebound starts at a fifth of the impact speed (under 40 a frame) and dies out by friction of
    // 0.95 a frame: it carries the content back less than 0.2 x 40 / 0.05 units.
    EXPECT_GT(strip->position(), min);
    EXPECT_LT(strip->position(), min + 160);
    EXPECT_FLOAT_EQ(strip->speed(), 0);
}

TEST_F(ScrollSpriteTest, AColumnStopsDeadAtItsEnd) {
    makeStrip(10, 100, 80, {0, 0, 465, 150}, ScrollSprite::COL, -1);
    const float min = strip->minPos();
    h.touch(0, eng::TouchPhase::Began, 50, 200);
    float y = 200;
    for (int i = 0; i < 8; ++i) {
        y -= 30;
        h.touch(0, eng::TouchPhase::Moved, 50, y);
    }
    h.touch(0, eng::TouchPhase::Ended, 50, y);
    h.frames(1);
    EXPECT_LT(strip->position(), -240);  // coasting on
    // Dragged far past the end: it springs back without any rebound.
    pull({50, 300}, {0, -900}, 10);
    for (int i = 0; i < 80; ++i) {
        h.frames(1);
        EXPECT_GE(strip->position(), min - 1000);
    }
    EXPECT_FLOAT_EQ(strip->position(), min);
}

TEST_F(ScrollSpriteTest, ATapDoesNotFlingAndDestroyStopsTheStrip) {
    makeStrip(10, 100, 80, {0, 0, 465, 150}, ScrollSprite::ROW, 125);
    pull({200, 40}, {-300, 0}, 6);
    h.frames(100);
    const float rest = strip->position();
    // A tap measures its speed from where it pressed, not from where the last drag ended.
    h.tap(300, 40);
    h.frames(30);
    EXPECT_FLOAT_EQ(strip->position(), rest);
    strip->destroy();
    pull({200, 40}, {-100, 0}, 4);
    h.frames(10);
    EXPECT_FLOAT_EQ(strip->position(), rest);
    EXPECT_FALSE(strip->drag());
    // init brings the content back to its start.
    strip->init();
    EXPECT_FLOAT_EQ(strip->position(), 0);
}

TEST_F(ScrollSpriteTest, ANewListHandsBackTheItemsItNoLongerHolds) {
    makeStrip(3, 100, 80, {0, 0, 465, 150}, ScrollSprite::ROW, 125);
    auto* a = strip->content()->childAt(0);
    auto* c = strip->content()->childAt(2);
    auto back = strip->initData({c, a}, {0, 0, 465, 150}, ScrollSprite::ROW, 125, true);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0]->name(), "item1");
    ASSERT_EQ(strip->content()->numChildren(), 2u);
    EXPECT_EQ(strip->content()->childAt(0), c);
    EXPECT_FLOAT_EQ(a->x(), c->x() + 125);
    ASSERT_TRUE(strip->clipRect().has_value());
    EXPECT_FLOAT_EQ(strip->clipRect()->width, 465);
}

// The app leaves the foreground while a finger holds the strip past one of its ends: the touch is
// cancelled, and the strip springs back into range as if the finger had lifted.
TEST_F(ScrollSpriteTest, ADragCancelledByLeavingTheAppSpringsBackLikeALift) {
    struct Case {
        int direction;
        eng::Point by;  // the finger's pull along the axis
        bool pastMin;   // past the lower limit (else past the upper one)
    };
    const Case cases[] = {
        {ScrollSprite::ROW, {-900, 0}, true},
        {ScrollSprite::ROW, {150, 0}, false},
        {ScrollSprite::COL, {0, -1200}, true},
        {ScrollSprite::COL, {0, 150}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "direction " << c.direction << " pull " << c.by.x << ", " << c.by.y);
        if (strip) h.app().stage().removeChild(strip);
        makeStrip(10, 100, 80, {0, 0, 465, 150}, c.direction, -1);
        const eng::Point at{50, 40};
        h.touch(0, eng::TouchPhase::Began, at.x, at.y);
        for (int i = 1; i <= 10; ++i)
            h.touch(0, eng::TouchPhase::Moved, at.x + c.by.x * i / 10, at.y + c.by.y * i / 10);
        ASSERT_TRUE(strip->drag());
        if (c.pastMin)
            ASSERT_LT(strip->position(), strip->minPos());
        else
            ASSERT_GT(strip->position(), strip->maxPos());
        h.background();
        h.foreground();
        EXPECT_FALSE(strip->drag());
        h.frames(80);
        EXPECT_FLOAT_EQ(strip->position(), c.pastMin ? strip->minPos() : strip->maxPos());
    }
}
