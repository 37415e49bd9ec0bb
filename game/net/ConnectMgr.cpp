// Service client: links to the store and to the maker's page of more games.
#include "game/net/ConnectMgr.h"

#include "game/app/GameLog.h"
#include "game/app/Main.h"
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
    openLink("market://details?id=" + Main::APP_ID);
}

void ConnectMgr::linkMoreGames() {
    openLink(_baseUrl + "?LANG=" + Main::LANG);
}

bool ConnectMgr::openLink(const std::string& url) {
    bool opened = false;
    if (_main && _main->services().urlOpener) opened = _main->services().urlOpener->open(url);
    GameLog::log("link", {{"url", url}, {"opened", opened}});
    return opened;
}

void ConnectMgr::resetForTests() {
    _game = nullptr;
    _main = nullptr;
    _baseUrl = "http://127.0.0.1:8787/";
}
