// The service client's tests share this: a headless game whose web client is a real one talking to a
// server on loopback (a test server of the test's own, or the reference service in a temporary folder),
// and what the tests read off the screen.
#pragma once
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/net/ConnectMgr.h"
#include "game/ui/PopMsg.h"
#include "platform/desktop/DesktopHttp.h"
#include "service/ServiceServer.h"
#include "tests/harness/GameHarness.h"
#include "tests/platform/desktop/TempFolder.h"

namespace served {

// The advertising identifier the harness hands over (GameHarness::Options' own).
inline const std::string ADID = "6f1c2d3e-4a5b-4c6d-8e7f-0123456789ab";

// The web client of a headless run: each frame's poll waits for its requests, within short limits here.
inline plat::DesktopHttpOptions quick() {
    plat::DesktopHttpOptions o;
    o.connectTimeoutMs = 2000;
    o.totalTimeoutMs = 4000;
    o.lowSpeedBytesPerSecond = 1000;
    o.lowSpeedSeconds = 1;
    o.maxAnswerBytes = 256 * 1024;
    o.settleEachPoll = true;
    return o;
}

// A game whose client talks to `base` over loopback, run until its version check has started (as the
// logo fades, 0.4 s in).
struct ServedGame {
    std::unique_ptr<plat::DesktopHttp> http;
    std::unique_ptr<GameHarness> h;
    ServedGame(const std::string& base, std::optional<std::string> adid = ADID, std::string lang = "en",
               plat::DesktopHttpOptions options = quick())
        : http(std::make_unique<plat::DesktopHttp>(options)) {
        GameHarness::Options o;
        o.lang = lang;
        o.adid = adid;
        o.http = http.get();
        o.boot = false;
        h = std::make_unique<GameHarness>(o);
        ConnectMgr::getInstance().setBaseUrl(base);
        h->advanceUntil([] { return ConnectMgr::getInstance().versionChecked(); }, 2);
    }
    // The game and its web client go first: a connection the client keeps open would hold up a server's
    // stop.
    void end() {
        h.reset();
        http.reset();
    }
    ~ServedGame() { end(); }
    GameHarness& operator*() { return *h; }
    GameHarness* operator->() { return h.get(); }
};

// The reference service in a temporary folder (with these settings, if any), and a game served by it.
struct ReferenceService {
    TempFolder data;
    std::unique_ptr<svc::ServiceServer> server;
    std::unique_ptr<ServedGame> game;

    explicit ReferenceService(const nlohmann::json& settings = nullptr) {
        if (!settings.is_null()) std::ofstream(data.path() / "settings.json") << settings.dump();
        svc::ServiceOptions so;
        so.dataDir = data.path();
        so.logFile = data.path() / "service.log";
        so.threads = 2;
        server = std::make_unique<svc::ServiceServer>(so);
        std::string error;
        EXPECT_TRUE(server->start(&error)) << error;
        // A total time only: under the sanitizers a report to the service (a database write each) failed
        // within the quick limits, which are for the test server's misbehaving answers.
        plat::DesktopHttpOptions ho;
        ho.settleEachPoll = true;
        ho.totalTimeoutMs = 4000;
        game = std::make_unique<ServedGame>(server->baseUrl(), ADID, "en", ho);
    }
    ~ReferenceService() {
        game.reset();
        server.reset();
    }
    GameHarness& harness() { return **game; }
};

inline bool loadingShown(GameHarness& h) {
    return h.get("Main/PopLoading").visible();
}

// The type of the message popup in view, "" when none is.
inline std::string popupType(GameHarness& h) {
    auto& pop = h.get<PopMsg>("Main/PopMsg");
    return pop.visible() ? pop.type() : "";
}

}  // namespace served
