// The mixing station through the kitchen: eggs that take one tap at a time, the whisk's counted moves
// with their sounds and stages, and the dip with the tongs clipped to the egg's surface.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/DishObj.h"
#include "game/objects/MenuObjMixMeat.h"
#include "game/objects/MixBowlObj.h"
#include "game/objects/TongsObj.h"
#include "game/screens/InGame.h"
#include "tests/game/objects/KitchenTestUtil.h"

using namespace kitchen_test;

namespace {

constexpr const char* STATION = "Game/InGame/MenuObjMixMeat";
constexpr const char* EGGS = "Game/InGame/MenuObjMixMeat/egg";
constexpr const char* WHISK = "Game/InGame/MenuObjMixMeat/whisk";
constexpr const char* BOWL = "Game/InGame/MenuObjMixMeat/MixBowlObj";

// Cracks the three eggs, each as soon as the eggs take a tap again; answers when the whisk listens.
void crackEggs(GameHarness& h) {
    auto& eggs = h.get<eng::MovieClip>(EGGS);
    ASSERT_TRUE(h.advanceUntil([&] { return eggs.touchable(); }, 2));
    for (int k = 1; k <= 3; ++k) {
        h.tapOn(EGGS);
        if (k < 3) {
            ASSERT_TRUE(h.advanceUntil([&] { return eggs.touchable(); }, 2));
        }
    }
    auto& whisk = h.get<eng::Image>(WHISK);
    ASSERT_TRUE(h.advanceUntil([&] { return whisk.touchable(); }, 3));
}

// Takes the whisk and circles with it where it came in (its head stays in the bowl), `moves` moves.
void beat(GameHarness& h, int moves, bool lift = true) {
    const eng::Point grab = h.centreOf(WHISK);
    h.touch(0, eng::TouchPhase::Began, grab.x, grab.y);
    for (int i = 0; i < moves; ++i) {
        const double a = 2 * 3.14159265358979323846 * i / 12;
        h.touch(0, eng::TouchPhase::Moved, grab.x + 30 * static_cast<float>(std::cos(a)) - 30,
                grab.y + 20 * static_cast<float>(std::sin(a)) + 40);
    }
    if (lift) h.touch(0, eng::TouchPhase::Ended, grab.x, grab.y);
}

}  // namespace

TEST(MenuObjMixMeatTest, EggsTakeOneTapAtATimeAndTheThirdBringsTheWhisk) {
    GameHarness h(atScene(3));
    auto& eggs = h.get<eng::MovieClip>(EGGS);
    auto& whisk = h.get<eng::Image>(WHISK);
    ASSERT_TRUE(h.advanceUntil([&] { return eggs.touchable(); }, 2));
    EXPECT_FLOAT_EQ(eggs.x(), MenuObjMixMeat::EGG_X);
    for (int k = 1; k <= 3; ++k) {
        h.tapOn(EGGS);
        const double t0 = h.now();
        EXPECT_EQ(eggs.currentFrame(), k);
        // While this egg cracks, taps do nothing.
        const int clicks = h.countSound(SoundMgr::SOUND_CLICK);
        h.advance(0.8);
        h.tapOn(EGGS);
        EXPECT_EQ(eggs.currentFrame(), k);
        EXPECT_EQ(h.countSound(SoundMgr::SOUND_CLICK), clicks);
        advanceTo(h, t0, 1.65);
        EXPECT_TRUE(h.get<eng::Image>(std::string(BOWL) + "/egg" + std::to_string(k)).visible());
        EXPECT_EQ(eggs.touchable(), k < 3);
        EXPECT_EQ(h.countSound(SoundMgr::SOUND_EGG_BREAK), k);
        if (k < 3) {
            advanceTo(h, t0, 2.1);
            EXPECT_FALSE(whisk.visible()) << "egg " << k << " must not bring the whisk";
        } else {
            advanceTo(h, t0, 1.95);
            EXPECT_FALSE(whisk.visible());
            advanceTo(h, t0, 2.05);
            EXPECT_TRUE(whisk.visible());  // 2.0 s after the third tap
        }
    }
    h.tapOn(EGGS);  // gone: nothing happens
    EXPECT_EQ(eggs.currentFrame(), 3);
    EXPECT_EQ(h.countSound(SoundMgr::SOUND_EGG_BREAK), 3);
}

TEST(MenuObjMixMeatTest, ADragThatNeverEntersTheBowlNeverCountsOrStartsTheMixingSound) {
    GameHarness h(atScene(3));
    crackEggs(h);
    const eng::Point grab = h.centreOf(WHISK);
    h.touch(0, eng::TouchPhase::Began, grab.x, grab.y);
    // Straight off to the right of the bowl, then to and fro out there.
    for (int i = 0; i < 60; ++i)
        h.touch(0, eng::TouchPhase::Moved, grab.x + 160 + (i % 2) * 10, grab.y - 60 - (i % 3) * 10);
    h.touch(0, eng::TouchPhase::Ended, grab.x + 160, grab.y - 60);
    EXPECT_EQ(h.get<MenuObjMixMeat>(STATION).spinCount(), 0);
    EXPECT_EQ(h.countSound(SoundMgr::SOUND_MIX), 0);
    EXPECT_FALSE(h.get<MenuObjMixMeat>(STATION).isMixing());
    EXPECT_TRUE(h.get<eng::Image>(WHISK).touchable());
}

TEST(MenuObjMixMeatTest, TwoHundredCountedMovesFinishTheBeatingWithTheFingerStillDown) {
    GameHarness h(atScene(3));
    crackEggs(h);
    auto& station = h.get<MenuObjMixMeat>(STATION);
    auto& mixture = h.get<eng::MovieClip>(std::string(BOWL) + "/mixture");
    beat(h, 20, false);
    EXPECT_EQ(station.spinCount(), 20);
    EXPECT_TRUE(mixture.visible());  // the beaten egg shows at the 20th
    EXPECT_EQ(h.countSound(SoundMgr::SOUND_MIX), 1);
    EXPECT_TRUE(station.isMixing());
    h.shootIfAsked("mix_whisk");
    h.touch(0, eng::TouchPhase::Ended, 0, 0);
    beat(h, 80, false);  // lifting the finger kept the count
    EXPECT_EQ(station.spinCount(), 100);
    EXPECT_EQ(mixture.currentFrame(), 1);
    EXPECT_FALSE(h.get<eng::Image>(std::string(BOWL) + "/egg1").visible());
    h.touch(0, eng::TouchPhase::Ended, 0, 0);
    beat(h, 130, false);  // 30 more than needed, the finger still down
    EXPECT_EQ(station.spinCount(), MenuObjMixMeat::STIR_MOVES);
    EXPECT_EQ(mixture.currentFrame(), 2);
    EXPECT_FALSE(h.get<eng::Image>(WHISK).touchable());
    EXPECT_EQ(h.countSound(SoundMgr::SOUND_MIX), 1);
    EXPECT_EQ(h.countSound(SoundMgr::SOUND_CHANGE), 1);
    EXPECT_FALSE(station.isMixing());  // stopped at the 200th
    const auto loops = h.events("loop");
    ASSERT_EQ(loops.size(), 2u);
    EXPECT_EQ(loops[0]["on"], true);
    EXPECT_EQ(loops[1]["on"], false);
    // Hooks at counts 1, 61, 121 and 181 only.
    EXPECT_EQ(h.countSound(SoundMgr::SOUND_HOOK_IN) + h.countSound(SoundMgr::SOUND_HOOK_OUT), 4);
    h.touch(0, eng::TouchPhase::Ended, 0, 0);
    // The tray comes 0.7 s later.
    h.advance(0.75);
    EXPECT_EQ(h.get<DishObj>("Game/InGame/DishObj").index(), 1);
}

TEST(MenuObjMixMeatTest, EachRecipeDipsItsCutletAndTheTongsEndClippedThenFree) {
    for (auto [scene, frame, tongsType] : {std::tuple{3, 1, 1}, std::tuple{14, 4, 2}, std::tuple{23, 7, 3}}) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        GameHarness h(atScene(scene));
        crackEggs(h);
        beat(h, 210);
        ASSERT_EQ(h.get<MenuObjMixMeat>(STATION).spinCount(), MenuObjMixMeat::STIR_MOVES);
        auto& dish = h.get<DishObj>("Game/InGame/DishObj");
        ASSERT_TRUE(h.advanceUntil([&] { return dish.visible(); }, 2));
        EXPECT_EQ(dish.index(), frame);
        h.advance(DishObj::TOUCH_DELAY + 0.05);
        h.tapOn("Game/InGame/DishObj/dish");
        const double t0 = h.now();
        auto& tongs = h.get<TongsObj>("Game/InGame/tongsLayer/TongsObj");
        auto& layer = h.get<eng::Container>("Game/InGame/tongsLayer");
        advanceTo(h, t0, DishObj::CALLBACK_DELAY + 0.1);
        EXPECT_TRUE(tongs.visible());
        EXPECT_EQ(tongs.type(), 0);
        advanceTo(h, t0, DishObj::CALLBACK_DELAY + 0.6);
        ASSERT_TRUE(layer.clipRect().has_value());
        EXPECT_FLOAT_EQ(layer.clipRect()->height, 440);
        advanceTo(h, t0, DishObj::CALLBACK_DELAY + 2.0);
        EXPECT_EQ(tongs.type(), tongsType);
        advanceTo(h, t0, DishObj::CALLBACK_DELAY + 3.2);
        EXPECT_EQ(h.inGame().cScene(), scene);
        advanceTo(h, t0, DishObj::CALLBACK_DELAY + 3.35);
        EXPECT_EQ(h.inGame().cScene(), scene + 1);  // at once, no clear animation
        // The crumb scene's start destroyed the station: tongs hidden, their layer no longer clipped.
        EXPECT_FALSE(tongs.visible());
        EXPECT_FALSE(layer.clipRect().has_value());
    }
}

// Leaving the app mid-beating takes the finger off the whisk and silences every sound: the station says
// the mixing stopped, asks for the rest of the beating from where the whisk lies, and the next counted
// move starts the mixing sound again.
TEST(MenuObjMixMeatTest, LeavingTheAppMidBeatingAsksForTheRestAndRestartsTheMixingSound) {
    GameHarness h(atScene(3));
    crackEggs(h);
    auto& station = h.get<MenuObjMixMeat>(STATION);
    const nlohmann::json first = h.events("expect").back();
    ASSERT_EQ(first["what"], "stir");
    beat(h, 50, false);
    h.background();
    auto loops = h.events("loop");
    ASSERT_EQ(loops.size(), 2u);
    EXPECT_EQ(loops[1]["on"], false);
    const nlohmann::json rest = h.events("expect").back();
    ASSERT_EQ(rest["what"], "stir");
    EXPECT_LT(rest.value("repeat", 1), first.value("repeat", 1)) << "only the rest of the beating";
    const eng::Point whiskAt = h.centreOf(WHISK);
    EXPECT_NEAR(rest["path"][0][0].get<float>(), whiskAt.x, 40) << "from where the whisk lies";
    h.foreground();
    h.touch(0, eng::TouchPhase::Ended, 0, 0);  // the finger the app took away lifts: nothing more
    EXPECT_EQ(h.events("expect").back(), rest);

    beat(h, 150);
    EXPECT_EQ(station.spinCount(), MenuObjMixMeat::STIR_MOVES);
    loops = h.events("loop");
    ASSERT_EQ(loops.size(), 4u);
    EXPECT_EQ(loops[2]["on"], true);
    EXPECT_EQ(loops[3]["on"], false);
    EXPECT_FALSE(station.isMixing());
}

// The cook watches from behind the bowl: once an egg is in the bowl nothing of the eggs stays over the
// cook's eyes, through the beating and the dip; and the empty carton leaves the stage entirely.
TEST(MenuObjMixMeatTest, TheEggsLeaveTheCooksFaceClearAndTheEmptyCartonLeavesTheStage) {
    GameHarness h(atScene(3));
    auto& station = h.get<MenuObjMixMeat>(STATION);
    auto& eggs = h.get<eng::MovieClip>(EGGS);
    ASSERT_TRUE(h.advanceUntil([&] { return eggs.touchable(); }, 2));
    const eng::Rect eyes = cookEyes(h);
    ASSERT_GT(eyes.width * eyes.height, 0);
    h.tapOn(EGGS);
    const double t0 = h.now();
    advanceTo(h, t0, 1.45);  // the first egg pours from its shells above the bowl
    const int pouring = pixelsDrawnBy(h, station, eyes);
    if (pouring < 0) GTEST_SKIP() << "no renderer draws here";
    // The check sees the eggs: while one pours from its shells above the bowl it does pass over the eyes.
    EXPECT_GT(pouring, 0);
    for (int k = 2; k <= 3; ++k) {
        ASSERT_TRUE(h.advanceUntil([&] { return eggs.touchable(); }, 2));
        h.tapOn(EGGS);
    }
    ASSERT_TRUE(h.advanceUntil([&] { return h.get<eng::Image>(WHISK).touchable(); }, 3));
    h.advance(0.5);
    EXPECT_GE(eggs.bounds(nullptr).x, 480) << "not a sliver of the empty carton on the stage";
    beat(h, 30, false);
    EXPECT_EQ(pixelsDrawnBy(h, station, eyes), 0) << "beating";
    h.shootIfAsked("mix_face_beating");
    h.touch(0, eng::TouchPhase::Ended, 0, 0);
    beat(h, 180);
    auto& dish = h.get<DishObj>("Game/InGame/DishObj");
    ASSERT_TRUE(h.advanceUntil([&] { return dish.visible(); }, 2));
    h.advance(DishObj::TOUCH_DELAY + 0.05);
    h.tapOn("Game/InGame/DishObj/dish");
    advanceTo(h, h.now(), DishObj::CALLBACK_DELAY + 1.0);  // the tongs go down into the egg
    EXPECT_EQ(pixelsDrawnBy(h, station, eyes), 0) << "dipping";
}

// The empty tongs that come for the cutlet, and the cutlet they lift out of the egg, never pass over the
// cook's eyes, in any recipe (the recipe 1 cutlet is held further left and smaller); the cutlet still comes
// up out of the egg and rises with the back ease to the tongs' height.
TEST(MenuObjMixMeatTest, TheTongsFetchAndLiftTheCutletBesideTheCooksEyes) {
    for (int scene : {3, 14, 23}) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        GameHarness h(atScene(scene));
        crackEggs(h);
        beat(h, 210);
        auto& dish = h.get<DishObj>("Game/InGame/DishObj");
        ASSERT_TRUE(h.advanceUntil([&] { return dish.visible(); }, 2));
        h.advance(DishObj::TOUCH_DELAY + 0.05);
        const eng::Rect eyes = cookEyes(h);
        ASSERT_GT(eyes.width * eyes.height, 0);
        auto& cook = h.get<eng::DisplayObject>("Game/InGame/YoppaObj");
        auto& tongs = h.get<TongsObj>("Game/InGame/tongsLayer/TongsObj");
        h.tapOn("Game/InGame/DishObj/dish");
        const double t0 = h.now();
        int worst = 0, sampled = 0;
        double worstAt = -1;
        float lowest = 0;
        while (h.inGame().cScene() == scene && h.now() < t0 + 5) {
            h.frames(5);
            if (!tongs.visible()) continue;
            const int n = pixelsOver(h, tongs, cook, eyes);
            if (n < 0) GTEST_SKIP() << "no renderer draws here";
            ++sampled;
            lowest = std::max(lowest, tongs.y());
            if (n > worst) worst = n, worstAt = h.now() - t0;
        }
        EXPECT_GT(sampled, 20);
        EXPECT_EQ(worst, 0) << "the tongs cover the cook's eyes " << worstAt << " s after the tap";
        EXPECT_GE(lowest, 440) << "they went down into the egg";
    }
}
