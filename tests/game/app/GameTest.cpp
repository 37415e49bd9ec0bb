// The root: its children in order, screen changes by navigation event, and pause/continue routing.
#include <gtest/gtest.h>

#include "game/app/Game.h"
#include "game/app/Main.h"
#include "game/events/NavigationEvent.h"
#include "game/manager/SoundMgr.h"
#include "game/screens/InGame.h"
#include "game/screens/Intro.h"
#include "tests/harness/GameHarness.h"

// Boots the whole game in a harness and checks its root from outside: the child order, the one
// navigation event that swaps the title for the kitchen, and the sound volume across a pause.
// Navigation events are dispatched on the title screen, and their effect is read from the
// visibility of both screens. The volume lives in a singleton, so the pause tests read it there
// after going through the root or the harness.
TEST(GameRoot, ChildrenBottomToTop) {
    GameHarness h;
    Game& g = h.game();
    ASSERT_EQ(g.numChildren(), 4u);
    EXPECT_EQ(g.childAt(0)->name(), "InGame");
    EXPECT_EQ(g.childAt(1)->name(), "Intro");
    EXPECT_EQ(g.childAt(2)->name(), "HouseAdMgr");
    EXPECT_EQ(g.childAt(3)->name(), "Bgmask_H");
    EXPECT_TRUE(g.intro()->visible());
    EXPECT_FALSE(g.inGame()->visible());
}

TEST(GameRoot, OnlyIntroToGameChangesTheScreen) {
    GameHarness h;
    // The type is right in both events here, but one id names the reverse move and the other is
    // absent, so the title must stay.
    NavigationEvent other(NavigationEvent::CHANGE_SCREEN, {{"id", "gameToIntro"}}, true);
    h.game().intro()->dispatchEvent(other);
    NavigationEvent noId(NavigationEvent::CHANGE_SCREEN, {}, true);
    h.game().intro()->dispatchEvent(noId);
    EXPECT_TRUE(h.game().intro()->visible());
    EXPECT_FALSE(h.game().inGame()->visible());

    NavigationEvent go(NavigationEvent::CHANGE_SCREEN, {{"id", "introToGame"}}, true);
    h.game().intro()->dispatchEvent(go);
    EXPECT_FALSE(h.game().intro()->visible());
    EXPECT_TRUE(h.game().inGame()->visible());
    EXPECT_EQ(h.inGame().cScene(), 0);
}

TEST(GameRoot, PauseBeforeAnyScreenChangesNothing) {
    GameHarness::Options o;
    o.boot = false;
    GameHarness h(o);
    h.advance(0.2);  // the root exists, the logo is still up, no screen shown
    ASSERT_NE(h.main().root(), nullptr);
    h.game().pauseGame();
    EXPECT_DOUBLE_EQ(SoundMgr::getInstance().volume(), 1);
    h.game().continueGame();
    EXPECT_DOUBLE_EQ(SoundMgr::getInstance().volume(), 1);
}

TEST(GameRoot, PauseOnTheTitleSilencesAndContinueRestoresTheSwitch) {
    GameHarness h;
    h.background();
    EXPECT_DOUBLE_EQ(SoundMgr::getInstance().volume(), 0);
    h.foreground();
    EXPECT_DOUBLE_EQ(SoundMgr::getInstance().volume(), 1);

    SoundMgr::getInstance().setVolume(0);  // the child switched sound off: it stays off after a pause
    // With the volume already 0 before the pause, a resume that simply set 1 would pass the steps
    // above and fail here.
    h.background();
    h.foreground();
    EXPECT_DOUBLE_EQ(SoundMgr::getInstance().volume(), 0);
}

TEST(GameRoot, TheKitchenMusicPlaysWhenTheKitchenStarts) {
    GameHarness h;
    h.goToKitchen();
    auto sounds = h.events("sound");
    ASSERT_FALSE(sounds.empty());
    double kitchen = h.firstTime("screen", "name", "ingame");
    bool music = false;
    // Only music0 entries from the kitchen's first appearance onwards count; one logged at that
    // same time is accepted.
    for (const auto& s : sounds) music = music || (s["name"] == "music0" && s["t"].get<double>() >= kitchen);
    EXPECT_TRUE(music);
}
