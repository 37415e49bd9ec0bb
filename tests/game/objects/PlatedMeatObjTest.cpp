// The plated cutlets of the three recipes, played as a child does from the plating scene: the ladle and its
// sauce, the decorations from the menu and the popup, dragging stickers, flattening the plate and eating it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/render/RenderTexture.h"
#include "game/objects/MeatObj.h"
#include "game/objects/PlatedMeatObj.h"
#include "game/objects/YoppaObj.h"
#include "game/screens/InGame.h"
#include "game/util/PlindoUtil.h"
#include "tests/game/objects/KitchenTestUtil.h"
#include "tests/game/objects/PlatingTestUtil.h"

using namespace kitchen_test;
using namespace plating_test;

TEST(PlatedMeatObjTest, TheLadlePoursTheSauceAndOnlyThenTheMenuComes) {
    for (const Recipe& r : RECIPES) {
        SCOPED_TRACE(r.plate);
        Plating p(r);
        auto& dish = p.h.get<eng::MovieClip>(p.at("dish"));
        auto& bottle = p.h.get<eng::MovieClip>(p.at("bottle"));
        EXPECT_EQ(dish.currentFrame(), 1);
        EXPECT_EQ(bottle.currentFrame(), 0);
        EXPECT_TRUE(p.h.get(p.at("meat")).visible());
        EXPECT_FALSE(p.h.get(p.at("sourceT")).visible());
        EXPECT_EQ(p.h.find(p.at("sourceB")) != nullptr, r.bottomSauce);

        ASSERT_TRUE(p.h.advanceUntil([&] { return p.lastExpect().value("target", "") == "LadleAni"; }, 6));
        EXPECT_FALSE(p.menuShown());
        EXPECT_FALSE(p.nextShown());
        const double tapAt = p.h.now();
        p.h.tapOn("Game/InGame/LadleAni");
        EXPECT_EQ(p.lastExpect()["what"], "none");
        // A second tap on the ladle while it pours does nothing.
        p.h.tapOn("Game/InGame/LadleAni");
        advanceTo(p.h, tapAt, PlatedMeatObj::SAUCE_DELAY - 0.05);
        EXPECT_FALSE(p.h.get(p.at("sourceT")).visible());
        advanceTo(p.h, tapAt, PlatedMeatObj::SAUCE_DELAY + 0.1);
        auto& top = p.h.get(p.at("sourceT"));
        EXPECT_TRUE(top.visible());
        EXPECT_GT(top.scaleX(), 0);
        EXPECT_LT(top.scaleX(), 1);
        auto drops = soundTimes(p.h, "SOUND_SOURCE_QUICK_DROP");
        ASSERT_EQ(drops.size(), 1u);
        EXPECT_NEAR(drops[0] - tapAt, PlatedMeatObj::SAUCE_DELAY, 0.05);
        ASSERT_TRUE(p.h.advanceUntil([&] { return p.menuShown(); }, 8));
        EXPECT_TRUE(p.nextShown());
        // The menu fades in; the next button's tap is offered first.
        EXPECT_LT(p.h.get("Game/InGame/MenuObjDeco").alpha(), 1);
        advanceTo(p.h, tapAt, PlatedMeatObj::SAUCE_DELAY + PlatedMeatObj::SAUCE_GROW + 0.05);
        EXPECT_FLOAT_EQ(top.scaleX(), 1);
        EXPECT_FLOAT_EQ(top.alpha(), 1);
        if (r.bottomSauce) {
            EXPECT_TRUE(p.h.get(p.at("sourceB")).visible());
        }
        auto all = p.h.events("expect");
        auto next = *std::find_if(all.rbegin(), all.rend(),
                                  [](const nlohmann::json& e) { return e.value("target", "") == "nextBtn"; });
        EXPECT_EQ(all.back()["target"], "icon2");  // the icons follow; the fourth lies partly off the screen
        EXPECT_EQ(next["what"], "tap");
        const eng::Point nb = p.h.centreOf("Game/InGame/nextBtn");
        EXPECT_EQ(next["path"][0][0], std::lround(nb.x));
        EXPECT_FALSE(p.h.get("Game/InGame/LadleAni").visible());
    }
}

TEST(PlatedMeatObjTest, ASauceDrawingClosesTheMenuUntilThePourEndsADishOrBottleDoesNot) {
    Plating p(RECIPES[0]);
    p.pourWithLadle();
    p.choose(0, 4);
    EXPECT_EQ(p.h.get<eng::MovieClip>(p.at("dish")).currentFrame(), 4);
    // Once the popup has closed (saying it waits for nothing), the plate offers its gestures again.
    {
        auto lines = p.h.events("expect");
        size_t first = lines.size() - 1;
        while (first > 0 && lines[first - 1]["t"] == lines.back()["t"]) --first;
        EXPECT_EQ(lines[first].value("target", ""), "nextBtn");
    }
    EXPECT_TRUE(p.menuShown());
    EXPECT_TRUE(p.nextShown());
    p.choose(3, 2);
    EXPECT_EQ(p.h.get<eng::MovieClip>(p.at("bottle")).currentFrame(), 2);
    EXPECT_TRUE(p.menuShown());
    EXPECT_EQ(soundTimes(p.h, "SOUND_DISH_CHANGE").size(), 1u);
    EXPECT_EQ(soundTimes(p.h, "SOUND_DISH_ON").size(), 1u);

    p.choose(1, 5);
    const double chosenAt = p.h.firstTime("plateDeco", "what", "sauce");
    ASSERT_GE(chosenAt, 0);
    EXPECT_FALSE(p.menuShown());
    EXPECT_FALSE(p.nextShown());
    EXPECT_TRUE(p.h.get("Game/InGame/SourceAni").visible());
    auto& drawing = p.h.get<eng::Image>(p.at("decoLayer/drawing0"));
    EXPECT_FALSE(drawing.touchable());
    EXPECT_GE(drawing.x(), 90);
    EXPECT_LT(drawing.x(), 110);
    EXPECT_GE(drawing.y(), 340);
    EXPECT_LT(drawing.y(), 360);
    advanceTo(p.h, chosenAt, PlatedMeatObj::DRAWING_FADE_DELAY - 0.3);
    EXPECT_FLOAT_EQ(drawing.alpha(), 0);
    ASSERT_TRUE(p.h.advanceUntil([&] { return p.menuShown(); }, 8)) << "the bottle's pour never ended";
    EXPECT_TRUE(p.nextShown());
    advanceTo(p.h, chosenAt, PlatedMeatObj::DRAWING_FADE_DELAY + PlatedMeatObj::DRAWING_FADE + 0.1);
    EXPECT_FLOAT_EQ(drawing.alpha(), 1);
    EXPECT_EQ(p.plate().vDeco().size(), 1u);
}

TEST(PlatedMeatObjTest, StickersDragAnywhereAndTheLastTouchedLiesOnTop) {
    Plating p(RECIPES[1]);
    p.pourWithLadle();
    p.choose(2, 3);
    p.choose(4, 1);
    ASSERT_EQ(p.plate().vDeco().size(), 2u);
    auto& first = p.h.get<eng::Image>(p.at("decoLayer/sticker0"));
    auto& second = p.h.get<eng::Image>(p.at("decoLayer/sticker1"));
    EXPECT_EQ(soundTimes(p.h, "SOUND_MATERIAL_PUTDOWN").size(), 2u);
    auto& layer = p.h.get<eng::Container>(p.at("decoLayer"));
    EXPECT_EQ(layer.indexOf(&second), 1);
    // The second lies over most of the first; a touch on the first's uncovered corner takes the first.
    const eng::Rect b1 = first.bounds(nullptr), b2 = second.bounds(nullptr);
    eng::Point corner{b1.x + 3, b1.y + 3};
    if (b2.contains(corner)) corner = {b1.right() - 3, b1.bottom() - 3};
    ASSERT_FALSE(b2.contains(corner));
    const float x0 = first.x(), y0 = first.y();
    p.h.drag(corner, {corner.x - 400, corner.y + 450}, 0.5);  // off the plate and off the screen
    EXPECT_FLOAT_EQ(first.x(), x0 - 400);
    EXPECT_FLOAT_EQ(first.y(), y0 + 450);
    EXPECT_EQ(layer.indexOf(&first), 1);
    // A sticker can be dragged again from wherever it lies; the decoration menu stays out of it.
    EXPECT_TRUE(p.menuShown());
    EXPECT_FALSE(p.h.get("Game/InGame/DisplayObj").visible());
    // After each move the choices are written again, each sticker a finger can reach as a drag from where
    // it lies now: the first lies wholly off the screen, so only the second is offered.
    ASSERT_LT(first.bounds(nullptr).right(), 0) << "the first sticker is meant to lie off the screen";
    auto expects = p.h.events("expect");
    ASSERT_GE(expects.size(), 2u);
    EXPECT_EQ(expects.back()["target"], "sticker1");
    EXPECT_NE(expects[expects.size() - 2]["target"], "sticker0");
    // Dragged half off the left edge, the second is offered from its part on the screen, and a finger
    // following that offer takes it.
    const eng::Point c2 = p.h.centreOf(&second);
    p.h.drag(c2, {2, c2.y}, 0.3);
    const eng::Rect half = second.bounds(nullptr).intersected({0, 0, 480, 800});
    ASSERT_LT(second.bounds(nullptr).x, 0);
    ASSERT_GT(half.width, 0);
    expects = p.h.events("expect");
    const auto offer = std::find_if(expects.rbegin(), expects.rend(), [](const nlohmann::json& e) {
        return e.value("target", "") == "sticker1";
    });
    ASSERT_NE(offer, expects.rend());
    EXPECT_EQ((*offer)["what"], "drag");
    EXPECT_EQ((*offer)["path"][0][0], std::lround(half.centre().x));
    EXPECT_EQ((*offer)["path"][0][1], std::lround(half.centre().y));
    const float x = second.x();
    const eng::Point at{(*offer)["path"][0][0].get<float>(), (*offer)["path"][0][1].get<float>()};
    p.h.drag(at, {at.x + 60, at.y}, 0.2);
    EXPECT_FLOAT_EQ(second.x(), x + 60) << "the offer does not take the sticker";
}

TEST(PlatedMeatObjTest, BitesEraseTheCutletAndItsDecorationsButNeverTheDishOrBottle) {
    Plating p(RECIPES[2]);
    p.pourWithLadle();
    p.choose(2, 0);
    auto& sticker = p.h.get<eng::Image>(p.at("decoLayer/sticker0"));
    const eng::Point onSticker = p.h.centreOf(&sticker);
    p.h.advance(0.5);
    PlatedMeatObj& plate = p.plate();
    plate.rendering();
    EXPECT_TRUE(plate.vDeco().empty());
    EXPECT_FALSE(p.h.get(p.at("meat")).visible());
    EXPECT_FALSE(p.h.get(p.at("decoLayer")).visible());
    plate.destroy();
    plate.setMoveEvent();

    const eng::Point onCutlet{236, 470};  // the cutlet's lower half, clear of the sauce and the sticker
    const eng::Point onDish{60, 430};     // the dish's rim, beside the cutlet
    const eng::Point onBottle{40, 200};   // the standing bottle
    eng::Bitmap before = plate.plateTexture()->readPixels();
    ASSERT_GT(before.pixel(int(onSticker.x), int(onSticker.y)) & 0xFF, 200u)
        << "the sticker was not flattened";
    ASSERT_GT(before.pixel(int(onCutlet.x), int(onCutlet.y)) & 0xFF, 200u) << "the cutlet was not flattened";
    EXPECT_EQ(before.pixel(int(onDish.x), int(onDish.y)) & 0xFF, 0u) << "the dish must stay its own picture";
    p.h.frames(1);
    eng::Bitmap screenBefore = PlindoUtil::captureStage(p.h.app().stage(), 0, 0, 480, 800);

    for (eng::Point at : {onSticker, onCutlet, onDish, onBottle}) p.h.tap(at.x, at.y);
    eng::Bitmap after = plate.plateTexture()->readPixels();
    EXPECT_EQ(after.pixel(int(onSticker.x), int(onSticker.y)) & 0xFF, 0u);
    EXPECT_EQ(after.pixel(int(onCutlet.x), int(onCutlet.y)) & 0xFF, 0u);
    // Away from the bites the plate picture is untouched.
    EXPECT_EQ(after.pixel(130, 420), before.pixel(130, 420));
    p.h.frames(1);
    eng::Bitmap screenAfter = PlindoUtil::captureStage(p.h.app().stage(), 0, 0, 480, 800);
    for (eng::Point at : {onDish, onBottle})
        EXPECT_EQ(screenAfter.pixel(int(at.x), int(at.y)), screenBefore.pixel(int(at.x), int(at.y)))
            << at.x << "," << at.y;
    EXPECT_EQ(plate.eatCnt(), 4);
    EXPECT_EQ(p.h.events("bite").size(), 4u);
    plate.removeMoveEvent();
    p.h.tap(onCutlet.x, onCutlet.y);
    EXPECT_EQ(plate.eatCnt(), 4);
}

TEST(PlatedMeatObjTest, EveryBiteCrunchesAndTheCookSpeaksOnBitesOneSixEleven) {
    Plating p(RECIPES[0]);
    p.pourWithLadle();
    PlatedMeatObj& plate = p.plate();
    plate.rendering();
    plate.destroy();
    plate.setMoveEvent();
    auto voices = [&] {
        return soundTimes(p.h, "SOUND_YOPPA_EAT0").size() + soundTimes(p.h, "SOUND_YOPPA_EAT1").size() +
               soundTimes(p.h, "SOUND_YOPPA_EAT2").size();
    };
    for (int bite = 1; bite <= 12; ++bite) {
        SCOPED_TRACE(::testing::Message() << "bite " << bite);
        const size_t voicesBefore = voices();
        const size_t crunchesBefore =
            soundTimes(p.h, "SOUND_EAT0").size() + soundTimes(p.h, "SOUND_EAT1").size();
        p.h.tap(240, 420);
        EXPECT_EQ(voices() - voicesBefore, (bite - 1) % 5 == 0 ? 1u : 0u);
        EXPECT_EQ(soundTimes(p.h, "SOUND_EAT0").size() + soundTimes(p.h, "SOUND_EAT1").size(),
                  crunchesBefore + 1);
        EXPECT_EQ(p.h.get<YoppaObj>("Game/InGame/YoppaObj").current(), "eat");
        p.h.advance(0.1);
    }
    // Both crunches turn up over a dozen bites.
    EXPECT_FALSE(soundTimes(p.h, "SOUND_EAT0").empty());
    EXPECT_FALSE(soundTimes(p.h, "SOUND_EAT1").empty());
}

TEST(PlatedMeatObjTest, ANewPlatingStartsCleanWithDishOneAndBottleZero) {
    Plating p(RECIPES[0]);
    p.pourWithLadle();
    p.choose(0, 5);
    p.choose(3, 4);
    p.choose(2, 1);
    // The kitchen enters the plating scene again (as after a replay of the same recipe).
    p.h.inGame().moveScene(10);
    p.h.advance(0.1);
    EXPECT_EQ(p.h.get<eng::MovieClip>(p.at("dish")).currentFrame(), 1);
    EXPECT_EQ(p.h.get<eng::MovieClip>(p.at("bottle")).currentFrame(), 0);
    EXPECT_TRUE(p.plate().vDeco().empty());
    EXPECT_EQ(p.h.get<eng::Container>(p.at("decoLayer")).numChildren(), 0u);
    EXPECT_FALSE(p.h.get(p.at("sourceT")).visible());
    EXPECT_FALSE(p.menuShown());
}

TEST(PlatedMeatObjTest, TheNextButtonEndsThePlatingAndTheEndingFollows) {
    for (const Recipe& r : RECIPES) {
        SCOPED_TRACE(r.plate);
        Plating p(r);
        p.pourWithLadle();
        p.h.tapOn("Game/InGame/nextBtn");
        EXPECT_FALSE(p.menuShown());
        EXPECT_FALSE(p.nextShown());
        ASSERT_TRUE(p.h.advanceUntil([&] { return sceneTime(p.h, r.scene + 1) >= 0; }, 5));
        EXPECT_TRUE(p.plate().visible());  // the plate stays for the ending
    }
}

// Closing the popup without a pick (its back button, or a touch beside the icons) also brings the plate's
// choices back, the next button first, so a player following the log is never left with nothing to do.
TEST(PlatedMeatObjTest, ThePopupClosedWithoutAPickOffersTheChoicesAgain) {
    for (bool viaBack : {true, false}) {
        SCOPED_TRACE(viaBack ? "back button" : "beside the icons");
        Plating p(RECIPES[0]);
        p.pourWithLadle();
        p.h.tapOn("Game/InGame/MenuObjDeco/icon0");
        p.h.advance(0.2);
        EXPECT_EQ(p.lastExpect().value("target", ""), "backBtn") << "the popup offers its back button last";
        if (viaBack)
            p.h.tapOn("Game/InGame/DisplayObj/backBtn");
        else
            p.h.tap(240, 700);
        p.h.advance(0.5);
        EXPECT_FALSE(p.h.get("Game/InGame/DisplayObj").visible());
        auto lines = p.h.events("expect");
        size_t first = lines.size() - 1;
        while (first > 0 && lines[first - 1]["t"] == lines.back()["t"]) --first;
        EXPECT_EQ(lines[first].value("target", ""), "nextBtn");
    }
}

// A sticker dragged when the app leaves stays where the finger had brought it: the later moves of that
// finger move nothing, the plate offers the sticker again from where it lies, and it can be dragged again.
TEST(PlatedMeatObjTest, AStickerDragCancelledByLeavingTheAppStaysWhereItWas) {
    Plating p(RECIPES[0]);
    p.pourWithLadle();
    p.choose(2, 0);
    auto& sticker = p.h.get<eng::Image>(p.at("decoLayer/sticker0"));
    const eng::Point from = p.h.centreOf(&sticker);
    const float x0 = sticker.x(), y0 = sticker.y();
    p.h.touch(0, eng::TouchPhase::Began, from.x, from.y);
    p.h.touch(0, eng::TouchPhase::Moved, from.x + 30, from.y - 20);
    p.h.background();
    p.h.foreground();
    p.h.touch(0, eng::TouchPhase::Moved, from.x + 120, from.y - 90);
    p.h.touch(0, eng::TouchPhase::Ended, from.x + 120, from.y - 90);
    EXPECT_FLOAT_EQ(sticker.x(), x0 + 30);
    EXPECT_FLOAT_EQ(sticker.y(), y0 - 20);
    const auto expects = p.h.events("expect");
    ASSERT_FALSE(expects.empty());
    EXPECT_EQ(expects.back()["target"], "sticker0");
    const eng::Point now = p.h.centreOf(&sticker);
    EXPECT_EQ(expects.back()["path"][0][0], std::lround(now.x));
    EXPECT_EQ(expects.back()["path"][0][1], std::lround(now.y));
    p.h.drag(now, {now.x - 50, now.y}, 0.2);
    EXPECT_FLOAT_EQ(sticker.x(), x0 - 20);
}
