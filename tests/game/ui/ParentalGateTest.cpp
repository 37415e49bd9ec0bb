// The children's-app setting: every way out of the game stops at the parental gate until a grown-up types
// the number asked; the ads obey the rules of children's apps.
#include "game/ui/ParentalGate.h"

#include <gtest/gtest.h>

#include "game/app/Game.h"
#include "game/manager/HouseAdMgr.h"
#include "game/ui/PopExit.h"
#include "tests/game/manager/AdTestSupport.h"
#include "tests/game/objects/common/EndingTestUtil.h"

namespace {

// Taps one key per digit, in order, so "47" presses key4 and then key7. No confirming key is
// pressed: the tests expect the gate to have judged the answer and closed once the digits are in
// and one more frame has run.
void answer(GameHarness& h, const std::string& digits) {
    for (char d : digits) h.tapOn(std::string("Main/ParentalGate/panel/key") + d);
    h.frames(1);
}

// Read it only while the gate is open, and again after each opening, since the number asked may
// differ from the last one.
std::string rightAnswer() {
    return std::to_string(ParentalGate::instance()->asked());
}

// Off by one but still two digits long: 47 gives 48, while 99 gives 98, because 100 would need a
// third key press.
std::string wrongAnswer() {
    const int n = ParentalGate::instance()->asked();
    return std::to_string(n == 99 ? 98 : n + 1);
}

// Turns the children's setting on and fakes the web answers for the pictures that the house ad,
// the exit icon and the install offer load. The offer's picture is answered under its English name
// only.
GameHarness::Options familiesOptions(bool ending, const std::string& lang = "en") {
    GameHarness::Options o = adtest::options(lang, [](plat::FakeServices& f) {
        f.http.answer("http://pictures.test/b.png", adtest::png(480, 100));
        f.http.answer("http://127.0.0.1:8787/upload/icon/0.png", adtest::png(96, 96));
        f.http.answer("http://127.0.0.1:8787/upload/ad_plindo/o_en.png", adtest::png(300, 400));
    });
    o.families = true;
    if (ending) o.scene = 11;
    return o;
}

// One way out of the game. setUp may be null and runs once; act runs twice in the same game,
// before the wrong answer and before the right one, so it must work from the state its first run
// left behind.
struct Path {
    std::string what;  // the gate's name for it
    bool ending;       // played at the ending screen
    std::function<void(GameHarness&)> setUp;
    std::function<void(GameHarness&)> act;
    std::function<int(GameHarness&)> outcomes;  // how many times it left the game so far
};

// Counts every link opened since the harness started, so callers compare it with an earlier
// reading.
int links(GameHarness& h) {
    return static_cast<int>(h.fakes().urlOpener.urls.size());
}

}  // namespace

// Each path gets a game of its own and is tried twice: a wrong answer must leave the outcome count
// alone, and a right one must raise it by exactly one.
TEST(ParentalGateTest, EveryWayOutStopsAtTheGateUntilAGrownUpAnswers) {
    const std::vector<Path> paths = {
        {"moreGames", false, nullptr, [](GameHarness& h) { h.tapOn("Game/Intro/moreGamesBtn"); }, links},
        {"store", false, nullptr,
         [](GameHarness& h) {
             h.main().showPopup("ver_err");
             h.tapOn("Main/PopMsg/msgOk");
         },
         links},
        {"houseAd", false,
         [](GameHarness& h) {
             // The picture's name is joined to the base address given below, which makes the b.png
             // address that familiesOptions answers.
             h.game().houseAd()->init(nlohmann::json::array({{{"code", "G1"},
                                                              {"url", "market://details?id=com.plindo.g1"},
                                                              {"img", "b.png"},
                                                              {"title", "t"},
                                                              {"title_e", "t"},
                                                              {"score", 1}}}),
                                      "http://pictures.test/", 60, 0);
             h.frames(2);
         },
         [](GameHarness& h) { h.tapOn("Game/HouseAdMgr/houseAdBanner"); }, links},
        {"icon", false,
         [](GameHarness& h) {
             PopExit::getInstance().loadIcon(nlohmann::json::array(
                 {{{"thumbnail", "/upload/icon/0.png"}, {"code", "G0"}, {"url", "market://details?id=g0"}}}));
             h.frames(2);
         },
         [](GameHarness& h) {
             // Back toggles the popup. On the second run it is still open from the first, and
             // another back would close it and take the icon away.
             if (!PopExit::getInstance().isOpen()) h.back();
             h.frames(1);
             // The children's setting shows the banner without the icons: the icon is reached as the log
             // would reach it if it were shown.
             auto* icon = PopExit::getInstance().slots().front()->view;
             icon->setPosition(-204, -313);
             icon->setVisible(true);
             icon->setTouchable(true);
             h.tapOn(icon);
         },
         links},
        {"store", false,
         [](GameHarness& h) {
             // The single offer has the code "o", which leads to the faked picture o_en.png.
             AdMgr::getInstance().init(
                 {{"install_applist",
                   nlohmann::json::array({adtest::offer("com.plindo.o", true, false, true, "o")})}},
                 &h.main());
             adtest::kitchen(h);
             h.tapOn("Game/InGame/adfreeHolder/adfreeBtn");
             h.advance(0.4);
         },
         [](GameHarness& h) { h.tapOn("Game/InGame/adfreeHolder/installOffer/picture"); }, links},
        {"share", true, [](GameHarness& h) { h.advance(0.6); },
         [](GameHarness& h) {
             h.tapOn(ending_test::at("mailBtn"));
             // The gate asks once the picture is saved (written off the frame).
             ending_test::waitForSaves(h);
         },
         [](GameHarness& h) {
             // Sharing opens no link, so the calls that reach the native extension are counted
             // instead.
             return static_cast<int>(
                 h.fakes().nativeExtensions.context(ContactMgr::EXTENSION_ID).callsOf("ShareImage").size());
         }},
        {"photo", true, [](GameHarness& h) { h.advance(0.6); },
         [](GameHarness& h) { h.tapOn(ending_test::at("loadBgBtn")); },
         [](GameHarness& h) { return h.fakes().photoLibrary.isOpen() ? 1 : 0; }},
    };
    for (const Path& p : paths) {
        SCOPED_TRACE(p.what);
        GameHarness h(familiesOptions(p.ending));
        // Only paths from the title wait for it to settle; the others start straight at scene 11.
        if (!p.ending) h.settleTitle();
        if (p.setUp) p.setUp(h);
        // Read after setUp, so whatever the preparation did is not taken for the way out under
        // test.
        const int before = p.outcomes(h);
        p.act(h);
        ParentalGate* gate = ParentalGate::instance();
        ASSERT_TRUE(gate && gate->isOpen());
        EXPECT_EQ(h.events("gate").back()["what"], p.what);
        EXPECT_EQ(p.outcomes(h), before) << "nothing left before the answer";
        answer(h, wrongAnswer());
        EXPECT_FALSE(gate->isOpen());
        EXPECT_EQ(h.events("gate").back()["passed"], false);
        EXPECT_EQ(p.outcomes(h), before);
        // The same way out is asked again, to show that a refusal closes nothing off for good.
        p.act(h);
        ASSERT_TRUE(gate->isOpen());
        answer(h, rightAnswer());
        EXPECT_FALSE(gate->isOpen());
        EXPECT_EQ(h.events("gate").back()["passed"], true);
        // One more, not two: the action refused by the wrong answer must not run along with the
        // one now allowed.
        EXPECT_EQ(p.outcomes(h), before + 1);
    }
}

TEST(ParentalGateTest, TheQuestionIsANumberInWordsInBothLanguagesAndCloseDropsTheAction) {
    EXPECT_EQ(ParentalGate::words(47, false), "forty-seven");
    // A round ten has no unit and so no hyphen.
    EXPECT_EQ(ParentalGate::words(30, false), "thirty");
    // Korean puts the tens digit before the word for ten: 47 is four, ten, seven.
    EXPECT_EQ(ParentalGate::words(47, true), "사십칠");
    EXPECT_EQ(ParentalGate::words(21, true), "이십일");
    // Fifteen starts with the bare word for ten, without a "one" before it.
    EXPECT_EQ(ParentalGate::words(10 + 5, true), "십오");
    for (const char* lang : {"en", "ko"}) {
        GameHarness h(familiesOptions(false, lang));
        h.settleTitle();
        h.tapOn("Game/Intro/moreGamesBtn");
        ASSERT_TRUE(ParentalGate::instance()->isOpen());
        // Whoever plays from the log is offered the close button, not the keys of the answer.
        EXPECT_EQ(h.events("expect").back()["target"], "gateClose");
        h.shootIfAsked(std::string("gate_") + lang);
        h.tapOn("Main/ParentalGate/panel/gateClose");
        EXPECT_FALSE(ParentalGate::instance()->isOpen());
        EXPECT_TRUE(h.fakes().urlOpener.urls.empty());
        // The title's own tap is offered again once the gate is gone.
        EXPECT_EQ(h.events("expect").back()["path"], nlohmann::json::parse("[[240,640]]"));
    }
}

TEST(ParentalGateTest, ChildrensAdsAreChildDirectedSendNoIdentifierAndWaitForPlay) {
    GameHarness h(familiesOptions(false));
    const auto& request = h.fakes().ads.requestSettings();
    EXPECT_TRUE(request.childDirected);
    EXPECT_EQ(request.maxContentRating, "G");
    EXPECT_DOUBLE_EQ(request.maxCloseDelay, 5);
    EXPECT_EQ(Main::AD_ID, Main::NO_AD_ID);
    // The identifier is not even requested, which is stricter than fetching it and leaving it out.
    EXPECT_EQ(h.fakes().advertisingIdentifier.requests, 0);
    // No interstitial at the start of the kitchen, before a station was played.
    h.goToKitchen();
    h.frames(2);
    // Banner events are taken off the ads shown, so a banner does not pass for an interstitial;
    // zero remains when banners were all there was.
    EXPECT_EQ(adtest::count(h, "ad", "action", "shown", 0) - adtest::count(h, "ad", "kind", "banner", 0), 0);
    EXPECT_FALSE(AdMgr::getInstance().showFullBanner(1, true));
    // The only step between the refused call and the accepted one, so it alone must lift the
    // block.
    AdMgr::getInstance().notePlayed();
    EXPECT_TRUE(AdMgr::getInstance().showFullBanner(1, true));
}

TEST(ParentalGateTest, AnInterstitialOfTheChildrensSettingClosesWithinFiveSeconds) {
    {
        // The block ends this harness before the next is built, as both games go through the same
        // AdMgr instance.
        GameHarness h(adtest::options("en", [](plat::FakeServices& f) { f.ads.admob.closeDelay = 30; }));
        // Without the setting the network's own delay holds.
        ASSERT_TRUE(AdMgr::getInstance().showFullBanner(1, true));
        h.advance(5.1);
        EXPECT_FALSE(h.findClassic("Main/AdLayer/adClose"));
    }
    GameHarness::Options o =
        adtest::options("en", [](plat::FakeServices& f) { f.ads.admob.closeDelay = 30; });
    o.families = true;
    GameHarness k(o);
    // Without this the children's setting refuses the interstitial, and there would be no close
    // button to wait for.
    AdMgr::getInstance().notePlayed();
    ASSERT_TRUE(AdMgr::getInstance().showFullBanner(1, true));
    // The network asks for 30 seconds and the setting allows 5 at most, so just past 5 the button
    // must be there.
    k.advance(5.1);
    EXPECT_TRUE(k.findClassic("Main/AdLayer/adClose"));
}
