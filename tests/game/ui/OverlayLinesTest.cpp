// What lies over the screen writes its own expect lines, and when it goes, what it covered offers its
// latest lines again: the recipe choice's cards after each overlay, the overlay below after one stacked
// over it. Played as a player of the log plays: every overlay is closed by a tap at the point it offered.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/ui/ParentalGate.h"
#include "game/ui/PopExit.h"
#include "tests/game/manager/AdTestSupport.h"

namespace {

constexpr double FRAME = 1.0 / 60;

GameHarness::Options overlayOptions(bool families = false) {
    GameHarness::Options o = adtest::options("en", [](plat::FakeServices& f) {
        f.alerts.drawnByGame = true;  // the game draws its alerts (as in a browser), with lines of its own
        f.http.answer("http://127.0.0.1:8787/upload/ad_plindo/o_en.png", adtest::png(300, 400));
    });
    o.families = families;
    return o;
}

std::vector<nlohmann::json> linesFrom(GameHarness& h, size_t mark) {
    auto all = h.events("expect");
    return std::vector<nlohmann::json>(all.begin() + long(std::min(mark, all.size())), all.end());
}

// The targets of what is offered now, as a reader of the log takes it: the lines written in the last
// line's frame, after the latest "none" of that frame.
std::multiset<std::string> newestSet(GameHarness& h) {
    auto all = h.events("expect");
    std::multiset<std::string> targets;
    if (all.empty()) return targets;
    const double t = all.back()["t"].get<double>();
    for (auto it = all.rbegin(); it != all.rend() && (*it)["t"].get<double>() == t; ++it) {
        if ((*it)["what"] == "none") break;
        targets.insert(it->value("target", ""));
    }
    return targets;
}

const std::multiset<std::string> CARDS = {"menu0", "menu1", "menu2"};
const std::multiset<std::string> EXIT_BUTTONS = {"exitCancel", "exitOk"};

bool isCard(const nlohmann::json& line) {
    return CARDS.count(line.value("target", "")) > 0;
}

// The kitchen's recipe choice with its cards offered (the interstitial of the run's start closed), and
// an offer qualifying for the ad-free button.
void toTheCards(GameHarness& h) {
    h.settleTitle();
    AdMgr::getInstance().init(
        {{"install_applist", nlohmann::json::array({adtest::offer("com.plindo.o", true, false, true, "o")})}},
        &h.main());
    adtest::kitchen(h);
    ASSERT_TRUE(h.advanceUntil([&] { return newestSet(h) == CARDS; }, 5)) << "the cards were never offered";
    h.advance(0.5);
}

// Taps the point of the newest line for `target`, as a finger that follows the log.
void tapOffered(GameHarness& h, const std::string& target) {
    auto all = h.events("expect");
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (it->value("target", "") != target) continue;
        const auto& p = (*it)["path"][0];
        h.tap(p[0].get<float>(), p[1].get<float>());
        h.frames(2);
        return;
    }
    ADD_FAILURE() << "no line offers " << target;
}

void openOffer(GameHarness& h) {
    h.tapOn("Game/InGame/adfreeHolder/adfreeBtn");
    h.advance(0.4);
}

struct Overlay {
    std::string name;
    bool families;
    std::function<void(GameHarness&)> open;
    std::string close;                 // the target whose tap closes it
    std::multiset<std::string> lines;  // what it offers while it is up
};

}  // namespace

TEST(OverlayLinesTest, EveryOverlayOffersItsOwnLinesAndGivesTheScreenItsLatestSetBack) {
    const std::vector<Overlay> overlays = {
        {"the game's own alert",
         false,
         [](GameHarness& h) {
             h.fakes().alerts.show("Rate", "Do you like it?", {"YES", "NO"}, [](int) {});
             h.frames(1);
         },
         "alertBtn1",
         {"alertBtn0", "alertBtn1"}},
        {"the parental gate",
         true,
         [](GameHarness& h) {
             ParentalGate::guard("store", [] {});
             h.frames(1);
         },
         "gateClose",
         {"gateClose"}},
        {"the exit popup", false,
         [](GameHarness& h) {
             h.back();
             h.frames(1);
         },
         "exitCancel", EXIT_BUTTONS},
        {"an interstitial",
         false,
         [](GameHarness& h) {
             ASSERT_TRUE(AdMgr::getInstance().showFullBanner(1, true));
             h.frames(2);
         },
         "adClose",
         {"adClose"}},
        {"the message popup",
         false,
         [](GameHarness& h) {
             h.main().showPopup("conn_err");
             h.advance(0.3);
         },
         "msgOk",
         {"msgOk"}},
        {"a reward offer", false, openOffer, "offerClose", {"offerClose"}},
    };
    for (const Overlay& o : overlays) {
        SCOPED_TRACE(o.name);
        GameHarness h(overlayOptions(o.families));
        toTheCards(h);
        const size_t mark = h.events("expect").size();
        o.open(h);
        EXPECT_EQ(newestSet(h), o.lines);
        h.advance(1);  // the cards, still there behind it, are not offered while it covers them
        for (const auto& line : linesFrom(h, mark)) EXPECT_FALSE(isCard(line)) << line.dump();
        tapOffered(h, o.close);
        EXPECT_EQ(newestSet(h), CARDS) << "the recipe choice offers its cards again";
        // A finger that follows them picks a recipe.
        tapOffered(h, "menu0");
        EXPECT_TRUE(h.advanceUntil([&] { return h.firstTime("scene", "n", 1) >= 0; }, 5));
    }
}

// An overlay over another: while the upper one is up only its lines are written, also for one that opens
// below it meanwhile; when it goes, the one below offers its buttons again, and then the screen its own.
TEST(OverlayLinesTest, AnOverlayOverAnotherGivesItsButtonsBackAndThenTheScreenItsOwn) {
    {
        SCOPED_TRACE("an alert over the exit popup");
        GameHarness h(overlayOptions());
        toTheCards(h);
        h.back();
        h.frames(1);
        int answer = -1;
        h.fakes().alerts.show("Rate", "Do you like it?", {"YES", "NO"}, [&](int i) { answer = i; });
        h.frames(1);
        EXPECT_EQ(newestSet(h), (std::multiset<std::string>{"alertBtn0", "alertBtn1"}));
        tapOffered(h, "alertBtn0");
        EXPECT_EQ(answer, 0);
        EXPECT_TRUE(PopExit::getInstance().isOpen());
        EXPECT_EQ(newestSet(h), EXIT_BUTTONS) << "the exit popup, still open, offers its buttons again";
        tapOffered(h, "exitCancel");
        EXPECT_FALSE(PopExit::getInstance().isOpen());
        EXPECT_EQ(newestSet(h), CARDS);
    }
    {
        SCOPED_TRACE("the exit popup opened under an alert");
        GameHarness h(overlayOptions());
        toTheCards(h);
        h.fakes().alerts.show("Rate", "Do you like it?", {"YES", "NO"}, [](int) {});
        h.frames(1);
        const size_t mark = h.events("expect").size();
        h.back();  // the popup opens below the alert, which still takes every touch
        h.frames(1);
        ASSERT_TRUE(PopExit::getInstance().isOpen());
        EXPECT_TRUE(linesFrom(h, mark).empty()) << "nothing a finger could reach was offered";
        tapOffered(h, "alertBtn1");
        EXPECT_EQ(newestSet(h), EXIT_BUTTONS);
        tapOffered(h, "exitCancel");
        EXPECT_EQ(newestSet(h), CARDS);
    }
    {
        SCOPED_TRACE("the parental gate over a reward offer");
        GameHarness h(overlayOptions(true));
        toTheCards(h);
        openOffer(h);
        EXPECT_EQ(newestSet(h), (std::multiset<std::string>{"offerClose"}));
        h.tapOn("Game/InGame/adfreeHolder/installOffer/picture");
        ASSERT_TRUE(ParentalGate::instance()->isOpen());
        EXPECT_EQ(newestSet(h), (std::multiset<std::string>{"gateClose"}));
        tapOffered(h, "gateClose");
        EXPECT_FALSE(ParentalGate::instance()->isOpen());
        EXPECT_EQ(newestSet(h), (std::multiset<std::string>{"offerClose"})) << "the offer stays open";
        tapOffered(h, "offerClose");
        EXPECT_EQ(newestSet(h), CARDS);
    }
}

// The interstitial of the run's start lies over the kitchen while the recipe cards slide in: their lines
// wait until it is closed, and are written then.
TEST(OverlayLinesTest, LinesTheScreenWritesUnderAnInterstitialWaitForItsClose) {
    GameHarness h(overlayOptions());
    h.settleTitle();
    h.goToKitchen();
    const double start = h.now();
    h.advance(3);  // the cards have long come to rest
    ASSERT_TRUE(h.findClassic("Main/AdLayer/adClose")) << "an interstitial opens every run";
    for (const auto& line : h.since("expect", start - FRAME)) EXPECT_FALSE(isCard(line)) << line.dump();
    EXPECT_EQ(newestSet(h), (std::multiset<std::string>{"adClose"}));
    tapOffered(h, "adClose");
    EXPECT_EQ(newestSet(h), CARDS);
}
