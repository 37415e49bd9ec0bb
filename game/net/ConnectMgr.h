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
    // A reward report ("adplindo_view", "install_click", "install_reward", "run_reward") for the advertised
    // app `package`; the answer is not used.
    void connAdPlindo(const std::string& kind, const std::string& package, int rewardType, int rewardCode);
    // The click log of a house ad: kind "icon", "alert" or "banner", `code` the advertised game's id.
    void houseClickLog(const std::string& kind, const std::string& code);

    // The web host's base address (a setting: the embedded service on loopback by default).
    void setBaseUrl(std::string url) { _baseUrl = std::move(url); }
    const std::string& baseUrl() const { return _baseUrl; }
    void resetForTests();
    // Hands a link to the system: only http, https and market links; answers whether it was opened.
    bool openLink(const std::string& url);

private:
    Game* _game = nullptr;
    Main* _main = nullptr;
    std::string _baseUrl = "http://127.0.0.1:8787/";
};
