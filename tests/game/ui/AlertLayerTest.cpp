// Alerts the device cannot show itself (a browser) are drawn as the game's own dialog on the classic layer:
// one expect tap per button, a tap on a button answers it, the veil keeps touches from the game behind.
#include <gtest/gtest.h>

#include "tests/harness/GameHarness.h"

namespace {
GameHarness::Options drawnByGame() {
    GameHarness::Options o;
    o.prepare = [](plat::FakeServices& f) { f.alerts.drawnByGame = true; };
    return o;
}
}  // namespace

TEST(AlertLayer, EachButtonIsAnExpectedTapAndATapAnswersIt) {
    for (int pressed : {0, 1}) {
        GameHarness h(drawnByGame());
        int answer = -1;
        h.fakes().alerts.show("Rate", "Do you like it?", {"YES", "NO"}, [&](int i) { answer = i; });
        h.frames(1);
        auto& layer = h.get<eng::Container>("Main/AlertLayer");
        EXPECT_GT(layer.numChildren(), 0u);
        std::vector<nlohmann::json> taps;
        for (const auto& e : h.events("expect"))
            if (e.value("target", "").rfind("alertBtn", 0) == 0) taps.push_back(e);
        ASSERT_EQ(taps.size(), 2u);
        EXPECT_EQ(taps[0]["target"], "alertBtn0");
        EXPECT_EQ(taps[1]["target"], "alertBtn1");
        const auto& p = taps[size_t(pressed)]["path"][0];
        h.tap(p[0].get<float>(), p[1].get<float>());
        h.frames(1);
        EXPECT_EQ(answer, pressed);
        EXPECT_FALSE(h.fakes().alerts.isOpen());
        EXPECT_EQ(layer.numChildren(), 0u);
    }
}

TEST(AlertLayer, TouchesBesideTheButtonsAnswerNothing) {
    GameHarness h(drawnByGame());
    int answers = 0;
    h.fakes().alerts.show("Note", "Hello", {}, [&](int) { ++answers; });
    h.frames(1);
    h.tap(20, 20);
    h.tap(240, 400);
    h.frames(2);
    EXPECT_EQ(answers, 0);
    EXPECT_TRUE(h.fakes().alerts.isOpen());
}

TEST(AlertLayer, AlertsTheDeviceShowsItselfDrawNothing) {
    GameHarness h;  // the fakes answer alerts as a phone's own dialog
    h.fakes().alerts.show("Rate", "Do you like it?", {"YES", "NO"}, [](int) {});
    h.frames(2);
    EXPECT_EQ(h.get<eng::Container>("Main/AlertLayer").numChildren(), 0u);
    for (const auto& e : h.events("expect"))
        EXPECT_EQ(e.value("target", "").rfind("alertBtn", 0), std::string::npos);
}
