// The client of the maker's web service. This far it opens the store and more-games links; the version
// check and the reward reports come with the service.
#pragma once
#include <string>

class Game;
class Main;

class ConnectMgr {
public:
    static ConnectMgr& getInstance();

    void setGame(Game* game, Main* main);
    void chkVersion();
    // "market://details?id=" + APP_ID.
    void linkMarket();
    // The maker's home page + "?LANG=" + the language code.
    void linkMoreGames();

    // The web host's base address (a setting: the embedded service on loopback by default).
    void setBaseUrl(std::string url) { _baseUrl = std::move(url); }
    const std::string& baseUrl() const { return _baseUrl; }
    void resetForTests();

private:
    bool openLink(const std::string& url);

    Game* _game = nullptr;
    Main* _main = nullptr;
    std::string _baseUrl = "http://127.0.0.1:8787/";
};
