// The title screen driven as a child does: the start tap and the wait for an interstitial, the sound
// switch, the more-games link, the title's language and the version label.
#include "game/screens/Intro.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/display/Button.h"
#include "engine/display/MovieClip.h"
#include "engine/text/TextField.h"
#include "game/app/Game.h"
#include "game/app/Main.h"
#include "game/manager/AdMgr.h"
#include "game/manager/HouseAdMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/screens/InGame.h"
#include "game/ui/PopLoading.h"
#include "tests/harness/GameHarness.h"

namespace {

// One frame of game time at 60 frames a second. Timed expectations allow this much slack, because
// a change can only show on a frame.
constexpr double FRAME = 1.0 / 60.0;
constexpr float BG_X = 240, BG_Y = 300;  // on the background, clear of every button

// Reads only the overlay's own visible flag, so the loading event log is checked separately for
// when it was shown and hidden.
bool loadingShown(GameHarness& h) {
    return h.get("Main/PopLoading").visible();
}

// Taps the background and answers the time of the frame that ran the first check.
double tapTitle(GameHarness& h) {
    h.touch(0, eng::TouchPhase::Began, BG_X, BG_Y);
    // The clock is read between press and release because the press already sets off the first
    // check. Reading it after the release could count later frames into every wait measured from
    // it.
    double t = h.now();
    h.touch(0, eng::TouchPhase::Ended, BG_X, BG_Y);
    return t;
}

}  // namespace

TEST(IntroTest, ChildrenBottomToTopInTheirPlaces) {
    GameHarness h;
    auto* intro = &h.get<Intro>("Game/Intro");
    ASSERT_NE(intro, nullptr);
    EXPECT_TRUE(intro->visible());
    const std::vector<std::string> order = {"bg",         "verTxt",      "title",       "tabStart",
                                            "onSoundBtn", "offSoundBtn", "moreGamesBtn"};
    // The count is asserted first so that the loop below never asks for a child that is not there,
    // and so that an extra child fails too.
    ASSERT_EQ(intro->numChildren(), order.size());
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(intro->childAt(i)->name(), order[i]) << i;

    auto* title = &h.get<eng::MovieClip>("Game/Intro/title");
    auto* hint = &h.get("Game/Intro/tabStart");
    auto* on = &h.get<eng::Button>("Game/Intro/onSoundBtn");
    auto* more = &h.get("Game/Intro/moreGamesBtn");
    auto* ver = &h.get<eng::TextField>("Game/Intro/verTxt");
    // The stage is 480 units wide and positions are cut to whole units: a title 301 wide would
    // leave 179, half of that is 89.5, and x must be 89.
    EXPECT_EQ(title->x(), std::floor((480 - title->width()) * 0.5f));
    EXPECT_EQ(hint->x(), 240);
    EXPECT_EQ(hint->y(), 640);
    // With x at 240, a pivot at half the width centres the hint on the stage. The bounds are taken
    // in the hint's own space, so its pulsing scale does not change the width measured here.
    EXPECT_EQ(hint->pivotX(), std::floor(hint->bounds(hint).width / 2));
    EXPECT_EQ(on->x(), std::floor(480 - on->width()));
    EXPECT_EQ(on->y(), 0);
    // Both sound buttons share one spot, so switching the sound looks like one button changing its
    // face.
    EXPECT_EQ(h.get("Game/Intro/offSoundBtn").x(), on->x());
    EXPECT_EQ(more->x(), 0);
    EXPECT_EQ(more->y(), 470);
    EXPECT_EQ(ver->x(), 360);
    EXPECT_EQ(ver->y(), 690);
    EXPECT_EQ(ver->fontName(), "GodoB");
    EXPECT_EQ(ver->fontColor(), 0xFFFFFFu);
    EXPECT_TRUE(ver->fontFound());
    EXPECT_LE(ver->textWidth(), 100) << "the version label must fit its 100-unit box";
    EXPECT_TRUE(AdMgr::getInstance().bannerVisible());
}

TEST(IntroTest, TitleDropsInFromAboveAndLandsAtTen) {
    GameHarness h;
    auto* title = &h.get<eng::MovieClip>("Game/Intro/title");
    EXPECT_LT(title->y(), 0) << "the title starts above the screen";
    h.advance(0.75);
    // At y = -height the title's lower edge would just touch the top of the screen, so a larger y
    // means part of it has already come into view.
    EXPECT_GT(title->y(), -title->height());
    // Together with the 0.75 seconds above this makes 1.5 seconds and one frame, by when the drop
    // must be over, since y is compared exactly with 10.
    h.advance(0.75 + FRAME);
    EXPECT_EQ(title->y(), 10);
    h.advance(1);
    EXPECT_EQ(title->y(), 10);
}

TEST(IntroTest, VersionLabelPrintsTheVersionAsADecimalNumber) {
    struct Case {
        double version;
        std::string label;
    };
    for (const Case& c :
         {Case{1.0, "Ver. PLINDO1"}, Case{1.1, "Ver. PLINDO1.1"}, Case{2.25, "Ver. PLINDO2.25"}}) {
        // Without the boot the title is not built yet, which leaves room to set the version before
        // the label reads it.
        GameHarness h({.boot = false});
        Main::GAME_VERSION = c.version;  // as if the descriptor said so; the label is built after this
        ASSERT_TRUE(h.advanceUntil([&] { return h.firstTime("screen", "name", "intro") >= 0; }, 5));
        EXPECT_EQ(h.get<eng::TextField>("Game/Intro/verTxt").text(), c.label);
    }
}

// After the start tap the loading overlay covers the title while the game checks once a second, five
// times at most, for an interstitial: the kitchen starts at the first check that finds one ready (the tap
// itself is the first), and after the fifth regardless.
TEST(IntroTest, TheKitchenStartsAtTheFirstCheckWithAnInterstitialOrAfterFourSeconds) {
    struct Case {
        std::string name;
        double readyAfter;  // seconds after the tap the interstitial is ready (< 0: never)
        double starts;      // seconds after the tap the kitchen starts
    };
    // With checks at 0, 1, 2, 3 and 4 seconds, an interstitial ready at 2.5 is missed by the check
    // at 2 and found at 3. One that never comes lets the fifth check, at 4, start the kitchen.
    const std::vector<Case> cases = {
        {"ready at the tap", 0, 0},
        {"ready during the wait", 2.5, 3},
        {"never ready", -1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h;
        h.settleTitle();
        // This has to come before the tap, because the tap runs the first check itself.
        if (c.readyAfter == 0) AdMgr::getInstance().setPreloadedForTests(true);
        double t = tapTitle(h);
        if (c.starts > 0) {
            EXPECT_TRUE(loadingShown(h));
            if (c.readyAfter > 0) {
                h.advance(c.readyAfter);
                AdMgr::getInstance().setPreloadedForTests(true);
            }
            // Subtracting the present time makes the clock land two frames before the expected
            // start, however much the release and the wait for readiness have used up. The three
            // frames further down then carry it from two frames before to one frame after.
            h.advance(t + c.starts - 2 * FRAME - h.now());
            EXPECT_TRUE(loadingShown(h)) << "the overlay stays up through the wait";
            EXPECT_TRUE(h.get("Game/Intro").visible());
            EXPECT_LT(h.firstTime("screen", "name", "ingame"), 0);
            h.advance(3 * FRAME);
        }
        double kitchen = h.firstTime("screen", "name", "ingame");
        ASSERT_GE(kitchen, 0);
        EXPECT_NEAR(kitchen - t, c.starts, FRAME + GameHarness::LOG_TIME_ROUNDING);
        EXPECT_FALSE(loadingShown(h));
        EXPECT_FALSE(h.get("Game/Intro").visible());
        EXPECT_TRUE(h.get("Game/InGame").visible());
        EXPECT_FALSE(h.game().houseAd()->visible());
        // The checks show the overlay once (calls do not nest), and it goes with the kitchen's start.
        auto loading = h.since("loading", t);
        // Exactly one show and one hide: a repeated show at each check would add events and fail
        // here.
        ASSERT_EQ(loading.size(), 2u);
        EXPECT_EQ(loading[0]["shown"], true);
        EXPECT_EQ(loading[1]["shown"], false);
        EXPECT_NEAR(loading[1]["t"].get<double>(), kitchen, 1e-9);
        if (c.starts == 0) {
            EXPECT_DOUBLE_EQ(loading[0]["t"].get<double>(), kitchen) << "shown and hidden together";
        }
    }
}

TEST(IntroTest, ASecondTapDuringTheWaitIsIgnored) {
    GameHarness h;
    h.settleTitle();
    double t = tapTitle(h);
    // The background stops taking touches at the first tap, which is what keeps the later taps
    // from starting another wait.
    EXPECT_FALSE(h.get("Game/Intro/bg").touchable());
    h.advance(1.5);
    h.tap(BG_X, BG_Y);
    h.advance(1);
    h.tap(BG_X + 50, BG_Y + 100);
    h.advanceUntil([&] { return h.firstTime("screen", "name", "ingame") >= 0; }, 6);
    // The extra taps come about 1.5 and 2.5 seconds after the first. Had either restarted the
    // wait, the kitchen would have come at about 5.5 or 6.5 seconds instead of 4.
    EXPECT_NEAR(h.firstTime("screen", "name", "ingame") - t, 4.0, FRAME + GameHarness::LOG_TIME_ROUNDING)
        << "the wait did not restart";
    // Long enough for a second wait begun by either extra tap to run out and log another kitchen,
    // which the count below would show.
    h.advance(5);
    int kitchens = 0;
    for (const auto& e : h.events("screen")) kitchens += e.value("name", "") == "ingame";
    EXPECT_EQ(kitchens, 1);
}

TEST(IntroTest, SoundOnAtTheTitlePlaysTheTitleSoundOnceAndTheButtonTurnsSoundOff) {
    GameHarness h;
    // The harness has already booted to the title when its constructor returns, so the sound is in
    // the log before any gesture.
    EXPECT_EQ(h.countSound("msound0"), 1);
    auto* on = &h.get<eng::Button>("Game/Intro/onSoundBtn");
    auto* off = &h.get<eng::Button>("Game/Intro/offSoundBtn");
    EXPECT_TRUE(on->visible());
    EXPECT_FALSE(off->visible());
    h.settleTitle();

    double t = h.now();
    h.tapOn(on);
    EXPECT_EQ(SoundMgr::getInstance().volume(), 0);
    EXPECT_FALSE(on->visible());
    EXPECT_TRUE(off->visible());
    EXPECT_TRUE(h.get("Game/Intro/bg").touchable()) << "a button press is not the start tap";
    EXPECT_TRUE(h.since("loading", t).empty());

    h.tapOn(off);
    EXPECT_EQ(SoundMgr::getInstance().volume(), 1);
    EXPECT_TRUE(on->visible());
    EXPECT_EQ(h.countSound("msound0"), 1) << "switching back on does not replay the title sound";
}

TEST(IntroTest, SoundOffWhenTheTitleOpensPlaysNoTitleSoundAndSwitchingOnDoesNotStartIt) {
    GameHarness h({.boot = false});
    // The volume must be zero before the title opens, since that is when it decides whether to
    // play its sound and which button to show.
    SoundMgr::getInstance().setVolume(0);  // switched off before the title came
    ASSERT_TRUE(h.advanceUntil([&] { return h.firstTime("screen", "name", "intro") >= 0; }, 5));
    auto* on = &h.get<eng::Button>("Game/Intro/onSoundBtn");
    auto* off = &h.get<eng::Button>("Game/Intro/offSoundBtn");
    EXPECT_FALSE(on->visible());
    EXPECT_TRUE(off->visible());
    h.settleTitle();

    h.tapOn(off);
    EXPECT_EQ(SoundMgr::getInstance().volume(), 1);
    EXPECT_TRUE(on->visible());
    EXPECT_FALSE(off->visible());
    h.advance(1);
    EXPECT_EQ(h.countSound("msound0"), 0);
}

TEST(IntroTest, MoreGamesOpensTheMakersPageInThePlayersLanguage) {
    for (std::string lang : {"en", "ko"}) {
        GameHarness h({.lang = lang});
        h.settleTitle();
        h.tapOn("Game/Intro/moreGamesBtn");
        // The base address is taken from the game itself, so what is pinned here is the language
        // query added to it.
        const std::string url = ConnectMgr::getInstance().baseUrl() + "?LANG=" + lang;
        ASSERT_EQ(h.fakes().urlOpener.urls.size(), 1u) << lang;
        EXPECT_EQ(h.fakes().urlOpener.urls[0], url);
        auto links = h.events("link");
        ASSERT_EQ(links.size(), 1u);
        EXPECT_EQ(links[0]["url"], url);
        EXPECT_TRUE(h.get("Game/Intro").visible()) << "the title stays";
        EXPECT_LT(h.firstTime("screen", "name", "ingame"), 0);
    }
}

TEST(IntroTest, TapHintPulsesEveryFrameUntilTheKitchenStarts) {
    GameHarness h;
    auto* hint = &h.get("Game/Intro/tabStart");
    // One full swing of sin takes 2π / 0.1 ≈ 63 frames.
    float lo = 2, hi = 0, last = hint->scaleX();
    for (int i = 0; i < 70; ++i) {
        h.frames(1);
        float s = hint->scaleX();
        EXPECT_NE(s, last) << "frame " << i;
        EXPECT_EQ(hint->scaleY(), s);
        lo = std::min(lo, s), hi = std::max(hi, s), last = s;
    }
    // The sine moves 0.1 a frame, so some frame falls within 0.05 of each peak. That misses the
    // extreme by at most about 0.00006 of scale, well inside the tolerance of 0.002.
    EXPECT_NEAR(lo, 0.95f, 0.002f);
    EXPECT_NEAR(hi, 1.05f, 0.002f);

    h.goToKitchen();
    // The hint is still in the tree after the title is left, so its scale can be compared over ten
    // more frames to show that the pulse has ended.
    float stopped = hint->scaleX();
    h.frames(10);
    EXPECT_EQ(hint->scaleX(), stopped);
}

TEST(IntroTest, TheLeftTitleTakesNoPresses) {
    GameHarness h;
    h.goToKitchen();
    double vol = SoundMgr::getInstance().volume();
    auto* intro = &h.get<Intro>("Game/Intro");
    for (const char* name : {"onSoundBtn", "offSoundBtn", "moreGamesBtn"}) {
        auto* b = &h.get(std::string("Game/Intro/") + name);
        // Checked before the tap, so a button that still takes touches is reported by name.
        EXPECT_FALSE(b->touchable()) << name;
        // Even if the hidden screen were drawn again, its buttons would not answer.
        intro->setVisible(true);
        h.tapOn(b);
        intro->setVisible(false);
    }
    EXPECT_EQ(SoundMgr::getInstance().volume(), vol);
    EXPECT_TRUE(h.fakes().urlOpener.urls.empty());
}
