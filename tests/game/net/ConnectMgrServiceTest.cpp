// The service client against the reference service on loopback: its default settings start the game, the
// reports and clicks are stored, and a version newer than the installed one asks for the update.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "game/app/Main.h"
#include "game/net/ConnectMgr.h"
#include "game/ui/PopMsg.h"
#include "platform/desktop/DesktopHttp.h"
#include "service/ServiceServer.h"
#include "service/Store.h"
#include "tests/harness/GameHarness.h"
#include "tests/platform/desktop/TempFolder.h"

namespace {

struct Served {
    TempFolder data;
    std::unique_ptr<svc::ServiceServer> server;
    std::unique_ptr<plat::DesktopHttp> http;
    std::unique_ptr<GameHarness> h;

    explicit Served(const nlohmann::json& settings = nullptr) {
        plat::DesktopHttpOptions ho;
        ho.settleEachPoll = true;
        ho.totalTimeoutMs = 4000;
        http = std::make_unique<plat::DesktopHttp>(ho);
        if (!settings.is_null()) std::ofstream(data.path() / "settings.json") << settings.dump();
        svc::ServiceOptions so;
        so.dataDir = data.path();
        so.logFile = data.path() / "service.log";
        so.threads = 2;
        server = std::make_unique<svc::ServiceServer>(so);
        std::string error;
        EXPECT_TRUE(server->start(&error)) << error;
        GameHarness::Options o;
        o.http = http.get();
        o.boot = false;
        h = std::make_unique<GameHarness>(o);
        ConnectMgr::getInstance().setBaseUrl(server->baseUrl());
    }
    // The game and its web client go first: a connection the client keeps open would hold up the
    // service's stop.
    void endGame() {
        h.reset();
        http.reset();
    }
    ~Served() {
        endGame();
        server.reset();
    }
};

std::string popupType(GameHarness& h) {
    auto& pop = h.get<PopMsg>("Main/PopMsg");
    return pop.visible() ? pop.type() : "";
}

}  // namespace

TEST(ConnectMgrServiceTest, TheDefaultSettingsStartTheGameAndReportsAndClicksAreStored) {
    Served s;
    GameHarness& h = *s.h;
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

    s.endGame();
    s.server->stop();
    std::string error;
    auto store = svc::openStore("", s.data.path(), &error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->rewardCount(), 1);
    EXPECT_EQ(store->clickCount(), 1);
}

TEST(ConnectMgrServiceTest, ANewerVersionOnTheServiceAsksForTheUpdate) {
    Served s({{"version", Main::getAppVersion() + 1}, {"ios_url", "https://apps.example/c"}});
    GameHarness& h = *s.h;
    h.advance(1.5);
    EXPECT_EQ(popupType(h), "ver_err");
    EXPECT_EQ(ConnectMgr::getInstance().getIosUrl(), "https://apps.example/c");
    EXPECT_FALSE(h.app().gpuTouchable());
}
