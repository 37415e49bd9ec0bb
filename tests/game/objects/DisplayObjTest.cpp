// The decoration popup: the two icon layouts, opening on a group, a pick, the back button and the dim.
#include <gtest/gtest.h>

#include "engine/display/Image.h"
#include "game/objects/DisplayObj.h"
#include "game/screens/InGame.h"
#include "tests/game/objects/KitchenTestUtil.h"

using namespace kitchen_test;

// Pins the icon grid as plain arithmetic with no game running, since iconPlace needs only the
// group's size and the icon's index.
TEST(DisplayObjLayoutTest, UpToTwentyIconsFourColumnsMoreFiveColumns) {
    struct Case {
        int count, index;
        DisplayObj::IconPlace place;
    };
    // Up to twenty icons, columns lie 110 apart from x 78 and rows 107 apart from y 72: icon 19 is
    // column 3, row 4, so 78 + 330 = 408 and 72 + 428 = 500. From twenty-one on, the steps are 96
    // from x 50 and 88 from y 60: icon 23 is column 3, row 4, so 338 and 412. The counts 20 and 21
    // sit on either side of the switch.
    const Case cases[] = {
        {20, 0, {49, 49, 78, 72}},    {20, 3, {49, 49, 408, 72}}, {20, 4, {49, 49, 78, 179}},
        {20, 19, {49, 49, 408, 500}}, {8, 7, {49, 49, 408, 179}}, {21, 0, {43, 43, 50, 60}},
        {21, 4, {43, 43, 434, 60}},   {21, 5, {43, 43, 50, 148}}, {21, 20, {43, 43, 50, 412}},
        {24, 23, {43, 43, 338, 412}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.count << " icons, icon " << c.index);
        const DisplayObj::IconPlace p = DisplayObj::iconPlace(c.count, c.index);
        EXPECT_FLOAT_EQ(p.pivotX, c.place.pivotX);
        EXPECT_FLOAT_EQ(p.pivotY, c.place.pivotY);
        EXPECT_FLOAT_EQ(p.x, c.place.x);
        EXPECT_FLOAT_EQ(p.y, c.place.y);
    }
}

namespace {

class DisplayObjTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.advance(1.0);
        // Picking a recipe leaves the choice of scene 0, so its cards are out of the way before
        // the popup is used.
        h.inGame().select(0);
        h.advance(0.5);
        pop = &h.get<DisplayObj>("Game/InGame/DisplayObj");
        ASSERT_TRUE(pop);
    }
    eng::DisplayObject* icon(int g, int i) {
        return &h.get("Game/InGame/DisplayObj/group" + std::to_string(g) + "/" + std::to_string(i));
    }
    // The size is read from the group as built, so the tests below follow the icons it really
    // holds.
    size_t groupSize(int g) {
        auto* c = &h.get<eng::Container>("Game/InGame/DisplayObj/group" + std::to_string(g));
        return c ? c->numChildren() : 0;
    }

    GameHarness h{{.scene = 0}};  // the kitchen opens at the choice at once
    DisplayObj* pop = nullptr;
};

}  // namespace

TEST_F(DisplayObjTest, TheBigGroupIsLaidOutInFiveColumnsTheOthersInFour) {
    for (int g = 0; g < DisplayObj::GROUPS; ++g) {
        const int n = static_cast<int>(groupSize(g));
        SCOPED_TRACE(::testing::Message() << "group " << g << " of " << n);
        ASSERT_GT(n, 0);
        for (int i = 0; i < n; ++i) {
            const auto p = DisplayObj::iconPlace(n, i);
            auto* ic = icon(g, i);
            ASSERT_TRUE(ic);
            EXPECT_FLOAT_EQ(ic->x(), p.x);
            EXPECT_FLOAT_EQ(ic->y(), p.y);
            EXPECT_FLOAT_EQ(ic->pivotX(), p.pivotX);
        }
    }
    // Group 2 holds more than twenty: its sixth icon starts the second row of five.
    ASSERT_GT(groupSize(2), 20u);
    EXPECT_FLOAT_EQ(icon(2, 5)->x(), 50);
    EXPECT_FLOAT_EQ(icon(2, 5)->y(), 148);
    EXPECT_FLOAT_EQ(icon(2, 5)->pivotX(), 43);
    ASSERT_LE(groupSize(0), 20u);
    EXPECT_FLOAT_EQ(icon(0, 4)->x(), 78);
    EXPECT_FLOAT_EQ(icon(0, 4)->pivotX(), 49);
}

TEST_F(DisplayObjTest, OpensOnOneGroupWithIconsPoppingUp) {
    // Nothing advances between this call and the next checks, so they see the icons' starting size
    // and alpha.
    h.inGame().showDisplayPop(2);
    EXPECT_TRUE(pop->visible());
    EXPECT_FLOAT_EQ(icon(2, 0)->scaleX(), 0.3f);
    EXPECT_FLOAT_EQ(icon(2, 0)->alpha(), 0.3f);
    EXPECT_FALSE(icon(0, 0)->visible());
    h.advance(DisplayObj::OPEN_TIME + FRAME);
    for (size_t i = 0; i < groupSize(2); ++i) {
        EXPECT_TRUE(icon(2, static_cast<int>(i))->visible());
        EXPECT_FLOAT_EQ(icon(2, static_cast<int>(i))->scaleX(), 1);
    }
    // The other groups are listed by hand; a group added to the popup has to be added here too.
    for (int g : {0, 1, 3, 4})
        for (size_t i = 0; i < groupSize(g); ++i) EXPECT_FALSE(icon(g, static_cast<int>(i))->visible());
    h.shootIfAsked("deco_group2");
}

TEST_F(DisplayObjTest, IconSevenOfGroupTwoDecoratesWithDeco2Seven) {
    h.inGame().showDisplayPop(2);
    h.advance(0.3);
    // The icon's place serves directly as the stage point to tap. With five columns, icon 7 is
    // column 2 of row 1: 50 + 192 = 242 and 60 + 88 = 148.
    const auto p = DisplayObj::iconPlace(static_cast<int>(groupSize(2)), 7);
    h.tap(p.x, p.y);
    auto decos = h.events("deco");
    ASSERT_EQ(decos.size(), 1u);
    EXPECT_EQ(decos[0]["name"], "deco2");
    EXPECT_EQ(decos[0]["index"], 7);
    // It closes: the icons shrink away and the popup is gone 0.2 s later.
    h.tap(p.x, p.y);
    // The second tap landed on the same spot while the popup was closing, and must not count as
    // another pick.
    EXPECT_EQ(h.events("deco").size(), 1u);
    h.advance(DisplayObj::CLOSE_HIDE_DELAY);
    EXPECT_FALSE(pop->visible());
}

TEST_F(DisplayObjTest, TheBackButtonAndTheDimCloseWithoutAChoice) {
    struct Case {
        const char* what;
        float x, y;
    };
    // The back button's middle, and an empty spot of the dim below the icons.
    for (const Case c : {Case{"back button", 171 + 69, 620 + 35}, Case{"dim", 240, 480}}) {
        SCOPED_TRACE(c.what);
        // Each round opens the popup afresh, so the second also shows that it opens again after a
        // close.
        h.inGame().showDisplayPop(1);
        h.advance(0.3);
        h.tap(c.x, c.y);
        h.advance(DisplayObj::CLOSE_HIDE_DELAY + FRAME);
        EXPECT_FALSE(pop->visible());
    }
    // The event log covers the whole run, so one check after the loop catches a pick made in
    // either round.
    EXPECT_TRUE(h.events("deco").empty());
}
