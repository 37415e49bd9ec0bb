// The decoration menu: five category icons 125 apart on a strip that scrolls within its 465-wide view,
// taps that open the popup and drags that do not.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/objects/DisplayObj.h"
#include "game/objects/MenuObjDeco.h"
#include "game/util/ScrollSprite.h"
#include "tests/game/objects/KitchenTestUtil.h"
#include "tests/game/objects/PlatingTestUtil.h"

using namespace kitchen_test;
using namespace plating_test;

namespace {

const std::string MENU = "Game/InGame/MenuObjDeco";

std::string icon(int category) {
    return MENU + "/icon" + std::to_string(category);
}

}  // namespace

TEST(MenuObjDecoTest, FiveIconsInARowThatScrollsWithinItsView) {
    Plating p(RECIPES[0]);
    auto& menu = p.h.get<MenuObjDeco>(MENU);
    EXPECT_FALSE(menu.visible());
    ScrollSprite& strip = *menu.strip();
    EXPECT_FLOAT_EQ(strip.x(), 10);
    EXPECT_FLOAT_EQ(strip.y(), 10);
    for (int c = 0; c < MenuObjDeco::CATEGORIES; ++c) EXPECT_FLOAT_EQ(p.h.get(icon(c)).x(), 125.f * c);
    // The row is longer than the view: it scrolls as far as its last icon's right edge.
    const float rowWidth = 4 * 125 + p.h.get(icon(4)).width();
    EXPECT_FLOAT_EQ(strip.minPos(), -(rowWidth - MenuObjDeco::VIEW_W));
    EXPECT_FLOAT_EQ(strip.maxPos(), 0);
    EXPECT_FALSE(strip.clipRect().has_value());
}

TEST(MenuObjDecoTest, ATapOpensTheCategoryADragOfFiveUnitsNeverDoesAVerticalMoveStillDoes) {
    Plating p(RECIPES[1]);
    p.pourWithLadle();
    auto& pop = p.h.get<DisplayObj>("Game/InGame/DisplayObj");
    // Sideways by exactly 5, either way, ending on the icon: the strip was dragged, no popup.
    for (float dx : {5.f, -5.f, 30.f}) {
        SCOPED_TRACE(dx);
        const eng::Point from = p.h.centreOf(icon(1));
        p.h.drag(from, {from.x + dx, from.y}, 0.2);
        p.h.advance(0.6);
        EXPECT_FALSE(pop.visible());
    }
    EXPECT_TRUE(soundTimes(p.h, "SOUND_CLICK").empty());
    // Up and down only, on the icon: a tap.
    const eng::Point from = p.h.centreOf(icon(1));
    p.h.drag(from, {from.x, from.y + 25}, 0.2);
    p.h.advance(0.2);
    EXPECT_TRUE(pop.visible());
    EXPECT_EQ(pop.group(), 1);
    EXPECT_EQ(soundTimes(p.h, "SOUND_CLICK").size(), 1u);
}

TEST(MenuObjDecoTest, ADragLeftBringsTheLastIconIntoViewAndTheStripStaysInItsLimits) {
    Plating p(RECIPES[2]);
    p.pourWithLadle();
    auto& menu = p.h.get<MenuObjDeco>(MENU);
    const eng::Point from = p.h.centreOf(icon(2));
    p.h.drag(from, {from.x - 400, from.y}, 0.4);
    p.h.advance(1.5);
    EXPECT_FLOAT_EQ(menu.strip()->position(), menu.strip()->minPos());
    const eng::Rect last = p.h.get(icon(4)).bounds(nullptr);
    EXPECT_LE(last.right(), 10 + MenuObjDeco::VIEW_W + 0.5f);
    p.h.tapOn(icon(4));
    p.h.advance(0.2);
    EXPECT_EQ(p.h.get<DisplayObj>("Game/InGame/DisplayObj").group(), 4);
}

TEST(MenuObjDecoTest, TheMenuComesBackFadingInOnlyWhenTheBottlesPourEnds) {
    Plating p(RECIPES[0]);
    p.pourWithLadle();
    auto& menu = p.h.get<MenuObjDeco>(MENU);
    EXPECT_FLOAT_EQ(menu.alpha(), 1);
    p.choose(1, 0);
    EXPECT_FALSE(menu.visible());
    ASSERT_TRUE(p.h.advanceUntil([&] { return menu.visible(); }, 8));
    const double back = p.h.now();
    EXPECT_LT(menu.alpha(), 0.2);
    advanceTo(p.h, back, MenuObjDeco::SHOW_FADE / 2);
    EXPECT_GT(menu.alpha(), 0.3);
    EXPECT_LT(menu.alpha(), 0.7);
    advanceTo(p.h, back, MenuObjDeco::SHOW_FADE + 0.05);
    EXPECT_FLOAT_EQ(menu.alpha(), 1);
}

TEST(MenuObjDecoTest, AfterThePlatingTheIconsTakeNoTouches) {
    Plating p(RECIPES[0]);
    p.pourWithLadle();
    p.h.tapOn("Game/InGame/nextBtn");
    ASSERT_TRUE(p.h.advanceUntil([&] { return sceneTime(p.h, 11) >= 0; }, 5));
    auto& menu = p.h.get<MenuObjDeco>(MENU);
    EXPECT_FALSE(menu.visible());
    for (int c = 0; c < MenuObjDeco::CATEGORIES; ++c) EXPECT_FALSE(p.h.get(icon(c)).touchable());
}

namespace {
// The targets of the latest frame's expect lines.
std::vector<std::string> offered(GameHarness& h) {
    const auto lines = h.events("expect");
    std::vector<std::string> out;
    if (lines.empty()) return out;
    size_t first = lines.size() - 1;
    while (first > 0 && lines[first - 1]["t"] == lines.back()["t"]) --first;
    for (size_t i = first; i < lines.size(); ++i) out.push_back(lines[i].value("target", ""));
    return out;
}
}  // namespace

// What is offered is what is on the screen: once the strip has come to rest after a drag, the icons now
// in view are offered (and those that left it are not), before any popup opens or closes.
TEST(MenuObjDecoTest, AfterTheStripScrollsTheIconsNowInViewAreOffered) {
    Plating p(RECIPES[0]);
    p.pourWithLadle();
    p.h.advance(0.5);
    EXPECT_EQ(offered(p.h), (std::vector<std::string>{"nextBtn", "icon0", "icon1", "icon2"}));
    const eng::Point from = p.h.centreOf(icon(2));
    p.h.drag(from, {from.x - 400, from.y}, 0.4);
    const size_t during = p.h.events("expect").size();
    p.h.advance(1.5);
    auto& menu = p.h.get<MenuObjDeco>(MENU);
    ASSERT_FLOAT_EQ(menu.strip()->position(), menu.strip()->minPos());
    EXPECT_GT(p.h.events("expect").size(), during);
    const std::vector<std::string> now = offered(p.h);
    ASSERT_FALSE(now.empty());
    EXPECT_EQ(now[0], "nextBtn");
    for (int c = 0; c < MenuObjDeco::CATEGORIES; ++c) {
        const eng::Rect b = p.h.get(icon(c)).bounds(nullptr);
        const bool inView = b.x >= 0 && b.right() <= 480;
        const bool isOffered = std::find(now.begin(), now.end(), "icon" + std::to_string(c)) != now.end();
        EXPECT_EQ(isOffered, inView) << "icon" << c;
    }
    EXPECT_NE(std::find(now.begin(), now.end(), "icon4"), now.end());
    // The strip at rest writes nothing more.
    const size_t settled = p.h.events("expect").size();
    p.h.advance(1.0);
    EXPECT_EQ(p.h.events("expect").size(), settled);
}

TEST(MenuObjDecoTest, LeavingTheAppMidDragLetsTheStripSpringBackIntoItsLimits) {
    Plating p(RECIPES[1]);
    p.pourWithLadle();
    auto& menu = p.h.get<MenuObjDeco>(MENU);
    const eng::Point from = p.h.centreOf(icon(1));
    p.h.touch(0, eng::TouchPhase::Began, from.x, from.y);
    for (int i = 1; i <= 8; ++i) p.h.touch(0, eng::TouchPhase::Moved, from.x + 20.f * i, from.y);
    ASSERT_GT(menu.strip()->position(), menu.strip()->maxPos());
    p.h.background();
    p.h.foreground();
    p.h.advance(1.5);
    EXPECT_FLOAT_EQ(menu.strip()->position(), menu.strip()->maxPos());
    // Nothing was tapped by the cancelled touch.
    EXPECT_FALSE(p.h.get("Game/InGame/DisplayObj").visible());
}
