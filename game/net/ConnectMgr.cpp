// Service client: links to the store and to the maker's page of more games.
#include "game/net/ConnectMgr.h"

#include <nlohmann/json.hpp>

#include "engine/app/Random.h"
#include "game/app/GameLog.h"
#include "game/app/Main.h"
#include "game/ui/ParentalGate.h"
#include "game/util/AdPolicy.h"
#include "platform/PlatformServices.h"

ConnectMgr& ConnectMgr::getInstance() {
    static ConnectMgr instance;
    return instance;
}

void ConnectMgr::setGame(Game* game, Main* main) {
    _game = game;
    _main = main;
}

void ConnectMgr::chkVersion() {}

void ConnectMgr::linkMarket() {
    ParentalGate::guard("store", [this] { openLink("market://details?id=" + Main::APP_ID); });
}

void ConnectMgr::linkMoreGames() {
    ParentalGate::guard("moreGames", [this] { openLink(_baseUrl + "?LANG=" + Main::LANG); });
}

void ConnectMgr::connAdPlindo(const std::string& kind, const std::string& package, int rewardType,
                              int rewardCode) {
    nlohmann::json info = {{"flag", kind},
                           {"uid", Main::DEVICE_ID},
                           {"appid", Main::APP_ID},
                           {"adid", Main::AD_ID},
                           {"gcode", Main::GAME_ID},
                           {"reward_type", rewardType},
                           {"reward_code", rewardCode},
                           {"reward_app", package}};
    GameLog::log("reward_report",
                 {{"kind", kind}, {"package", package}, {"type", rewardType}, {"code", rewardCode}});
    if (!_main || !_main->services().http) return;
    plat::HttpRequest request;
    request.method = "POST";
    request.url =
        _baseUrl + "minigame/adplindo_action.php?ran=" + std::to_string(eng::Random::shared().next());
    request.body = "myObject=" + AdPolicy::urlEncode(nlohmann::json{{"info", info}}.dump());
    _main->services().http->send(std::move(request), [](const plat::HttpResponse&) {});
}

void ConnectMgr::houseClickLog(const std::string& kind, const std::string& code) {
    GameLog::log("click_log", {{"kind", kind}, {"code", code}});
    if (!_main || !_main->services().http) return;
    plat::HttpRequest request;
    request.url = _baseUrl + "minigame/house_icon_log.php?gid=" + AdPolicy::urlEncode(code) +
                  "&c_type=" + AdPolicy::urlEncode(kind) +
                  "&ran=" + std::to_string(eng::Random::shared().next());
    _main->services().http->send(std::move(request), [](const plat::HttpResponse&) {});
}

bool ConnectMgr::openLink(const std::string& url) {
    bool opened = false;
    if (AdPolicy::isOpenableLink(url) && _main && _main->services().urlOpener)
        opened = _main->services().urlOpener->open(url);
    GameLog::log("link", {{"url", url}, {"opened", opened}});
    return opened;
}

void ConnectMgr::resetForTests() {
    _game = nullptr;
    _main = nullptr;
    _baseUrl = "http://127.0.0.1:8787/";
}
