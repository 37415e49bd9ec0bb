// The breading station through the kitchen: the flour bag's one tap and its fixed timeline ending in the
// egg scene, the five crumb taps with their lock ending in a cleared scene, and a replay starting clean.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/particles/ParticleSystem.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/DishObj.h"
#include "game/objects/MenuObjBatter.h"
#include "game/objects/ani/SceneClearAni.h"
#include "game/objects/ani/TouchArrowAni.h"
#include "game/screens/InGame.h"
#include "tests/game/objects/KitchenTestUtil.h"

using namespace kitchen_test;

namespace {

constexpr const char* STATION = "Game/InGame/MenuObjBatter";

std::string at(const std::string& child) {
    return std::string(STATION) + "/" + child;
}

// Waits for the tray to take touches, taps it and waits for the cutlet's drop and the script's start.
void tipTray(GameHarness& h) {
    h.advance(DishObj::TOUCH_DELAY + 0.35);  // past the scene wipe and the tray's slide
    h.tapOn("Game/InGame/DishObj/dish");
    h.advance(DishObj::CALLBACK_DELAY + 0.5);
}

}  // namespace

TEST(MenuObjBatterTest, TheFlourBagTakesOneTapAfterItsSlideAndLeadsToTheEggScene) {
    GameHarness h(atScene(2));
    tipTray(h);
    auto& meat = h.get<eng::MovieClip>(at("meat"));
    EXPECT_TRUE(meat.visible());
    EXPECT_EQ(meat.currentFrame(), 0);
    EXPECT_FLOAT_EQ(meat.y(), 290);
    auto& bag = h.get<eng::Image>(at("wheat"));
    EXPECT_TRUE(bag.visible());
    // During the 0.3 s slide a tap does nothing.
    const int clicks = h.countSound(SoundMgr::SOUND_CLICK);
    h.tapOn(at("wheat"));
    EXPECT_EQ(h.countSound(SoundMgr::SOUND_CLICK), clicks);
    h.advance(0.3);
    EXPECT_FLOAT_EQ(bag.x(), 412);
    EXPECT_FALSE(h.events("expect").empty());
    EXPECT_EQ(h.events("expect").back()["what"], "tap");

    h.tapOn(at("wheat"));
    const double t0 = h.now();
    EXPECT_EQ(h.countSound(SoundMgr::SOUND_CLICK), clicks + 1);
    h.tapOn(at("wheat"));  // later taps do nothing
    EXPECT_EQ(h.countSound(SoundMgr::SOUND_CLICK), clicks + 1);

    auto& flour = h.get<eng::ParticleSystem>(at("flour"));
    advanceTo(h, t0, 0.45);
    EXPECT_TRUE(flour.isEmitting());
    EXPECT_FALSE(h.events("emitter").empty());
    EXPECT_EQ(h.events("emitter").back()["name"], "flour");
    h.shootIfAsked("batter_flour");
    auto& heap = h.get<eng::Image>(at("plateWheat"));
    EXPECT_FALSE(heap.visible());
    advanceTo(h, t0, 1.25);
    EXPECT_TRUE(heap.visible());
    advanceTo(h, t0, 3.9);
    EXPECT_EQ(h.inGame().cScene(), 2);
    EXPECT_FLOAT_EQ(heap.alpha(), 1);
    advanceTo(h, t0, 4.05);
    EXPECT_EQ(h.inGame().cScene(), 3);  // at once: no success animation, no clear
    EXPECT_FALSE(h.get<SceneClearAni>("Game/InGame/SceneClearAni").visible());
    EXPECT_TRUE(soundTimes(h, SoundMgr::SOUND_SCENE_CHANGE).empty());
}

TEST(MenuObjBatterTest, FiveAcceptedCrumbTapsClearTheSceneAndTapsInTheLockOnlyClick) {
    GameHarness h(atScene(15));  // recipe 1's crumbs
    tipTray(h);
    auto& cutlet = h.get<eng::MovieClip>(at("cmeat"));
    EXPECT_EQ(cutlet.currentFrame(), 2);
    auto& coat = h.get<eng::Image>(at("powderCMeat"));
    auto& arrow = h.get<TouchArrowAni>("Game/InGame/TouchArrowAni");
    EXPECT_TRUE(arrow.visible());
    EXPECT_FLOAT_EQ(arrow.x(), MenuObjBatter::HINT_X);
    EXPECT_FLOAT_EQ(arrow.y(), MenuObjBatter::HINT_Y);
    EXPECT_FLOAT_EQ(coat.alpha(), 0);

    for (int tap = 1; tap <= 5; ++tap) {
        const int clicks = h.countSound(SoundMgr::SOUND_CLICK);
        h.tapOn(at("cmeat"));
        EXPECT_NEAR(coat.alpha(), 0.2 * tap, 1e-4) << "tap " << tap;
        EXPECT_EQ(h.countSound(SoundMgr::SOUND_POWDER), tap);
        if (tap < 5) {
            // Inside the lock a tap clicks but adds nothing.
            h.tapOn(at("cmeat"));
            EXPECT_EQ(h.countSound(SoundMgr::SOUND_CLICK), clicks + 2);
            EXPECT_NEAR(coat.alpha(), 0.2 * tap, 1e-4);
            h.advance(MenuObjBatter::RETOUCH_DELAY);
        }
        if (tap == 1) {
            EXPECT_FALSE(arrow.visible());  // hidden on the first accepted tap
        }
    }
    EXPECT_FLOAT_EQ(coat.alpha(), 1);
    EXPECT_TRUE(h.get<SceneClearAni>("Game/InGame/SceneClearAni").visible());
    EXPECT_EQ(h.events("emitter").size(), 5u);
    h.shootIfAsked("batter_crumbs");
    // After the fifth the cutlet ignores touches and the arrow never comes back.
    const int clicks = h.countSound(SoundMgr::SOUND_CLICK);
    h.tapOn(at("cmeat"));
    EXPECT_EQ(h.countSound(SoundMgr::SOUND_CLICK), clicks);
    EXPECT_EQ(h.countSound(SoundMgr::SOUND_POWDER), 5);
    EXPECT_FALSE(arrow.visible());
    EXPECT_EQ(h.inGame().cScene(), 15);  // the next scene only after the clear animation
    h.advance(2.3);
    EXPECT_EQ(h.inGame().cScene(), 16);
}

TEST(MenuObjBatterTest, PlayingTheRecipeAgainStartsWithNoHeapAndNoCoat) {
    GameHarness h(atScene(24));
    tipTray(h);
    for (int tap = 0; tap < 5; ++tap) {
        h.tapOn(at("fmeat"));
        h.advance(MenuObjBatter::RETOUCH_DELAY + 0.02);
    }
    EXPECT_FLOAT_EQ(h.get<eng::Image>(at("powderFMeat")).alpha(), 1);
    h.advance(2.5);
    // The same recipe again from its flour scene: heap hidden, the plain cutlet, coats cleared.
    h.inGame().moveScene(22);
    EXPECT_FALSE(h.get<eng::Image>(at("plateWheat")).visible());
    EXPECT_FALSE(h.get<eng::Image>(at("powderFMeat")).visible());
    EXPECT_FLOAT_EQ(h.get<eng::Image>(at("powderFMeat")).alpha(), 0);
    EXPECT_TRUE(h.get<eng::Image>(at("ironPlate")).visible());
    EXPECT_FALSE(h.get<eng::Image>(at("powderBox")).visible());
    tipTray(h);
    auto& fmeat = h.get<eng::MovieClip>(at("fmeat"));
    EXPECT_EQ(fmeat.currentFrame(), 0);
    EXPECT_FLOAT_EQ(fmeat.rotation(), 0);
    EXPECT_FLOAT_EQ(fmeat.alpha(), 1);
    EXPECT_FLOAT_EQ(fmeat.x(), 100);
}

// The crumb hint points at the cutlet the child taps and keeps off the cook's face behind the box, in every
// recipe and all through the finger's bob: not a pixel of it over the face.
TEST(MenuObjBatterTest, TheCrumbHintPointsAtTheCutletAndLeavesTheCooksFaceClear) {
    const struct {
        int scene;
        const char* cutlet;
    } cases[] = {{4, "meat"}, {15, "cmeat"}, {24, "fmeat"}};
    for (const auto& c : cases) {
        SCOPED_TRACE("scene " + std::to_string(c.scene));
        GameHarness h(atScene(c.scene));
        tipTray(h);
        auto& arrow = h.get<TouchArrowAni>("Game/InGame/TouchArrowAni");
        ASSERT_TRUE(arrow.visible());
        const eng::Rect cutlet = h.get(at(c.cutlet)).bounds(nullptr);
        EXPECT_TRUE(cutlet.contains({arrow.x(), arrow.y()}))
            << "the finger's tip at " << arrow.x() << ", " << arrow.y() << " is not on the cutlet";
        const eng::Rect face = cookFace(h);
        ASSERT_GT(face.width * face.height, 0);
        auto& cook = h.get<eng::DisplayObject>("Game/InGame/YoppaObj");
        int worst = 0;
        for (int i = 0; i < 12; ++i) {  // a whole bob of the finger
            const int n = pixelsOver(h, arrow, cook, face);
            if (n < 0) GTEST_SKIP() << "no renderer draws here";
            worst = std::max(worst, n);
            h.frames(5);
        }
        EXPECT_EQ(worst, 0) << "the hint covers the cook's face";
        h.shootIfAsked("batter_hint_" + std::to_string(c.scene));
    }
}
