// House ads on the title: the list without this game's record, the weighted draw, the banner from the web
// and from its cache, its time-out and clicks, and the alert.
#include "game/manager/HouseAdMgr.h"

#include <gtest/gtest.h>

#include "game/app/Game.h"
#include "tests/game/manager/AdTestSupport.h"

namespace {
// Serves as the base of the picture addresses and, in http.count(), as a pattern: the count by
// PATH alone takes in the longer addresses below it.
const std::string PATH = "http://pictures.test/housead/";

// One entry of the list as the service sends it, with the title in both languages so that the
// alert can pick one. The score is the entry's weight in the draw.
nlohmann::json record(const std::string& code, const std::string& url, const std::string& img, double score) {
    return {{"code", code},          {"url", url},    {"img", img}, {"title", "새 게임"},
            {"title_e", "New game"}, {"score", score}};
}

// The object belongs to the harness's game, so the reference must not be kept beyond that harness.
HouseAdMgr& houseAd(GameHarness& h) {
    return *h.game().houseAd();
}
}  // namespace

// The alert is switched on by the last argument and the banner has its 5 seconds, so both would
// appear if the game's own record were not taken out of the list first. No picture may be
// requested either.
TEST(HouseAdMgrTest, AListWithOnlyThisGamesRecordShowsNoBannerAndNoAlert) {
    GameHarness h(adtest::options());
    houseAd(h).init(nlohmann::json::array({record(Main::GAME_ID, "market://details?id=x", "a.png", 1)}), PATH,
                    5, 1);
    h.frames(3);
    EXPECT_TRUE(houseAd(h).list().empty());
    EXPECT_FALSE(houseAd(h).bannerShown());
    EXPECT_TRUE(h.fakes().alerts.shown.empty());
    EXPECT_EQ(h.fakes().http.count(PATH), 0);
}

// The third score is 2 of 1 + 1 + 2, so half of 200 runs, about 100, should pick it. The deviation
// is about 7, which makes the margin of 20 nearly three deviations.
TEST(HouseAdMgrTest, ScoresOneOneAndTwoShowTheThirdGameAboutHalfTheTime) {
    int third = 0;
    const int runs = 200;
    GameHarness h(adtest::options());
    // Calling init again replaces the list and draws anew, so one harness is enough for all the
    // runs.
    for (int i = 0; i < runs; ++i) {
        houseAd(h).init(nlohmann::json::array({record("G1", "u1", "1.png", 1), record("G2", "u2", "2.png", 1),
                                               record("G3", "u3", "3.png", 2)}),
                        PATH, 5, 0);
        // The index counts within the manager's own list, after its filtering, and not within the
        // array passed in.
        third += houseAd(h).list()[static_cast<size_t>(houseAd(h).index())].code == "G3";
    }
    EXPECT_NEAR(third, runs / 2, 20);
}

// The first run has an empty cache and must download once. The second finds a file in place and
// must send no request, although the web would answer.
TEST(HouseAdMgrTest, TheBannerShowsItsPictureForItsTimeAndIsCachedAfterTheFirstDownload) {
    for (int run = 0; run < 2; ++run) {
        GameHarness::Options o = adtest::options(
            "en", [](plat::FakeServices& f) { f.http.answer(PATH + "banner.png", adtest::png(480, 100)); });
        GameHarness h(o);
        auto cache = h.fakes().storage.mapPhonePath(std::string(HouseAdMgr::CACHE_FOLDER) + "banner.png");
        ASSERT_TRUE(cache);
        // The second run puts the file there itself, so it does not depend on what the first run's
        // harness left behind.
        if (run == 1) h.fakes().storage.writeFile(*cache, *eng::Bitmap(480, 100, 0xFF0000FF).encodePng());
        houseAd(h).init(
            nlohmann::json::array({record("G1", "market://details?id=com.plindo.g1", "banner.png", 1)}), PATH,
            3, 0);
        h.frames(2);
        ASSERT_TRUE(houseAd(h).bannerShown()) << run;
        EXPECT_EQ(h.fakes().http.count(PATH), run == 0 ? 1 : 0) << "the second start reads the cache";
        EXPECT_TRUE(h.fakes().storage.exists(*cache));
        // The banner has 3 seconds. Two frames and 2.9 seconds stay just below that, and the
        // further 0.2 goes just beyond it, so the pair brackets the moment of hiding.
        h.advance(2.9);
        EXPECT_TRUE(houseAd(h).visible());
        h.advance(0.2);
        EXPECT_FALSE(houseAd(h).visible());
        EXPECT_FALSE(houseAd(h).bannerShown());
    }
}

// A store link is opened unchanged and logged as a click. A web link gets the language added,
// "?LANG=en" here, and is not logged as a click. A link of another scheme is not opened.
TEST(HouseAdMgrTest, ABannerClickLogsStoreLinksAndAddsTheLanguageToWebLinks) {
    struct Case {
        std::string url, opened;
        int logs;
    };
    const Case cases[] = {
        {"market://details?id=com.plindo.g1", "market://details?id=com.plindo.g1", 1},
        {"https://plindo.test/g1", "https://plindo.test/g1?LANG=en", 0},
        {"javascript:alert(1)", "", 0},  // never opened
    };
    for (const Case& c : cases) {
        GameHarness h(adtest::options(
            "en", [](plat::FakeServices& f) { f.http.answer(PATH + "b.png", adtest::png(480, 100)); }));
        h.settleTitle();
        // Ten seconds leave the banner up long enough to be tapped.
        houseAd(h).init(nlohmann::json::array({record("G1", c.url, "b.png", 1)}), PATH, 10, 0);
        h.frames(2);
        h.tapOn("Game/HouseAdMgr/houseAdBanner");
        EXPECT_EQ(adtest::count(h, "click_log", "kind", "banner"), c.logs) << c.url;
        auto links = h.events("link");
        ASSERT_FALSE(links.empty());
        // A refused link also leaves an entry in the log, with "opened" false, so the refusal
        // itself can be checked.
        EXPECT_EQ(links.back()["opened"], !c.opened.empty()) << c.url;
        // The last address is read only when one was opened; on an empty list back() would be
        // undefined.
        if (!c.opened.empty()) {
            EXPECT_EQ(h.fakes().urlOpener.urls.back(), c.opened);
        }
    }
}

// The order of the buttons differs by language: yes is the first in Korean, index 0, and the
// second in English, index 1. Code that acts on the answer must not take a fixed index for yes.
TEST(HouseAdMgrTest, TheAlertAsksAboutTheFirstGameInThePlayersLanguage) {
    struct Case {
        std::string lang, message;
        std::vector<std::string> buttons;
        int yes;
    };
    const Case cases[] = {{"ko", "새로운 무료게임을 설치해 볼까요?", {"네", "아니오"}, 0},
                          {"en", "New free game ready. try it now?", {"NO", "YES"}, 1}};
    for (const Case& c : cases) {
        GameHarness h(adtest::options(c.lang));
        houseAd(h).init(
            nlohmann::json::array({record("G7", "market://details?id=com.plindo.g7", "7.png", 1)}), PATH, 5,
            1);
        // The alert is open as soon as init returns, before a frame has run.
        ASSERT_TRUE(h.fakes().alerts.isOpen()) << c.lang;
        EXPECT_EQ(h.fakes().alerts.current().title, c.lang == "ko" ? "새 게임" : "New game");
        EXPECT_EQ(h.fakes().alerts.current().message, c.message);
        EXPECT_EQ(h.fakes().alerts.current().buttons, c.buttons);
        h.fakes().alerts.answer(c.yes);
        h.frames(2);
        // The click is logged under "alert", apart from the clicks on the banner, though both open
        // the same kind of link.
        EXPECT_EQ(adtest::count(h, "click_log", "kind", "alert"), 1);
        EXPECT_EQ(h.fakes().urlOpener.urls.back(), "market://details?id=com.plindo.g7");
    }
}

// The banner lies across the title's wall below the title picture: the title's lettering, its sound switch
// and its more-games button stay in view and take their presses while it shows, and the banner takes its
// own. The maker's banner (480 x 60) lies at its own size; a larger picture is shown whole, smaller, in the
// same band, and a narrower one is centred.
TEST(HouseAdMgrTest, TheBannerLeavesTheTitleAndItsButtonsInViewAndPressable) {
    // The scale is the smaller of what the width and the band's height allow. 960 x 120 is halved
    // to 480 x 60 by the width; 400 x 600 is narrow enough already, so the height of the band
    // decides, and the expected factor comes from the same constants as the layout.
    const struct {
        int w, h;
        float scale;
    } cases[] = {{480, 60, 1.f},
                 {960, 120, 0.5f},
                 {400, 600, (HouseAdMgr::BANNER_BOTTOM - HouseAdMgr::BANNER_TOP) / 600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        GameHarness h(adtest::options(
            "en", [&](plat::FakeServices& f) { f.http.answer(PATH + "b.png", adtest::png(c.w, c.h)); }));
        h.settleTitle();
        h.advance(2);  // the title has dropped into its place
        houseAd(h).init(
            nlohmann::json::array({record("G1", "market://details?id=com.plindo.g1", "b.png", 1)}), PATH, 10,
            0);
        h.frames(2);
        ASSERT_TRUE(houseAd(h).bannerShown());
        // All the rectangles are taken with the same bounds(nullptr), so the banner and the
        // title's parts can be compared directly.
        const eng::Rect banner = h.get("Game/HouseAdMgr/houseAdBanner").bounds(nullptr);
        EXPECT_NEAR(banner.width, c.w * c.scale, 0.5);
        EXPECT_NEAR(banner.height, c.h * c.scale, 0.5);
        EXPECT_NEAR(banner.centre().x, 240, 1) << "centred";
        EXPECT_GE(banner.x, 0);
        EXPECT_LE(banner.right(), 480);
        for (const char* name : {"title", "onSoundBtn", "moreGamesBtn", "tabStart"}) {
            const eng::Rect r = h.get(std::string("Game/Intro/") + name).bounds(nullptr);
            // Touching edges would pass, as an intersection without area counts as empty.
            EXPECT_TRUE(banner.intersected(r).isEmpty()) << "the banner covers " << name;
        }
        // The switch is pressed while the banner is up, and the other button appearing shows that
        // the press went to the title and not to the banner.
        h.tapOn("Game/Intro/onSoundBtn");
        EXPECT_TRUE(h.get("Game/Intro/offSoundBtn").visible()) << "the sound switch took the press";
        h.tapOn("Game/HouseAdMgr/houseAdBanner");
        EXPECT_EQ(adtest::count(h, "click_log", "kind", "banner"), 1);
        EXPECT_EQ(h.fakes().urlOpener.urls.back(), "market://details?id=com.plindo.g1");
        h.shootIfAsked("housead-title-" + std::to_string(c.w) + "x" + std::to_string(c.h));
    }
}
