// The desktop's simulated ad networks: loads that take their delay and fill by chance, failures first,
// banners laid out by placement, interstitials closed only once they may be, and the TNK extension.
#include "platform/desktop/SimulatedAds.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Drives SimulatedAds by a clock the tests feed by hand. A test sets a network's delay, fill,
// failures or closeDelay, asks for an ad, moves time on with update(), and then compares the
// reported events with the views on screen. Loads finish in update() and not in the call that asks
// for them, so the order request, update, show, close matters. TNK is driven through named calls
// on its context instead, and this helper unwraps their text answer, giving "?" when the answer is
// not a string.
std::string tnk(plat::SimulatedAds& ads, const std::string& kind) {
    plat::NativeValue v = ads.tnkContext().call("tnk_incentiveAd", {kind});
    return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : "?";
}
}  // namespace

TEST(SimulatedAdsTest, AnInterstitialLoadsAfterItsDelayAndClosesOnlyOnceItMay) {
    plat::SimulatedAds ads(nullptr, 480, 800);
    std::vector<plat::AdReport> reports;
    ads.setReportHandler([&](plat::AdReport r, const std::string&) { reports.push_back(r); });
    ads.admob.delay = 1;
    ads.admob.closeDelay = 2;
    ads.cacheInterstitial();
    ads.update(0);
    // The load was asked for at time 0 with a delay of 1, so 0.9 is still too early and 1.0 is
    // just enough.
    ads.update(0.9);
    EXPECT_FALSE(ads.isInterstitialReady());
    ads.update(1.0);
    ASSERT_TRUE(ads.isInterstitialReady());
    ASSERT_EQ(reports, std::vector<plat::AdReport>{plat::AdReport::INTERSTITIAL_RECEIVED});
    ASSERT_TRUE(ads.showInterstitial());
    auto views = ads.views();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].kind, plat::AdView::Kind::INTERSTITIAL);
    // Shown at 1.0 with a closeDelay of 2 gives 3.0. This also shows that update() takes the time
    // itself and not a step: added up, the steps would give a later time.
    EXPECT_DOUBLE_EQ(views[0].closableAt, 3.0);
    ads.closeView(views[0].id);  // too early: nothing
    ads.update(2);
    EXPECT_EQ(ads.views().size(), 1u);
    // Time 3 is exactly closableAt, and closing is already allowed then.
    ads.update(3);
    ads.closeView(views[0].id);
    ads.update(3.1);
    EXPECT_TRUE(ads.views().empty());
    EXPECT_EQ(reports.back(), plat::AdReport::INTERSTITIAL_DISMISSED);
}

TEST(SimulatedAdsTest, FailuresComeFirstAndTheFillRateDecidesTheRest) {
    plat::SimulatedAds ads(nullptr, 480, 800, 7);
    std::vector<std::string> why;
    ads.setReportHandler([&](plat::AdReport r, const std::string& d) {
        if (r == plat::AdReport::INTERSTITIAL_FAILED) why.push_back(d);
    });
    ads.admob.delay = 0;
    // The first two loads fail whatever the fill is; the fill of 0.5 counts from the third on.
    ads.admob.failures = 2;
    ads.admob.closeDelay = 0;
    ads.admob.fill = 0.5;
    int filled = 0;
    double t = 0;
    // 2 forced failures plus 200 loads at a fill of 0.5 make about 100 filled ones, which is the
    // figure checked at the end with a margin of 20.
    for (int i = 0; i < 202; ++i) {
        ads.cacheInterstitial();
        ads.update(t += 0.1);
        if (ads.isInterstitialReady()) {
            ++filled;
            ads.showInterstitial();
            // The ad is closed before the next round so that each load starts with nothing on
            // screen; closeDelay 0 lets it close at the moment it is shown.
            ads.closeView(ads.views().back().id);
            ads.update(t += 0.1);
        }
    }
    ASSERT_GE(why.size(), 2u);
    EXPECT_EQ(why[0], "network error");
    EXPECT_EQ(why[1], "network error");
    // Without at least one more failure the loop below would check nothing.
    ASSERT_GT(why.size(), 2u);
    for (size_t i = 2; i < why.size(); ++i) EXPECT_EQ(why[i], "no fill") << i;
    EXPECT_NEAR(filled, 100, 20);
}

TEST(SimulatedAdsTest, BannersLieAtTheirPlacementAndANamedOneApart) {
    plat::SimulatedAds ads(nullptr, 480, 800);
    ads.showBanner(plat::AdSize::SMART_BANNER, plat::AdPosition::BOTTOM_CENTER, 0);
    ads.showBanner(plat::AdSize::MEDIUM_RECTANGLE, plat::AdPosition::MIDDLE_CENTER, 0, "exitBanner");
    auto views = ads.views();
    ASSERT_EQ(views.size(), 2u);
    // The test does not depend on the order of the views: the banner shown without a name is the
    // smart one.
    const plat::AdView& smart = views[0].name.empty() ? views[0] : views[1];
    const plat::AdView& medium = views[0].name.empty() ? views[1] : views[0];
    EXPECT_FLOAT_EQ(smart.y + smart.height, 800);
    EXPECT_FLOAT_EQ(smart.width, 480);
    EXPECT_FLOAT_EQ(medium.width, 300);
    // Centred across the screen: (480 - 300) / 2 = 90.
    EXPECT_FLOAT_EQ(medium.x, 90);
    // Centred down the screen: a height of 250 gives (800 - 250) / 2 = 275.
    EXPECT_FLOAT_EQ(medium.y, 275);
    // Hiding by name leaves the unnamed banner up; the call without a name then removes that one.
    ads.hideBanner("exitBanner");
    EXPECT_EQ(ads.views().size(), 1u);
    ads.hideBanner();
    EXPECT_TRUE(ads.views().empty());
}

TEST(SimulatedAdsTest, TnkPreparesShowsAndReportsItsStatus) {
    plat::SimulatedAds ads(nullptr, 480, 800);
    std::vector<std::string> statuses;
    ads.tnkContext().setStatusHandler(
        [&](const std::string& code, const std::string&) { statuses.push_back(code); });
    ads.tnk.delay = 0;
    ads.tnk.closeDelay = 0;
    // Nothing is prepared yet, so there is no ad and SHOW is refused. The answers are the texts
    // "true" and "false", not booleans.
    EXPECT_EQ(tnk(ads, "HAS_AD"), "false");
    EXPECT_EQ(tnk(ads, "SHOW"), "false");
    tnk(ads, "PREPARE");
    // Even with a delay of 0 the load is finished by an update.
    ads.update(0.1);
    EXPECT_EQ(statuses, std::vector<std::string>{"tnkFullOnLoad"});
    EXPECT_EQ(tnk(ads, "HAS_AD"), "true");
    EXPECT_EQ(tnk(ads, "SHOW"), "true");
    ASSERT_EQ(ads.views().size(), 1u);
    EXPECT_EQ(ads.views()[0].network, "TNK");
    ads.closeView(ads.views()[0].id);
    EXPECT_EQ(statuses.back(), "tnkOnClose");
    // A wrong argument type and an unknown function name both give an empty value instead of an
    // error.
    EXPECT_EQ(ads.tnkContext().call("tnk_incentiveAd", {1}), plat::NativeValue());
    EXPECT_EQ(ads.tnkContext().call("other", {std::string("HAS_AD")}), plat::NativeValue());
    // With a fill of 0 the next load has to fail, and the failure arrives as a status code.
    ads.tnk.fill = 0;
    tnk(ads, "PREPARE");
    ads.update(0.2);
    EXPECT_EQ(statuses.back(), "tnkFailNoAd");
}
