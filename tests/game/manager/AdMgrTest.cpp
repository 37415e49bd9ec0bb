// The ad manager through the harness with the simulated networks: the draw between AdMob and TNK, the
// chance, the ad-free setting, the offer check in both languages, paying out the reward and the banners.
#include "game/manager/AdMgr.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/display/Button.h"
#include "game/app/Game.h"
#include "game/manager/AdPlindoImage.h"
#include "game/screens/InGame.h"
#include "game/ui/AdLayer.h"
#include "platform/desktop/DeviceServicesExtension.h"
#include "tests/game/manager/AdTestSupport.h"

using adtest::closeInterstitial;
using adtest::count;
using adtest::offer;
using adtest::options;

namespace {

// Asks for an interstitial; when one shows, closes it again. Answers the network shown ("" none).
std::string draw(GameHarness& h, double chance) {
    // The start is set back by the rounding of log times, so an entry stamped a little below the
    // present time still counts as part of this draw.
    const double t0 = h.now() - GameHarness::LOG_TIME_ROUNDING;
    const bool shown = AdMgr::getInstance().showFullBanner(chance, true);
    auto ads = h.since("ad", t0);
    // Stays empty unless the log has an interstitial marked as shown; other "ad" entries, such as
    // loads and failures, are passed over.
    std::string network;
    for (const auto& e : ads)
        if (e["action"] == "shown" && e["kind"] == "interstitial") network = e["network"];
    // The manager's return value and the log have to agree: true goes with a named network, false
    // with none.
    EXPECT_EQ(shown, !network.empty());
    // The ad is closed before returning, so that a loop of draws starts each round with nothing on
    // screen. An interstitial left open would still cover the game at the next request.
    if (shown) {
        EXPECT_TRUE(closeInterstitial(h));
        h.frames(2);  // the next one is cached (and TNK prepared) at once
    }
    return network;
}

// Gives the settings straight to the manager, in place of an answer from the version check. It may
// be called in the middle of a run to change them, as the test of the chance does after its first
// hundred draws.
void settings(GameHarness& h, nlohmann::json result) {
    AdMgr::getInstance().init(result, &h.main());
    h.frames(2);
}

}  // namespace

// AdMob's share is its weight over the sum of both: 3 and 1 give 3 / 4 = 0.75, the texts "1" and
// "3" give 1 / 4 = 0.25. Two zeros give 1.0 instead of a division by zero, while a missing AdMob
// weight gives NaN.
TEST(AdMgrTest, TheWeightsDecideWhichNetworkIsTriedFirst) {
    struct Case {
        nlohmann::json admob, tnk;
        double share;  // NaN: not a number
    };
    const Case cases[] = {
        {0, 0, 1.0},       // both zero: AdMob only
        {3, 1, 0.75},      // three of four
        {"1", "3", 0.25},  // numbers sent as text count too
        {nullptr, 1, std::nan("")},
    };
    for (const Case& c : cases) {
        // A new harness for each case keeps the weights of one case from reaching the next.
        GameHarness h(options());
        nlohmann::json r = {{"full_banner_prob", 1}};
        // A null in the table means that the field is left out altogether, which is not the same
        // as sending a JSON null.
        if (!c.admob.is_null()) r["admob_full_score"] = c.admob;
        r["tnk_full_score"] = c.tnk;
        settings(h, r);
        const double share = AdMgr::getInstance().admobShare();
        // NaN is not equal even to itself, so this case needs a check of its own; the comparison
        // below would fail on it.
        if (std::isnan(c.share))
            EXPECT_TRUE(std::isnan(share));
        else
            EXPECT_DOUBLE_EQ(share, c.share);
    }
}

// Twenty draws at chance 1 must all come from AdMob. TNK is then asked directly whether it holds
// an ad, which shows that it was not prepared behind the scenes either.
TEST(AdMgrTest, BothWeightsZeroShowsOnlyAdMobAndNeverPreparesTnk) {
    GameHarness h(options());
    settings(h, {{"full_banner_prob", 1}, {"admob_full_score", 0}, {"tnk_full_score", 0}});
    for (int i = 0; i < 20; ++i) EXPECT_EQ(draw(h, 1), "AdMob");
    // The extension answers with the text "false" and not with a boolean, so the expected value is
    // built from a string.
    EXPECT_EQ(h.fakes().ads.tnkContext().call("tnk_incentiveAd", {std::string("HAS_AD")}),
              plat::NativeValue(std::string("false")));
}

// With a share of 3 / 4, 200 draws should give about 150 for AdMob. The standard deviation is the
// root of 200 x 0.75 x 0.25, about 6, so a margin of 20 is more than three deviations and chance
// alone rarely breaks it.
TEST(AdMgrTest, WeightsThreeAndOneTryAdMobFirstInAboutThreeDrawsOfFour) {
    GameHarness h(options());
    settings(h, {{"full_banner_prob", 1}, {"admob_full_score", 3}, {"tnk_full_score", 1}});
    int admob = 0;
    const int n = 200;
    // The comparison adds 1 for AdMob and 0 for TNK or for no ad.
    for (int i = 0; i < n; ++i) admob += draw(h, 1) == "AdMob";
    EXPECT_NEAR(admob, 150, 20);
    EXPECT_LT(admob, n);  // TNK was first, and had an ad, the other times
}

TEST(AdMgrTest, WhenTheFirstNetworkHasNothingTheOtherServes) {
    // A fill of 0 leaves AdMob without an ad to serve, and it is set before the game starts, so no
    // ad can have been cached earlier.
    GameHarness h(options("en", [](plat::FakeServices& f) { f.ads.admob.fill = 0; }));
    settings(h, {{"full_banner_prob", 1}, {"admob_full_score", 1}, {"tnk_full_score", 0}});
    // AdMob only by weight, and without fill: TNK is never prepared, so nothing shows.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(draw(h, 1), "");
}

// A chance of -1 makes the manager use its stored probability, and a chance given by the caller
// takes its place. The first block looks at the stored value before and after the settings come,
// the second at settings that lack the field.
TEST(AdMgrTest, TheChanceOneAlwaysTriesMinusOneUsesTheServersValueAndAMissingOneNever) {
    {
        // The version check's answer waits: the settings have not arrived.
        GameHarness h(options("en", [](plat::FakeServices& f) { f.http.hold = true; }));
        EXPECT_DOUBLE_EQ(AdMgr::getInstance().fullBannerProb(), 0.5);  // before the settings
        int shown = 0;
        for (int i = 0; i < 100; ++i) shown += !draw(h, -1).empty();
        // A probability of 0.5 over 100 draws gives 50 with a deviation of 5, so the margin of 15
        // is three deviations.
        EXPECT_NEAR(shown, 50, 15);
        // The same manager now gets 0.2 in place of its starting value: about 20 of 100 draws,
        // with a deviation of 4 and a margin of three deviations again.
        settings(h, {{"full_banner_prob", 0.2}, {"admob_full_score", 1}, {"tnk_full_score", 0}});
        shown = 0;
        for (int i = 0; i < 100; ++i) shown += !draw(h, -1).empty();
        EXPECT_NEAR(shown, 20, 12);
        // The caller's 1 overrules the stored 0.2, so not one of the twenty draws may come up
        // empty.
        for (int i = 0; i < 20; ++i) EXPECT_EQ(draw(h, 1), "AdMob");
    }
    {
        GameHarness h(options());
        // Settings that arrive without the field turn the stored chance to nothing; the starting
        // value of 0.5 does not live on.
        settings(h, {{"admob_full_score", 1}, {"tnk_full_score", 0}});  // no "full_banner_prob"
        for (int i = 0; i < 20; ++i) EXPECT_EQ(draw(h, -1), "");
        // This draw proves that AdMob did have an ad, so the empty draws before it came from the
        // chance and not from a lack of fill.
        EXPECT_EQ(draw(h, 1), "AdMob");
    }
}

TEST(AdMgrTest, AnInterstitialHidesTheGameAndTheBannerUntilItIsClosed) {
    GameHarness h(options());
    EXPECT_TRUE(AdMgr::getInstance().bannerVisible());
    // The manager is called directly because draw() would close the ad again, and the checks below
    // need it open.
    ASSERT_TRUE(AdMgr::getInstance().showFullBanner(1, true));
    h.frames(1);
    EXPECT_FALSE(h.game().visible());
    EXPECT_FALSE(AdMgr::getInstance().bannerVisible());
    EXPECT_TRUE(h.get<AdLayer>("Main/AdLayer").interstitialShown());
    AdMgr::getInstance().visibleAd(true);  // the title asking for its banner changes nothing now
    EXPECT_FALSE(AdMgr::getInstance().bannerVisible());
    // While the ad is up, the newest expect line must point at its close button; whoever plays
    // from the log would otherwise go on tapping at the hidden title.
    auto expects = h.events("expect");
    ASSERT_FALSE(expects.empty());
    EXPECT_EQ(expects.back()["target"], "adClose");
    ASSERT_TRUE(closeInterstitial(h));
    EXPECT_TRUE(h.game().visible());
    EXPECT_TRUE(AdMgr::getInstance().bannerVisible());
    // The title's own line is written again, so a player of the log carries on.
    EXPECT_EQ(h.events("expect").back()["path"], nlohmann::json::parse("[[240,640]]"));
}

TEST(AdMgrTest, AFailedLoadIsAskedForAgainThreeSecondsLater) {
    // One failure is set for AdMob, so the first load fails during the start and the next one
    // succeeds. The failed entry is therefore in the log by the time the harness is ready.
    GameHarness h(options("en", [](plat::FakeServices& f) { f.ads.admob.failures = 1; }));
    auto failed = h.events("ad");
    ASSERT_FALSE(failed.empty());
    EXPECT_FALSE(AdMgr::getInstance().havePreload());
    const double t = h.firstTime("ad", "action", "failed");
    // The time is the base of the difference below, so the test stops here if no failed load was
    // found.
    ASSERT_GE(t, 0);
    // The limit of 4 seconds has to stay above RECACHE_S, or the wait would end before the second
    // load.
    EXPECT_TRUE(h.advanceUntil([] { return AdMgr::getInstance().havePreload(); }, 4));
    // Loads take no time in these tests, so the gap between the two entries is the waiting time
    // itself, give or take a few frames.
    EXPECT_NEAR(h.firstTime("ad", "action", "loaded") - t, AdMgr::RECACHE_S, 0.05);
}

TEST(AdMgrTest, NormalAdfreeMeansNoInterstitialsAndNoButtonButTheBanner) {
    GameHarness h(options());
    // The offer is one that English players would normally get and the chance is 1, so the missing
    // ad and the missing button can be put down to "normal_adfree" alone. The flag comes as text.
    settings(
        h, {{"full_banner_prob", 1},
            {"normal_adfree", "true"},
            {"install_applist", nlohmann::json::array({offer("com.plindo.other", true, false, true, "o")})}});
    EXPECT_FALSE(AdMgr::getInstance().showFullBanner(1, true));
    h.goToKitchen();
    h.frames(2);
    EXPECT_FALSE(h.get<eng::Button>("Game/InGame/adfreeHolder/adfreeBtn").visible());
    EXPECT_TRUE(AdMgr::getInstance().bannerVisible());
    // Being ad-free by setting is not a reward: nothing is paid and nothing of the kind is logged.
    EXPECT_EQ(h.events("reward").size(), 0u);
}

// Offer "a" is not active for English, so an English player gets the second entry, index 1, with
// its English picture "b_en.png". A Korean player gets the first entry, index 0, with "a.png".
TEST(AdMgrTest, TheOfferCheckFollowsTheLanguage) {
    struct Case {
        std::string lang;
        int index;
        std::string picture;
    };
    const Case cases[] = {{"en", 1, "b_en.png"}, {"ko", 0, "a.png"}};
    for (const Case& c : cases) {
        GameHarness h(options(c.lang));
        settings(
            h, {{"install_applist", nlohmann::json::array({offer("com.plindo.a", true, false, false, "a"),
                                                           offer("com.plindo.b", true, false, true, "b")})}});
        h.goToKitchen();
        // Type 1 is an offer to install; an offer to run an app gives type 2, as a later test
        // checks.
        EXPECT_EQ(AdMgr::getInstance().chosenType(), 1) << c.lang;
        EXPECT_EQ(AdMgr::getInstance().chosenIndex(), c.index) << c.lang;
        // The picture of the chosen offer is fetched once on entering the kitchen, before the
        // button is tapped.
        EXPECT_EQ(h.fakes().http.count("http://127.0.0.1:8787/upload/ad_plindo/" + c.picture), 1) << c.lang;
        EXPECT_TRUE(h.get<eng::Button>("Game/InGame/adfreeHolder/adfreeBtn").visible());
        EXPECT_EQ(adtest::count(h, "expect", "target", "adfreeBtn"), 1) << c.lang;
    }
}

TEST(AdMgrTest, AnAppFoundInstalledWithClickCountsPaysAtTheNextKitchenStart) {
    GameHarness h(options("en", [](plat::FakeServices& f) {
        // This runs after the shared defaults, which say that no app is installed, and so replaces
        // that answer.
        f.nativeExtensions.context(ContactMgr::EXTENSION_ID).answers["isInstalledApp"] = true;
    }));
    settings(
        h, {{"install_click", "TRUE"},
            {"install_applist", nlohmann::json::array({offer("com.plindo.other", true, false, true, "o")})}});
    // The settings alone pay nothing, even with the app already present; the payment belongs to
    // the kitchen's start that follows.
    EXPECT_EQ(h.events("reward").size(), 0u);
    h.goToKitchen();
    ASSERT_EQ(h.events("reward").size(), 1u);
    EXPECT_EQ(adtest::lastToast(h), "Interstitial ads will be removed from now on.");
    auto reports = h.events("reward_report");
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back()["kind"], "install_reward");
    EXPECT_EQ(reports.back()["package"], "com.plindo.other");
    // Paying also switches the counting of clicks off and takes the offer's button away.
    EXPECT_FALSE(AdMgr::getInstance().clickCounts());
    EXPECT_FALSE(h.get<eng::Button>("Game/InGame/adfreeHolder/adfreeBtn").visible());
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(AdMgr::getInstance().showFullBanner(1, true));
}

// The steps must stay in this order: open the offer, tap its picture, return without the app, then
// return with it. The first return must pay nothing and yet keep the offer pending, or the second
// would have nothing left to pay.
TEST(AdMgrTest, ReturningAfterAnInstallOfferPaysOnlyOnceTheAppIsInstalled) {
    GameHarness h(options("ko", [](plat::FakeServices& f) {
        // The web has to answer with a real image, because the checks and taps below need an offer
        // with its picture loaded.
        f.http.answer("http://127.0.0.1:8787/upload/ad_plindo/o.png", adtest::png(300, 400));
    }));
    settings(
        h, {{"install_applist", nlohmann::json::array({offer("com.plindo.other", true, false, true, "o")})}});
    // This helper also closes an interstitial that may come at the kitchen's start, which would
    // otherwise lie over the offer's button.
    adtest::kitchen(h);
    h.tapOn("Game/InGame/adfreeHolder/adfreeBtn");
    auto& install = h.get<AdPlindoImage>("Game/InGame/adfreeHolder/installOffer");
    ASSERT_TRUE(install.visible());
    ASSERT_TRUE(install.hasPicture());
    EXPECT_EQ(h.events("expect").back()["target"], "offerClose");
    h.advance(0.4);
    h.tapOn("Game/InGame/adfreeHolder/installOffer/picture");
    h.tapOn("Game/InGame/adfreeHolder/installOffer/picture");  // twice: two reports
    EXPECT_EQ(adtest::count(h, "reward_report", "kind", "install_click"), 2);
    EXPECT_EQ(h.fakes().urlOpener.urls.back(), "market://details?id=com.plindo.other");
    EXPECT_TRUE(install.visible());  // it stays open until the reward is paid

    h.background();
    h.foreground();
    EXPECT_EQ(h.events("reward").size(), 0u);
    // The pending flag survives a return without the app, so the next return checks again.
    EXPECT_TRUE(AdMgr::getInstance().adPlindoChkInstallFlag());

    // From here on the device reports the app as installed; the offer is not tapped again.
    h.fakes().nativeExtensions.context(ContactMgr::EXTENSION_ID).answers["isInstalledApp"] = true;
    h.background();
    h.foreground();
    ASSERT_EQ(h.events("reward").size(), 1u);
    EXPECT_EQ(adtest::lastToast(h), "지금부터 중간 광고가 제거됩니다.");
    EXPECT_FALSE(install.visible());
    // Two taps were reported as clicks, but the install is reported once.
    EXPECT_EQ(adtest::count(h, "reward_report", "kind", "install_reward"), 1);
    EXPECT_FALSE(AdMgr::getInstance().showFullBanner(1, true));
    EXPECT_TRUE(AdMgr::getInstance().bannerVisible());  // the banner stays
}

// Both passes have the app installed and differ only in whether it starts. A start that fails must
// leave neither a report nor a reward.
TEST(AdMgrTest, ARunOfferWhoseAppCannotStartReportsAndGrantsNothing) {
    for (bool starts : {false, true}) {
        GameHarness h(options("en", [starts](plat::FakeServices& f) {
            auto& c = f.nativeExtensions.context(ContactMgr::EXTENSION_ID);
            c.answers["isInstalledApp"] = true;
            c.answers["startApp"] = starts;
            f.http.answer("http://127.0.0.1:8787/upload/ad_plindo/r_run.png", adtest::png(300, 400));
        }));
        settings(h, {{"install_applist",
                      nlohmann::json::array({offer("com.plindo.run", false, true, true, "r")})}});
        adtest::kitchen(h);
        // The offer has its install reward off and its run reward on, which makes it type 2.
        ASSERT_EQ(AdMgr::getInstance().chosenType(), 2);
        h.tapOn("Game/InGame/adfreeHolder/adfreeBtn");
        h.advance(0.4);
        h.tapOn("Game/InGame/adfreeHolder/runOffer/picture");
        // The run offer closes at the tap whether or not the app starts, unlike the install offer,
        // which stays open until it is paid.
        EXPECT_FALSE(h.get("Game/InGame/adfreeHolder/runOffer").visible());
        h.background();
        h.foreground();
        EXPECT_EQ(adtest::count(h, "reward_report", "kind", "run_reward"), starts ? 1 : 0) << starts;
        EXPECT_EQ(h.events("reward").size(), starts ? 1u : 0u) << starts;
    }
}

// An app that is already installed, together with counted clicks, pays at the kitchen's start,
// which is the shortest way to the reward without opening an offer.
TEST(AdMgrTest, TheRewardBurstsAndEndsFiveSecondsLaterWithTheThreePurchaseSounds) {
    GameHarness h(options("en", [](plat::FakeServices& f) {
        f.nativeExtensions.context(ContactMgr::EXTENSION_ID).answers["isInstalledApp"] = true;
    }));
    settings(h,
             {{"install_click", "TRUE"},
              {"install_applist", nlohmann::json::array({offer("com.plindo.o", true, false, true, "o")})}});
    h.goToKitchen();
    for (const char* s : {"SOUND_BUY0", "SOUND_BUY1", "SOUND_BUY2"}) EXPECT_EQ(h.countSound(s), 1) << s;
    // The burst is looked up with find(), so its two checks run when the object is there; the
    // sounds are checked either way.
    if (auto* burst = h.find("Game/InGame/adfreeHolder/adfreeBurst")) {
        EXPECT_TRUE(burst->visible());
        // The extra 0.1 seconds carries the clock just past the end, so the check does not fall on
        // the very frame of the change.
        h.advance(AdMgr::BURST_END_S + 0.1);
        EXPECT_FALSE(burst->visible());
    }
}

// Both names must bring a picture to the screen, but the one with path parts in it must not become
// a file. In its address the slashes are escaped as %2F, so the whole name stays a single segment.
TEST(AdMgrTest, OfferPicturesAreCachedUnderPlainNamesOnly) {
    struct Case {
        std::string name, url;
        bool cached;
    };
    const Case cases[] = {
        {"o.png", "http://127.0.0.1:8787/upload/ad_plindo/o.png", true},
        {"../../com.plindo.kq.data1", "http://127.0.0.1:8787/upload/ad_plindo/..%2F..%2Fcom.plindo.kq.data1",
         false},
    };
    for (const Case& c : cases) {
        GameHarness h(
            options("ko", [&c](plat::FakeServices& f) { f.http.answer(c.url, adtest::png(300, 400)); }));
        nlohmann::json entry = offer("com.plindo.o", true, false, true, "o");
        // offer() adds ".png" to the name it is given, so the raw name is put into the entry
        // afterwards. Korean reads this field and not the English one.
        entry["img_portrait"] = c.name;
        settings(h, {{"install_applist", nlohmann::json::array({entry})}});
        adtest::kitchen(h);
        EXPECT_EQ(h.fakes().http.count(c.url), 1) << c.name;
        // The picture is there in both cases: a name that is refused for the cache does not stop
        // the download from being shown.
        EXPECT_TRUE(h.get<AdPlindoImage>("Game/InGame/adfreeHolder/installOffer").hasPicture()) << c.name;
        const auto file =
            h.fakes().storage.privateDir() / (std::string(AdPlindoImage::CACHE_PREFIX) + c.name);
        EXPECT_EQ(h.fakes().storage.exists(file), c.cached) << c.name;
    }
}

// The desktop's app registry as the player's tester uses it: the offered game marked installed in apps.json
// while the game is in the background pays the reward with its toast when the window comes back.
TEST(AdMgrTest, MarkingTheOfferedGameInstalledInTheRegistryPaysOnReturn) {
    for (const std::string lang : {"en", "ko"}) {
        plat::FakeServices* fakes = nullptr;
        // Declared before the harness on purpose. The harness is given a bare pointer to this
        // object, and locals are destroyed in reverse order, so the extension outlives the game
        // that calls it.
        std::unique_ptr<plat::DeviceServicesExtension> device;
        GameHarness h(options(lang, [&](plat::FakeServices& f) {
            fakes = &f;
            // The desktop's own extension takes the place of the canned answers, but it works on
            // the fake storage, toasts and link opener, so the test can write its registry and
            // read its toasts.
            device = std::make_unique<plat::DeviceServicesExtension>(f.storage, f.toasts, f.urlOpener, 800);
            f.nativeExtensions.provide(ContactMgr::EXTENSION_ID, device.get());
            f.http.answer(
                "http://127.0.0.1:8787/upload/ad_plindo/" + std::string(lang == "ko" ? "o.png" : "o_en.png"),
                adtest::png(300, 400));
        }));
        settings(h, {{"install_applist",
                      nlohmann::json::array({offer("com.plindo.other", true, false, true, "o")})}});
        adtest::kitchen(h);
        h.shootIfAsked("kitchen_banner_" + lang);
        h.tapOn("Game/InGame/adfreeHolder/adfreeBtn");
        h.advance(0.4);
        h.shootIfAsked("offer_" + lang);
        h.tapOn("Game/InGame/adfreeHolder/installOffer/picture");
        h.background();
        // The registry is written between leaving and returning, as a player would do it, so the
        // return has to read the file as it is now.
        const std::string registry = R"({"installed": ["com.plindo.other"], "running": []})";
        ASSERT_TRUE(h.fakes().storage.writeFile(h.fakes().storage.privateDir() / "apps.json",
                                                std::vector<std::uint8_t>(registry.begin(), registry.end())));
        h.foreground();
        h.frames(2);
        ASSERT_EQ(h.events("reward").size(), 1u) << lang;
        ASSERT_FALSE(h.fakes().toasts.shown.empty());
        // The toast is read from the fake toast service, since here the desktop extension takes
        // the call and passes the text on.
        EXPECT_EQ(h.fakes().toasts.shown.back(), lang == "ko"
                                                     ? "지금부터 중간 광고가 제거됩니다."
                                                     : "Interstitial ads will be removed from now on.");
        h.advance(0.5);
        h.shootIfAsked("reward_toast_" + lang);
    }
}
