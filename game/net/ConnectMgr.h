// The game's only client of the maker's web service: the version check at start-up (whose answer demands an
// update or delivers the ad and house-ad settings), the reward reports, the house ads' click log, and the
// links to the store and to the maker's page of more games.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/Random.h"

class Game;
class Main;
namespace plat {
struct HttpResponse;
}

class ConnectMgr {
public:
    static constexpr const char* VERSION_PATH_ANDROID = "/minigame/game_action6.php";
    static constexpr const char* VERSION_PATH_IOS = "/minigame/game_action_ios1.php";
    static constexpr const char* REPORT_PATH = "/minigame/adplindo_action.php";
    static constexpr const char* HOUSE_LOG_PATH = "/minigame/house_icon_log.php";
    // The version check waits for the advertising identifier in these steps, at most this long; then it
    // sends with an empty identifier (a device without one must not keep the child at the loading overlay).
    static constexpr double ADID_STEP_S = 0.1;
    static constexpr int ADID_MAX_STEPS = 30;

    ConnectMgr();  // the eager singleton; a second construction throws std::logic_error
    static ConnectMgr& getInstance();

    void setGame(Game* game, Main* main);
    // Once per run: loading overlay up, game untouchable, one request once the advertising id is known.
    void chkVersion();
    // A reward report (kinds "adplindo_view", "install_click", "install_reward", "run_reward").
    void connAdPlindo(const std::string& flag, const std::string& app, int rewardType, int rewardCode);
    // The house ads' click log: the click kind ("icon", "alert", "banner") and the advertised game's code.
    // Its answer is ignored.
    void houseClickLog(const std::string& kind, const std::string& code);
    // "market://details?id=" + APP_ID (iOS: the stored ios_url).
    void linkMarket();
    // The maker's home page + "?LANG=" + the language code (iOS: the stored more_url).
    void linkMoreGames();
    const std::string& getIosUrl() const { return _iosUrl; }
    const std::string& getMoreUrl() const { return _moreUrl; }

    // The web host's base address (scheme and host, maybe a port), always ending in one "/"; it is also the
    // maker's home page. Set from the command line (the embedded service by default).
    void setBaseUrl(std::string url);
    const std::string& baseUrl() const { return _baseUrl; }
    // Hands a link to the system's open-URL service; answers whether it was opened.
    bool openLink(const std::string& url);
    // The "ran" numbers come from a random stream of their own, seeded from the run's seed, so a replayed
    // run sends the same numbers and the game's own draws do not depend on how many requests went out.
    void seedRandom(std::uint64_t seed) { _random.seed(seed); }

    // The shared request object (after setGame) and the answer's "result", for tests and the log.
    const nlohmann::json& request() const { return _request; }
    bool versionChecked() const { return _versionStarted; }
    void resetForTests();

    // Form encoding of one value (every byte but the unreserved ones as %XX).
    static std::string urlEncode(const std::string& value);
    // A version answer's "version" as a number; none when it is missing or not a number.
    static std::optional<double> versionNumber(const nlohmann::json& value);
    // Why a version answer's "result" cannot be used as the settings, or "" when every field it holds has
    // its form.
    static std::string checkVersionResult(const nlohmann::json& result);

private:
    using Answer = std::function<void(bool ok, const nlohmann::json& result, const std::string& why)>;
    void tryVersion();
    void sendVersion();
    void onVersion(bool ok, const nlohmann::json& result, const std::string& why);
    // POSTs the object in the envelope to the path; `kind` names the request in the log.
    void post(const std::string& path, const std::string& kind, const nlohmann::json& object, Answer answer);
    std::string nextRan();
    // The base address and an endpoint path ("/minigame/...").
    std::string endpoint(const std::string& path) const { return _baseUrl + path.substr(1); }

    Game* _game = nullptr;
    Main* _main = nullptr;
    std::string _baseUrl;
    nlohmann::json _request;
    std::string _iosUrl, _moreUrl;
    bool _versionStarted = false;
    int _adidSteps = 0;
    eng::Random _random;
    // Bumped by resetForTests: answers of an earlier run are dropped.
    std::uint64_t _generation = 0;
};
