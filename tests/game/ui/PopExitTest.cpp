// The exit popup of the back key: its layouts, the toggle, the banner it brings and takes away, the icons.
#include "game/ui/PopExit.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/display/Button.h"
#include "tests/game/manager/AdTestSupport.h"

namespace {
// Entries are numbered from 0, so icons(2) gives G0 and G1 with pictures 0.png and 1.png. Keep n
// at 8 or less with withIcons, which answers only 0.png to 7.png.
nlohmann::json icons(int n) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < n; ++i)
        list.push_back({{"thumbnail", "/upload/icon/" + std::to_string(i) + ".png"},
                        {"code", "G" + std::to_string(i)},
                        {"url", "market://details?id=com.plindo.g" + std::to_string(i)}});
    return list;
}

GameHarness::Options withIcons(const std::string& lang = "en") {
    return adtest::options(lang, [](plat::FakeServices& f) {
        for (int i = 0; i < 8; ++i)
            f.http.answer("http://127.0.0.1:8787/upload/icon/" + std::to_string(i) + ".png",
                          adtest::png(96, 96));
    });
}

// The slots hold every loaded icon, and visibility tells which ones this opening picked. The
// pointers belong to the popup, so use them only while its icons are in place.
std::vector<eng::DisplayObject*> shownIcons(GameHarness&) {
    std::vector<eng::DisplayObject*> out;
    for (const auto& s : PopExit::getInstance().slots())
        if (s->view->visible()) out.push_back(s->view);
    return out;
}
}  // namespace

TEST(PopExitTest, BackTwiceOpensAndClosesItAndTheSmartBannerComesBack) {
    GameHarness h(withIcons());
    // Here the icons arrive through the ad settings, as one of their lists; other tests hand them
    // to loadIcon directly.
    AdMgr::getInstance().init({{"admob_exit_house", icons(8)}}, &h.main());
    h.frames(3);
    ASSERT_TRUE(AdMgr::getInstance().bannerVisible());
    h.back();
    h.frames(1);
    auto& popup = PopExit::getInstance();
    EXPECT_TRUE(popup.isOpen());
    // The two banners swap: the smart one gives way to the medium one while the popup is open, and
    // the closing below reverses it.
    EXPECT_FALSE(AdMgr::getInstance().bannerVisible());
    EXPECT_TRUE(AdMgr::getInstance().mediumVisible());
    EXPECT_TRUE(h.findClassic("Main/AdLayer/exitBanner"));
    EXPECT_TRUE(h.get("Main/PopExit/exitBg5").visible());
    EXPECT_TRUE(h.get("Main/PopExit/exitOkEn").visible());
    EXPECT_EQ(shownIcons(h).size(), 4u);
    auto expects = h.events("expect");
    // Guards the index below, which reaches back to the last line but one.
    ASSERT_GE(expects.size(), 2u);
    EXPECT_EQ(expects[expects.size() - 2]["target"], "exitCancel");
    EXPECT_EQ(expects.back()["target"], "exitOk");

    h.back();
    h.frames(1);
    EXPECT_FALSE(popup.isOpen());
    EXPECT_TRUE(AdMgr::getInstance().bannerVisible());
    EXPECT_FALSE(AdMgr::getInstance().mediumVisible());
    EXPECT_FALSE(h.findClassic("Main/AdLayer/exitBanner"));
    // The title's line again, for whoever plays from the log.
    EXPECT_EQ(h.events("expect").back()["path"], nlohmann::json::parse("[[240,640]]"));
}

TEST(PopExitTest, CancelClosesAndOkQuits) {
    GameHarness h(withIcons("ko"));
    h.back();
    h.frames(1);
    // Korean uses the plain names, English the ones ending in En, such as exitOkEn.
    ASSERT_TRUE(h.get("Main/PopExit/exitCancel").visible());  // the Korean pictures
    h.tapOn("Main/PopExit/exitCancel");
    EXPECT_FALSE(PopExit::getInstance().isOpen());
    EXPECT_EQ(h.fakes().lifecycle.quits, 0);
    // Cancel has closed the popup, so this back opens it again for the OK.
    h.back();
    h.frames(1);
    h.tapOn("Main/PopExit/exitOk");
    EXPECT_EQ(h.fakes().lifecycle.quits, 1);
}

TEST(PopExitTest, FewerThanFourIconsShowOnlyThoseAndTheShuffleChangesWhichFourOfEight) {
    {
        GameHarness h(withIcons());
        // Two icons are fewer than the four places, so both must show and no place may be filled
        // twice.
        PopExit::getInstance().loadIcon(icons(2));
        h.frames(2);
        EXPECT_EQ(PopExit::getInstance().slots().size(), 2u);
        h.back();
        h.frames(1);
        EXPECT_EQ(shownIcons(h).size(), 2u);
    }
    GameHarness h(withIcons());
    PopExit::getInstance().loadIcon(icons(8));
    h.frames(2);
    std::set<std::string> seen;
    // Each round opens the popup, notes the four icons and closes it again. The closing back
    // matters: without it every second round would find the popup shut.
    for (int i = 0; i < 6; ++i) {
        h.back();
        h.frames(1);
        auto shown = shownIcons(h);
        ASSERT_EQ(shown.size(), 4u);
        for (auto* o : shown) seen.insert(o->name());
        h.back();
        h.frames(1);
    }
    // Were the same four shown each time, the set would stay at 4. Four of eight can be picked in
    // 70 ways, so with an even shuffle six equal picks in a row are next to impossible.
    EXPECT_GT(seen.size(), 4u);
}

TEST(PopExitTest, AnIconLogsItsClickAndOpensItsLinkAndThePopupStays) {
    GameHarness h(withIcons());
    PopExit::getInstance().loadIcon(icons(4));
    h.frames(2);
    h.back();
    h.frames(1);
    auto shown = shownIcons(h);
    ASSERT_FALSE(shown.empty());
    h.tapOn(shown.front());
    EXPECT_EQ(adtest::count(h, "click_log", "kind", "icon"), 1);
    // rfind from position 0 tests for a beginning. The final digit is left open because the
    // shuffle decides which icon comes first.
    EXPECT_EQ(h.fakes().urlOpener.urls.back().rfind("market://details?id=com.plindo.g", 0), 0u);
    EXPECT_TRUE(PopExit::getInstance().isOpen());
}

TEST(PopExitTest, IconsComeOnlyFromAPathOnTheWebHostAndAFailedOneIsTriedSixTimes) {
    GameHarness h(adtest::options());
    // The first address would lead to another host, since a leading double slash names one, and
    // the second climbs out of its folder with dots. Only the third is a plain path, and it has no
    // faked answer, so its loading fails.
    nlohmann::json list = {
        {{"thumbnail", "//evil.test/x.png"}, {"code", "A"}, {"url", "market://details?id=a"}},
        {{"thumbnail", "/upload/../../etc/passwd"}, {"code", "B"}, {"url", "market://details?id=b"}},
        {{"thumbnail", "/upload/missing.png"}, {"code", "C"}, {"url", "market://details?id=c"}},
    };
    PopExit::getInstance().loadIcon(list);
    // Leaves more frames than tries, so a seventh request would have time to show up in the count.
    h.frames(10);
    auto& http = h.fakes().http;
    EXPECT_EQ(http.count("http://127.0.0.1:8787/upload/missing.png"), 6);  // the first try and five more
    for (const auto& r : http.requests)                                    // nothing else was asked
        EXPECT_TRUE(r.url.find("evil") == std::string::npos && r.url.find("passwd") == std::string::npos)
            << r.url;
}

// A phone's landscape screen takes the other layout. A wide desktop window keeps the stage in its portrait
// shape between bars, and the popup, which lies on the stage's rectangle, keeps the portrait layout there.
TEST(PopExitTest, LandscapeTakesTheOtherLayout) {
    const struct {
        bool keepAspect;
        bool landscape;
        float scale, okX;
    } cases[] = {{false, true, 1.f, -320.f}, {true, false, 0.6f, -150.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keepAspect ? "letterboxed window" : "stretched over a phone's screen");
        GameHarness::Options o = withIcons();
        o.width = 800, o.height = 480;
        o.keepAspect = c.keepAspect;
        GameHarness h(o);
        h.back();
        h.frames(1);
        // Exactly one of the two backgrounds may show, whichever layout is taken.
        EXPECT_EQ(h.get("Main/PopExit/exitBg6").visible(), c.landscape);
        EXPECT_EQ(h.get("Main/PopExit/exitBg5").visible(), !c.landscape);
        EXPECT_FLOAT_EQ(PopExit::getInstance().scaleX(), c.scale);
        EXPECT_FLOAT_EQ(h.get("Main/PopExit/exitOkEn").x(), c.okX);
    }
}
