// The pot's scripts: the action lists, the oil bottle, the frying and its clear, and the stop that leaves
// nothing sounding or moving, also when the recipe is played again.
#include <gtest/gtest.h>

#include <deque>

#include "engine/display/MovieClip.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/FryObjMeat.h"
#include "game/objects/FryObjPotato.h"
#include "game/objects/PotObj.h"
#include "game/objects/TongsObj.h"
#include "game/screens/InGame.h"
#include "tests/game/objects/RangeTestUtil.h"

using namespace kitchen_test;
using namespace range_test;

namespace {

// Gives the range 0.4 s to write its expect line, then makes the newest gesture asked for, its
// hold included. `back()` needs at least one such line, so the pause has to come first.
void lightBurner(GameHarness& h) {
    h.advance(0.4);
    perform(h, h.events("expect").back());
}

}  // namespace

// One pot goes through all five scenes, with `init()` before each `ready()`. Scene 25 comes right
// after 18, so it also shows that the curry list does not linger into a frying scene.
TEST(PotObjTest, SceneEighteenRunsTheCurryListTheOthersTheFryingList) {
    GameHarness h{atScene(5)};
    PotObj& pot = h.get<PotObj>(POT);
    const std::deque<std::string> frying = {"oil", "fryDish", "fry"};
    const std::deque<std::string> curry = {"butter", "dish", "handle1", "water", "curry", "handle2"};
    for (int scene : {5, 9, 16, 18, 25}) {
        SCOPED_TRACE(scene);
        pot.init();
        pot.ready(scene);
        EXPECT_EQ(pot.nowType(), "power");  // the burner comes first
        // The burner step is already current and is not in the list, which holds only the steps
        // still to come.
        EXPECT_EQ(pot.actArray(), scene == 18 ? curry : frying);
    }
}

// Three taps are made: one while the bottle slides in, which must do nothing, one after the slide,
// which tilts it, and one during the tilt, which must not pour again.
TEST(PotObjTest, TheOilBottleTakesOneTapOnlyAfterItsSlide) {
    GameHarness h{atScene(16)};
    h.advance(0.4);
    const eng::Point knob = h.centreOf(std::string(RANGE) + "/power");
    h.touch(0, eng::TouchPhase::Began, knob.x, knob.y);
    h.frames(30);  // lit on the 31st call: the bottle starts sliding in
    h.touch(0, eng::TouchPhase::Ended, knob.x, knob.y);
    ASSERT_EQ(h.get<PotObj>(POT).nowType(), "oil");
    auto& bottle = h.get<eng::DisplayObject>(std::string(POT) + "/oilBottle");
    // Pours are counted against this starting value, so the checks below measure only what the
    // taps add.
    const size_t pours = soundTimes(h, SoundMgr::SOUND_WATER_POUR).size();
    h.advance(0.2);  // sliding in
    h.tap(bottle.x(), bottle.y());
    h.advance(0.1);
    EXPECT_FLOAT_EQ(bottle.rotation(), 0);
    h.advance(0.3);
    h.tap(bottle.x(), bottle.y());
    h.advance(0.1);
    EXPECT_LT(bottle.rotation(), 0) << "tilting";
    h.tap(bottle.x(), bottle.y());
    h.advance(1.0);
    EXPECT_EQ(soundTimes(h, SoundMgr::SOUND_WATER_POUR).size(), pours + 1);
    h.advance(2.0);
    EXPECT_EQ(h.get<PotObj>(POT).nowType(), "fryDish");
    // Asked again after the step has moved on, so that a second pour started late by the third tap
    // would show here.
    EXPECT_EQ(soundTimes(h, SoundMgr::SOUND_WATER_POUR).size(), pours + 1);
}

// What the child hears: 1.2 s after the pour the oil starts to sizzle, looping, and it goes on until the
// frying sound takes over.
TEST(PotObjTest, TheOilSizzlesFromThePourUntilTheFrying) {
    // Scene 18 is left out because its list has no oil step.
    for (int scene : {5, 9, 16, 25}) {
        SCOPED_TRACE(scene);
        GameHarness h{atScene(scene)};
        lightBurner(h);
        PotObj& pot = h.get<PotObj>(POT);
        ASSERT_TRUE(playUntil(h, [&] { return pot.nowType() == "fryDish"; }));
        const std::vector<double> pour = soundTimes(h, SoundMgr::SOUND_WATER_POUR);
        const std::vector<double> sizzle = soundTimes(h, SoundMgr::SOUND_OIL1);
        ASSERT_EQ(pour.size(), 1u);
        ASSERT_EQ(sizzle.size(), 1u) << "the oil never sizzles";
        // The times are read from the log, which rounds them, so that rounding is allowed on top
        // of two frames.
        EXPECT_NEAR(sizzle[0] - pour[0], 1.2, 2 * FRAME + GameHarness::LOG_TIME_ROUNDING);
        const auto loops = h.events("loop");
        ASSERT_FALSE(loops.empty());
        EXPECT_EQ(loops.back()["name"], SoundMgr::SOUND_OIL1);
        EXPECT_TRUE(loops.back()["on"].get<bool>());
        EXPECT_TRUE(pot.potSoundPlaying());
        ASSERT_TRUE(playUntil(h, [&] { return pot.nowType() == "fry"; }));
        const auto now = h.events("loop");
        // At least three lines are needed: oil on, oil off, frying sound on. They are read from
        // the end, so the oil must stop before the frying sound starts, and the sum +1 -1 +1
        // leaves one loop on.
        ASSERT_GE(now.size(), 3u);
        EXPECT_EQ(now[now.size() - 2]["name"], SoundMgr::SOUND_OIL1);
        EXPECT_FALSE(now[now.size() - 2]["on"].get<bool>());
        EXPECT_EQ(now.back()["name"], SoundMgr::SOUND_FRYPAN_OIL);
        EXPECT_EQ(loopsOn(h), 1);
    }
}

TEST(PotObjTest, EightPotatoesFryWithinTwoSecondsAndTheSceneClearsFourSecondsAfterFry) {
    GameHarness h{atScene(9)};
    lightBurner(h);
    PotObj& pot = h.get<PotObj>(POT);
    ASSERT_TRUE(playUntil(h, [&] { return pot.nowType() == "fry"; }));
    EXPECT_EQ(h.events("fry_drop").size(), 8u);
    // `playUntil` stops once the step is "fry", so the newest pot_act line gives its start. The
    // marks below are measured from that time and not from now, so frames spent in the last
    // gesture do not shift them.
    const double fryAt = h.events("pot_act").back().value("t", 0.0);
    std::vector<FryObjPotato*> potatoes;
    for (int i = 0; i < 8; ++i)
        potatoes.push_back(&h.get<FryObjPotato>(std::string(POT) + "/potato" + std::to_string(i)));
    advanceTo(h, fryAt, 2.0 + FRAME);
    for (FryObjPotato* p : potatoes) EXPECT_TRUE(p->visible()) << p->name();
    // The clear is bracketed: two frames before the 4 s mark the scene must still be 9, and two
    // frames after it the change must have sounded.
    advanceTo(h, fryAt, 4.0 - 2 * FRAME);
    h.shootIfAsked("potatoes_frying");
    EXPECT_EQ(h.get<InGame>("Game/InGame").cScene(), 9);
    // Earlier scene changes may already be in the log, so only one at or after `fryAt` would be
    // too soon.
    EXPECT_TRUE(soundTimes(h, SoundMgr::SOUND_SCENE_CHANGE).empty() ||
                soundTimes(h, SoundMgr::SOUND_SCENE_CHANGE).back() < fryAt);
    advanceTo(h, fryAt, 4.0 + 2 * FRAME);
    ASSERT_FALSE(soundTimes(h, SoundMgr::SOUND_SCENE_CHANGE).empty());
    EXPECT_NEAR(soundTimes(h, SoundMgr::SOUND_SCENE_CHANGE).back() - fryAt, 4.0, 2 * FRAME);
    h.advance(1.0);
    for (FryObjPotato* p : potatoes) EXPECT_GE(p->fryFrames(), FryObj::FRIED_AFTER) << p->name();
}

// The second run starts from the `moveScene(5)` that ends the first, on the same pot and meat, so
// anything the stop leaves behind would spoil it.
TEST(PotObjTest, AfterTheSceneNothingSoundsOrMovesAlsoOnAReplay) {
    GameHarness h{atScene(5)};
    InGame& game = h.get<InGame>("Game/InGame");
    PotObj& pot = h.get<PotObj>(POT);
    auto& meat = h.get<FryObjMeat>(std::string(POT) + "/meat");
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        lightBurner(h);
        ASSERT_TRUE(playUntil(h, [&] { return pot.nowType() == "fry"; }));
        h.advance(3.0);
        EXPECT_TRUE(meat.frying());
        EXPECT_TRUE(pot.potSoundPlaying());
        // `loopsOn` adds up the whole log, both runs included. A loop left on by the first run
        // would make this 2 in the second.
        EXPECT_EQ(loopsOn(h), 1) << "one pot sound at a time";
        ASSERT_TRUE(h.advanceUntil([&] { return game.cScene() == 6; }, 5));
        EXPECT_FALSE(pot.potSoundPlaying());
        EXPECT_EQ(loopsOn(h), 0);
        EXPECT_FALSE(meat.frying());
        EXPECT_FALSE(meat.visible());
        // The height is taken after the clear and compared half a second later; a meat still
        // bobbing would have moved.
        const float y = h.get<eng::DisplayObject>(std::string(POT) + "/meat/obj").y();
        h.advance(0.5);
        EXPECT_FLOAT_EQ(h.get<eng::DisplayObject>(std::string(POT) + "/meat/obj").y(), y);
        game.moveScene(5);  // the same recipe again
    }
}

// Frame 0 of the picture is raw and frame 1 fried. The second run follows a `destroy()`, so a
// frying count kept from the first would turn the piece too early.
TEST(PotObjTest, APieceStartedAgainAfterDestroyStartsRaw) {
    GameHarness h{atScene(25)};
    auto& fmeat = h.get<FryObjMeat>(std::string(POT) + "/fmeat");
    auto& look = h.get<eng::MovieClip>(std::string(POT) + "/fmeat/obj/fryFMeat");
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        fmeat.init();
        EXPECT_EQ(look.currentFrame(), 0);
        EXPECT_TRUE(fmeat.visible());
        // Half a frame beyond the delay keeps rounding from deciding whether the frying has begun.
        h.advance(FryObj::BOB_DELAY + FRAME / 2);
        EXPECT_TRUE(fmeat.frying());
        // The change is pinned to a window of two frames: still raw at `FRIED_AFTER - 2`, fried
        // once two more have passed.
        h.frames(FryObj::FRIED_AFTER - 2);
        EXPECT_EQ(look.currentFrame(), 0);
        h.frames(2);
        EXPECT_EQ(look.currentFrame(), 1);
        fmeat.destroy();
        EXPECT_FALSE(fmeat.frying());
        EXPECT_FALSE(fmeat.visible());
    }
}

// Each scene gets a fresh harness, so the event counts belong to that scene alone. `lightBurner`
// is not needed, because `playUntil` also answers the line already waiting, which is the burner's.
TEST(PotObjTest, EachCutletScenePlaysToItsClearWithItsOwnCutlet) {
    struct Case {
        int scene;
        const char* piece;
        int tongsType;
    };
    for (const Case c : {Case{5, "meat", 4}, Case{16, "cmeat", 5}, Case{25, "fmeat", 6}}) {
        SCOPED_TRACE(c.scene);
        GameHarness h{atScene(c.scene)};
        h.advance(0.4);
        PotObj& pot = h.get<PotObj>(POT);
        auto& tongs = h.get<TongsObj>("Game/InGame/tongsLayer/TongsObj");
        ASSERT_TRUE(playUntil(h, [&] { return pot.nowType() == "fry"; }));
        ASSERT_EQ(h.events("fry_pick").size(), 1u);
        EXPECT_EQ(h.events("fry_pick")[0]["tongs"], c.tongsType);
        // By the time "fry" begins the tongs have let go: type 0 is open and empty.
        EXPECT_EQ(tongs.type(), 0);
        ASSERT_TRUE(h.advanceUntil([&] { return h.get<InGame>("Game/InGame").cScene() == c.scene + 1; }, 8));
        EXPECT_GE(h.events("fry_drop").size(), 1u);
        EXPECT_FALSE(h.get<FryObj>(std::string(POT) + "/" + c.piece).visible());
    }
}
