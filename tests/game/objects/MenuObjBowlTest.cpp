// The sauce bowl station through the kitchen: the salad's four trays and two squeezes, the sauce bowl's
// three trays, one squeeze and 140 counted stirring moves, and what the bottle ignores.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/BowlObj.h"
#include "game/objects/DishObj.h"
#include "game/objects/MenuObjBowl.h"
#include "game/objects/ani/SceneClearAni.h"
#include "game/objects/ani/SourceAni.h"
#include "game/objects/ani/TouchArrowAni.h"
#include "game/screens/InGame.h"
#include "tests/game/objects/KitchenTestUtil.h"

using namespace kitchen_test;

namespace {

constexpr const char* STATION = "Game/InGame/MenuObjBowl";
constexpr const char* BOWL = "Game/InGame/MenuObjBowl/BowlObj";
constexpr const char* HANDLE = "Game/InGame/MenuObjBowl/handle1";
constexpr const char* BOTTLE = "Game/InGame/SourceAni";
constexpr const char* TRAY = "Game/InGame/DishObj/dish";

std::string bowl(const std::string& child) {
    return std::string(BOWL) + "/" + child;
}

// Taps the tray `n` times, each as soon as it takes touches.
void tapTrays(GameHarness& h, int n) {
    auto& tray = h.get<eng::Image>(TRAY);
    for (int i = 0; i < n; ++i) {
        ASSERT_TRUE(h.advanceUntil([&] { return tray.touchable(); }, 3)) << "tray " << i;
        h.tapOn(TRAY);
    }
}

// Waits until the bottle listens (its touch arrow is up), taps it and answers the time of the tap.
double squeeze(GameHarness& h) {
    auto& arrow = h.get<TouchArrowAni>("Game/InGame/TouchArrowAni");
    EXPECT_TRUE(h.advanceUntil([&] { return arrow.visible() && arrow.alpha() >= 1; }, 5));
    const double t = h.now();
    h.tapOn(BOTTLE);
    return t;
}

}  // namespace

TEST(MenuObjBowlTest, TheSaladNeedsFourTraysAndTwoSqueezesAndNoStirring) {
    GameHarness h(atScene(7));
    auto& station = h.get<MenuObjBowl>(STATION);
    auto& bottle = h.get<SourceAni>(BOTTLE);
    auto& salad = h.get<eng::MovieClip>(bowl("mixture"));
    tapTrays(h, 3);
    h.advance(DishObj::CALLBACK_DELAY + 0.05);
    EXPECT_EQ(salad.currentFrame(), 2);
    EXPECT_FALSE(bottle.visible());  // three trays are not enough
    tapTrays(h, 1);
    h.advance(DishObj::CALLBACK_DELAY + 0.05);
    EXPECT_EQ(salad.currentFrame(), 3);
    EXPECT_TRUE(bottle.visible());
    EXPECT_EQ(bottle.act(), "a4");
    EXPECT_FLOAT_EQ(bottle.x(), 140);

    // Before its arrow shows, the bottle ignores a tap.
    h.tapOn(BOTTLE);
    EXPECT_EQ(bottle.act(), "a4");
    auto& arrow = h.get<TouchArrowAni>("Game/InGame/TouchArrowAni");
    const double t0 = squeeze(h);
    EXPECT_EQ(bottle.act(), "e4");
    h.tapOn(BOTTLE);  // the tap that starts a squeeze is the only one
    EXPECT_EQ(bottle.act(), "e4");
    auto& sauce1 = h.get<eng::Image>(bowl("source1"));
    advanceTo(h, t0, MenuObjBowl::SAUCE_DELAY - 0.05);
    EXPECT_FALSE(sauce1.visible());
    advanceTo(h, t0, MenuObjBowl::SAUCE_DELAY + 0.05);
    EXPECT_TRUE(sauce1.visible());

    h.advance(0.1);
    const double t1 = squeeze(h);
    EXPECT_EQ(station.sourceStep(), 1);
    EXPECT_FLOAT_EQ(arrow.x(), 90);  // the second arrow has its own place
    EXPECT_FLOAT_EQ(arrow.y(), 80);
    EXPECT_FLOAT_EQ(bottle.x(), 90);
    EXPECT_FLOAT_EQ(bottle.y(), 210);
    EXPECT_EQ(bottle.act(), "e1");
    auto& clear = h.get<SceneClearAni>("Game/InGame/SceneClearAni");
    ASSERT_TRUE(h.advanceUntil([&] { return clear.visible(); }, 4));
    advanceTo(h, t1, MenuObjBowl::SAUCE_DELAY + 1.0);
    EXPECT_TRUE(h.get<eng::Image>(bowl("source2")).visible());
    h.shootIfAsked("bowl_salad");
    EXPECT_FALSE(h.get<eng::Image>(HANDLE).visible());
    h.advance(2.3);
    EXPECT_EQ(h.inGame().cScene(), 8);
    EXPECT_FALSE(bottle.visible());  // the station's destroy stopped the bottle
}

TEST(MenuObjBowlTest, TheSauceBowlIsStirredOneHundredFortyCountedMoves) {
    GameHarness h(atScene(27));
    auto& station = h.get<MenuObjBowl>(STATION);
    tapTrays(h, 3);
    const double t0 = squeeze(h);
    auto& sauce = h.get<eng::Image>(bowl("source3"));
    auto& mix = h.get<eng::MovieClip>(bowl("mixture2"));
    auto& handle = h.get<eng::Image>(HANDLE);
    ASSERT_TRUE(h.advanceUntil([&] { return handle.touchable(); }, 5));
    // The sauce has faded in fully by now (2.6 s after the tap, over 2 s).
    advanceTo(h, t0, MenuObjBowl::SAUCE_DELAY + 2.05);
    ASSERT_FLOAT_EQ(sauce.alpha(), 1);

    const eng::Point grab = h.centreOf(HANDLE);
    h.touch(0, eng::TouchPhase::Began, grab.x, grab.y);
    auto move = [&](int i) {
        const double a = 2 * 3.14159265358979323846 * i / 12;
        h.touch(0, eng::TouchPhase::Moved, grab.x + 30 * static_cast<float>(std::cos(a)) - 40,
                grab.y + 20 * static_cast<float>(std::sin(a)) + 60);
    };
    for (int i = 0; i < 49; ++i) move(i);
    EXPECT_EQ(station.spinCount(), 49);
    EXPECT_TRUE(station.isMixing());
    auto& hint = h.get<eng::MovieClip>("Game/InGame/MenuObjBowl/spin");
    EXPECT_TRUE(hint.visible());  // the hint turns on while the child stirs
    EXPECT_GT(sauce.alpha(), 0);
    move(49);
    EXPECT_NEAR(sauce.alpha(), 0, 1e-4);  // transparent 50 moves after fully shown
    EXPECT_TRUE(sauce.visible());
    h.shootIfAsked("bowl_stir");
    for (int i = 50; i < 160; ++i) move(i);
    h.touch(0, eng::TouchPhase::Ended, grab.x, grab.y);
    EXPECT_EQ(station.spinCount(), MenuObjBowl::STIR_MOVES);
    EXPECT_FALSE(sauce.visible());  // hidden at the 140th
    EXPECT_EQ(mix.currentFrame(), 3);
    EXPECT_FLOAT_EQ(mix.rotation(), 0);
    EXPECT_EQ(soundTimes(h, SoundMgr::SOUND_MIX).size(), 1u);
    EXPECT_FALSE(station.isMixing());  // stopped at the 140th
    EXPECT_FALSE(hint.visible());
    // Hooks at counts 1, 61 and 121 only.
    EXPECT_EQ(soundTimes(h, SoundMgr::SOUND_HOOK_IN).size() + soundTimes(h, SoundMgr::SOUND_HOOK_OUT).size(),
              3u);
    EXPECT_FALSE(handle.touchable());
    auto& clear = h.get<SceneClearAni>("Game/InGame/SceneClearAni");
    h.advance(0.55);
    EXPECT_TRUE(clear.visible());
    EXPECT_FALSE(handle.visible());
}

// A child lets go of the spoon halfway and then leaves the app while stirring again: each time the bowl
// asks for the rest of the stirring, from where the spoon lies; leaving stops the mixing sound, which the
// next counted move starts again.
TEST(MenuObjBowlTest, LettingGoOrLeavingMidStirAsksForTheRestFromWhereTheSpoonLies) {
    GameHarness h(atScene(27));
    auto& station = h.get<MenuObjBowl>(STATION);
    tapTrays(h, 3);
    squeeze(h);
    auto& handle = h.get<eng::Image>(HANDLE);
    ASSERT_TRUE(h.advanceUntil([&] { return handle.touchable(); }, 5));
    const nlohmann::json first = h.events("expect").back();
    ASSERT_EQ(first["what"], "stir");
    const eng::Point grab = h.centreOf(HANDLE);
    auto stir = [&](int moves) {
        for (int i = 0; i < moves; ++i) {
            const double a = 2 * 3.14159265358979323846 * i / 12;
            h.touch(0, eng::TouchPhase::Moved, grab.x + 30 * static_cast<float>(std::cos(a)) - 40,
                    grab.y + 20 * static_cast<float>(std::sin(a)) + 60);
        }
    };
    h.touch(0, eng::TouchPhase::Began, grab.x, grab.y);
    stir(40);
    h.touch(0, eng::TouchPhase::Ended, grab.x, grab.y);
    const nlohmann::json afterLift = h.events("expect").back();
    ASSERT_EQ(afterLift["what"], "stir");
    EXPECT_LT(afterLift.value("repeat", 1), first.value("repeat", 1));
    EXPECT_TRUE(station.isMixing()) << "an ordinary lift lets the mixing sound run on";

    const eng::Point at = h.centreOf(HANDLE);
    h.touch(0, eng::TouchPhase::Began, at.x, at.y);
    stir(40);
    h.background();
    EXPECT_EQ(h.events("loop").back()["on"], false);
    const nlohmann::json afterLeaving = h.events("expect").back();
    ASSERT_EQ(afterLeaving["what"], "stir");
    EXPECT_LT(afterLeaving.value("repeat", 1), afterLift.value("repeat", 1));
    h.foreground();

    const eng::Point again = h.centreOf(HANDLE);
    h.touch(0, eng::TouchPhase::Began, again.x, again.y);
    stir(80);
    h.touch(0, eng::TouchPhase::Ended, again.x, again.y);
    EXPECT_EQ(station.spinCount(), MenuObjBowl::STIR_MOVES);
    const auto loops = h.events("loop");
    ASSERT_EQ(loops.size(), 4u);
    EXPECT_EQ(loops[2]["on"], true);
    EXPECT_FALSE(station.isMixing());
    EXPECT_EQ(h.events("expect").back()["what"], "none");
}
