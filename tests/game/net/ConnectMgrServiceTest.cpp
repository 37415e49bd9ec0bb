// The service client against the reference service on loopback: its default settings start the game, the
// reports and clicks are stored, and a version newer than the installed one asks for the update.
#include <gtest/gtest.h>

#include "game/app/Main.h"
#include "game/net/ConnectMgr.h"
#include "service/ServiceServer.h"
#include "service/Store.h"
#include "tests/game/net/ServedGame.h"
#include "tests/harness/GameHarness.h"

using served::popupType;
using served::ReferenceService;

TEST(ConnectMgrServiceTest, TheDefaultSettingsStartTheGameAndReportsAndClicksAreStored) {
    ReferenceService s;
    GameHarness& h = s.harness();
    ASSERT_TRUE(h.advanceUntil([&] { return !h.events("version_check").empty(); }, 2));
    EXPECT_EQ(popupType(h), "");
    auto checks = h.events("version_check");
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0]["outcome"], "settings") << checks[0].dump();

    ConnectMgr::getInstance().connAdPlindo("adplindo_view", "com.plindo.othergame", 1, 1);
    ConnectMgr::getInstance().houseClickLog("banner", "M0007");
    h.advance(0.2);
    EXPECT_EQ(popupType(h), "");
    for (const auto& a : h.events("answer")) EXPECT_EQ(a["ok"], true) << a.dump();

    s.game->end();
    s.server->stop();
    std::string error;
    auto store = svc::openStore("", s.data.path(), &error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->rewardCount(), 1);
    EXPECT_EQ(store->clickCount(), 1);
}

TEST(ConnectMgrServiceTest, ANewerVersionOnTheServiceAsksForTheUpdate) {
    ReferenceService s({{"version", Main::getAppVersion() + 1}, {"ios_url", "https://apps.example/c"}});
    GameHarness& h = s.harness();
    h.advance(1.5);
    EXPECT_EQ(popupType(h), "ver_err");
    EXPECT_EQ(ConnectMgr::getInstance().getIosUrl(), "https://apps.example/c");
    EXPECT_FALSE(h.app().gpuTouchable());
}
