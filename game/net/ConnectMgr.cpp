// Service client: the request envelope, the version check, reward reports, the click log and the links.
#include "game/net/ConnectMgr.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "engine/anim/Juggler.h"
#include "engine/app/NumberText.h"
#include "game/app/Game.h"
#include "game/app/GameLog.h"
#include "game/app/Main.h"
#include "game/manager/AdMgr.h"
#include "game/manager/HouseAdMgr.h"
#include "game/ui/ParentalGate.h"
#include "game/ui/PopMsg.h"
#include "game/util/AdPolicy.h"
#include "platform/PlatformServices.h"

namespace {

// Talks to the game's service and opens its links. The version check waits for the advertising id,
// posts the shared envelope, validates the whole answer and only then hands the settings to the
// house ads and AdMgr and makes the game touchable. Reward reports use the same post() path with
// an envelope of their own, while the click log is a plain GET whose answer is only logged.
// Callbacks that wait on a timer or the network carry the generation they started in and do
// nothing once resetForTests has moved it on. setGame must come before chkVersion, which does
// nothing without a Main.
ConnectMgr* g_instance = nullptr;
const char* const DEFAULT_BASE = "http://127.0.0.1:8787/";

using nlohmann::json;

bool isText(const json& v) {
    return v.is_string();
}

// A number, or a text holding exactly one (blanks around it allowed).
std::optional<double> numberOf(const json& v) {
    if (v.is_number()) {
        double d = v.get<double>();
        return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    }
    if (!v.is_string()) return std::nullopt;
    const std::string& s = v.get_ref<const std::string&>();
    size_t b = s.find_first_not_of(" \t\r\n");
    size_t e = s.find_last_not_of(" \t\r\n");
    if (b == std::string::npos) return std::nullopt;
    const std::string t = s.substr(b, e - b + 1);
    double d = 0;
    if (!eng::NumberText::parse(t, d) || !std::isfinite(d)) return std::nullopt;
    return d;
}

// A member that may be absent: null counts as absent.
const json* member(const json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

// "" when every listed member of every record is absent or of its form.
std::string checkRecords(const json& list, const char* name, std::initializer_list<const char*> texts,
                         std::initializer_list<const char*> numbers) {
    if (!list.is_array()) return std::string("\"") + name + "\" is not a list";
    for (size_t i = 0; i < list.size(); ++i) {
        const json& record = list[i];
        const std::string where = std::string("\"") + name + "\" record " + std::to_string(i);
        if (!record.is_object()) return where + " is not an object";
        for (const char* key : texts)
            if (const json* v = member(record, key); v && !isText(*v))
                return where + ": \"" + key + "\" is not a text";
        for (const char* key : numbers)
            if (const json* v = member(record, key); v && !v->is_number())
                return where + ": \"" + key + "\" is not a number";
    }
    return "";
}

// Throws when the member is present but not a text, so the key must have passed checkVersionResult
// first.
std::string text(const json& result, const char* key) {
    const json* v = member(result, key);
    return v ? v->get<std::string>() : std::string();
}

}  // namespace

// Registers itself, so an instance built before the first getInstance() is the one that call
// returns; a second construction throws.
ConnectMgr::ConnectMgr() : _baseUrl(DEFAULT_BASE) {
    if (g_instance) throw std::logic_error("인스턴스 생성 오류");
    g_instance = this;
}

ConnectMgr& ConnectMgr::getInstance() {
    // The choice is made once, on the first call. An instance created here is never deleted, so it
    // stays usable until the process ends.
    static ConnectMgr* instance = g_instance ? g_instance : new ConnectMgr();
    return *instance;
}

void ConnectMgr::setGame(Game* game, Main* main) {
    _game = game;
    _main = main;
    // The envelope is built only once; a later call changes the two pointers and keeps the fields
    // already filled in. resetForTests sets it back to null so that it is built again.
    if (_request.is_null()) {
        _request = {{"info", json::object()}, {"value", json::object()}};
        _request["info"]["gid"] = Main::GAME_ID;
    }
}

void ConnectMgr::setBaseUrl(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    // endpoint paths and the more-games query are appended to this, so it ends in exactly one
    // slash: a base given with two trailing slashes, or none, comes out with one.
    _baseUrl = std::move(url) + "/";
}

void ConnectMgr::chkVersion() {
    // The flag is raised only when a Main is set, so a call made too early does not use up the
    // single check.
    if (_versionStarted || !_main) return;  // once per run
    _versionStarted = true;
    _main->showLoading();
    _main->touchableGame(false);
    _adidSteps = 0;
    tryVersion();
}

// Looks for the advertising id again every ADID_STEP_S seconds. After ADID_MAX_STEPS waits the
// check goes out with an empty id, so a device that never supplies one still gets its settings.
void ConnectMgr::tryVersion() {
    if (Main::AD_ID.empty() && _adidSteps < ADID_MAX_STEPS) {
        ++_adidSteps;
        const std::uint64_t generation = _generation;
        _main->timers().delayedCall(ADID_STEP_S, [this, generation] {
            if (generation == _generation) tryVersion();
        });
        return;
    }
    sendVersion();
}

void ConnectMgr::sendVersion() {
    _request["info"]["flag"] = "verchk";
    _request["info"]["pub"] = Main::GAME_PUB;
    _request["value"]["adid"] = Main::AD_ID;
    // The logged wait is the number of steps times their length, rounded to one decimal: 1.26
    // would be logged as 1.3.
    GameLog::log("adid_wait", {{"seconds", std::round(_adidSteps * ADID_STEP_S * 10) / 10},
                               {"known", !Main::AD_ID.empty()}});
    const char* path = Main::PLATFORM == Main::IOS ? VERSION_PATH_IOS : VERSION_PATH_ANDROID;
    post(path, "verchk", _request, [this](bool ok, const json& result, const std::string& why) {
        std::string reason = why;
        // post() reports success for any valid JSON, with a null result when the "result" member
        // is absent, so the shape has to be tested here.
        if (ok && !result.is_object()) reason = "the answer has no \"result\" object";
        if (ok && reason.empty()) reason = checkVersionResult(result);
        onVersion(reason.empty(), result, reason);
    });
}

// Ends the check in one of three ways: failed, update needed, or settings applied. Only the last
// makes the game touchable again, whereas the loading display is hidden in all three.
void ConnectMgr::onVersion(bool ok, const json& result, const std::string& why) {
    if (!ok) {
        GameLog::log("version_check", {{"outcome", "failed"}, {"why", why}});
        _main->hideLoading();
        _main->showPopup("conn_err2");  // its OK quits; the game stays untouchable behind it
        return;
    }
    // Stored before the version test, so the iOS store link is known even when the player is told
    // to update.
    _iosUrl = text(result, "ios_url");
    _moreUrl = text(result, "more_url");
    const json* versionField = member(result, "version");
    const std::optional<double> version = versionField ? versionNumber(*versionField) : std::nullopt;
    json version_logged = version ? json(*version) : json(nullptr);
    // Only a strictly newer version stops the game: installed 1.2 against 1.3 asks for the update,
    // 1.3 against 1.3 goes on. An absent or unreadable version does not block.
    if (version && Main::GAME_VERSION < *version) {
        GameLog::log("version_check",
                     {{"outcome", "update"}, {"version", version_logged}, {"installed", Main::GAME_VERSION}});
        _main->hideLoading();
        _main->showPopup("ver_err");  // the settings are not applied; the update message stays
        return;
    }
    GameLog::log("version_check",
                 {{"outcome", "settings"}, {"version", version_logged}, {"installed", Main::GAME_VERSION}});
    const json* list = member(result, "housead_list");
    const json* seconds = member(result, "housead_time");
    const json* prob = member(result, "housealert_prob");
    double time = seconds ? numberOf(*seconds).value_or(0) : 0;
    // Clamped while still a double, because converting one outside the int range is undefined. For
    // example, 12.9 becomes 12, -3 becomes 0, and anything above 2147483647 becomes that limit.
    time = std::clamp(std::trunc(time), 0.0, double(std::numeric_limits<int>::max()));
    if (_game && _game->houseAd())
        _game->houseAd()->init(list ? *list : json::array(), text(result, "housead_path"),
                               static_cast<int>(time), prob ? numberOf(*prob).value_or(0) : 0);
    // Runs before touch is given back, so the ad settings are in place when the player can first
    // act.
    AdMgr::getInstance().init(result, _main);
    _main->touchableGame(true);
    _main->hideLoading();
}

// Builds a separate object instead of filling _request, so the fields of the version check are
// neither sent along nor overwritten.
void ConnectMgr::connAdPlindo(const std::string& flag, const std::string& app, int rewardType,
                              int rewardCode) {
    json report = {{"info",
                    {{"flag", flag},
                     {"uid", Main::DEVICE_ID},
                     {"appid", Main::APP_ID},
                     {"adid", Main::AD_ID},
                     {"gcode", Main::GAME_ID},
                     {"reward_type", rewardType},
                     {"reward_code", rewardCode},
                     {"reward_app", app}}}};
    GameLog::log("reward_report",
                 {{"kind", flag}, {"package", app}, {"type", rewardType}, {"code", rewardCode}});
    post(REPORT_PATH, flag, report, [this](bool ok, const json&, const std::string&) {
        // The answer is not used; a failure is told to the player, unless a message that cannot be closed
        // (the quitting one, the update one) is up: a closable one must not take its place.
        if (ok || !_main) return;
        PopMsg* pop = _main->popMsg();
        if (pop && pop->visible() && (pop->type() == "conn_err2" || pop->type() == "ver_err")) return;
        _main->showPopup("conn_err");
    });
}

// Fire and forget: the player sees nothing of a failure. Without a network the outcome is logged
// at once, inside this call, unlike post(), which defers it.
void ConnectMgr::houseClickLog(const std::string& kind, const std::string& code) {
    GameLog::log("click_log", {{"kind", kind}, {"code", code}});
    plat::Http* http = _main ? _main->services().http : nullptr;
    const std::string url = endpoint(HOUSE_LOG_PATH) + "?gid=" + urlEncode(code) +
                            "&c_type=" + urlEncode(kind) + "&ran=" + urlEncode(nextRan());
    GameLog::log("request", {{"kind", "house_click"}, {"path", HOUSE_LOG_PATH}, {"method", "GET"}});
    auto outcome = [](const plat::HttpResponse& r) {
        json fields = {{"kind", "house_click"}, {"path", HOUSE_LOG_PATH}, {"ok", r.ok}, {"status", r.status}};
        if (!r.ok) fields["why"] = r.error;
        GameLog::log("answer", fields);  // the click log's answer is ignored
    };
    if (!http) {
        outcome(plat::HttpResponse{false, 0, "", "no network"});
        return;
    }
    plat::HttpRequest request;
    request.method = "GET";
    request.url = url;
    const std::uint64_t generation = _generation;
    http->send(std::move(request), [generation, outcome, this](const plat::HttpResponse& r) {
        if (generation == _generation) outcome(r);
    });
}

// Sends the object as one form field and calls `answer` with success, the "result" member and a
// reason that is empty on success. A failed transport and a body that is not JSON both count as
// failures.
void ConnectMgr::post(const std::string& path, const std::string& kind, const json& object, Answer answer) {
    plat::HttpRequest request;
    request.method = "POST";
    request.url = endpoint(path) + "?ran=" + nextRan();
    // Broken UTF-8 is replaced rather than refused; the default handling of dump() would throw.
    // Encoding comes last, so that an & or = inside the JSON cannot split the form field.
    request.body = "myObject=" + urlEncode(object.dump(-1, ' ', false, json::error_handler_t::replace));
    GameLog::log("request", {{"kind", kind}, {"path", path}, {"method", "POST"}});
    auto finish = [kind, path, answer](const plat::HttpResponse& r) {
        json fields = {{"kind", kind}, {"path", path}, {"status", r.status}};
        std::string why = r.ok ? "" : (r.error.empty() ? "no answer" : r.error);
        json parsed;
        if (why.empty()) {
            // Parsing without exceptions marks a bad body as discarded, and an empty body ends the
            // same way.
            parsed = json::parse(r.body, nullptr, false);
            if (parsed.is_discarded()) why = "the answer is not JSON";
        }
        json result;
        if (why.empty() && parsed.is_object() && parsed.contains("result")) result = parsed["result"];
        fields["ok"] = why.empty();
        fields["bytes"] = r.body.size();
        if (!why.empty()) fields["why"] = why;
        GameLog::log("answer", fields);
        // Called after the answer is logged, so whatever the callback logs follows it in the event
        // log.
        answer(why.empty(), result, why);
    };
    plat::Http* http = _main ? _main->services().http : nullptr;
    if (!http) {
        // A device without a network: the same as a request that got no answer, one frame later.
        plat::HttpResponse none{false, 0, "", "no network"};
        const std::uint64_t generation = _generation;
        if (_main)
            _main->timers().delayedCall(0, [this, generation, finish, none] {
                if (generation == _generation) finish(none);
            });
        return;
    }
    const std::uint64_t generation = _generation;
    // The generation is compared when the answer arrives, since a request already sent is not
    // cancelled by a reset.
    http->send(std::move(request), [this, generation, finish](const plat::HttpResponse& r) {
        if (generation == _generation) finish(r);
    });
}

// Each call advances _random; resetForTests seeds it with 1, which makes the sequence repeatable.
std::string ConnectMgr::nextRan() {
    return eng::NumberText::shortestFixed(_random.next());
}

// Works byte by byte: a space (0x20) becomes %20, and a two-byte UTF-8 letter such as C3 A9
// becomes %C3%A9. No byte yields more than three characters, so the reserved room always suffices.
std::string ConnectMgr::urlEncode(const std::string& value) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size() * 3);
    // The byte must be unsigned: a negative char shifted right would index outside HEX.
    for (unsigned char c : value) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

std::optional<double> ConnectMgr::versionNumber(const json& value) {
    return numberOf(value);
}

// Runs before any setting is applied, so one misformed member rejects the answer as a whole.
// Absent and null members pass. Returns the first reason found, or "" when all is well.
std::string ConnectMgr::checkVersionResult(const json& result) {
    if (!result.is_object()) return "the answer has no \"result\" object";
    for (const char* key :
         {"ios_url", "more_url", "housead_path", "banner_pos", "install_click", "normal_adfree"})
        if (const json* v = member(result, key); v && !isText(*v))
            return std::string("\"") + key + "\" is not a text";
    // Numeric texts are accepted here, so "30" passes just as 30 does.
    for (const char* key :
         {"housead_time", "housealert_prob", "full_banner_prob", "admob_full_score", "tnk_full_score"})
        if (const json* v = member(result, key); v && !numberOf(*v))
            return std::string("\"") + key + "\" is not a number";
    if (const json* v = member(result, "housead_list")) {
        std::string why =
            checkRecords(*v, "housead_list", {"code", "url", "img", "title", "title_e"}, {"score"});
        if (!why.empty()) return why;
    }
    if (const json* v = member(result, "admob_exit_house")) {
        std::string why = checkRecords(*v, "admob_exit_house", {"thumbnail", "code", "url"}, {});
        if (!why.empty()) return why;
    }
    if (const json* v = member(result, "install_applist")) {
        std::string why =
            checkRecords(*v, "install_applist",
                         {"package_name", "install_reward", "run_reward", "enActiveYN", "img_portrait",
                          "img_portrait_en", "img_run_portrait", "img_run_portrait_en"},
                         {});
        if (!why.empty()) return why;
    }
    // Only the list itself is checked; its elements are not looked at.
    if (const json* v = member(result, "install_rewardlist"); v && !v->is_array())
        return "\"install_rewardlist\" is not a list";
    return "";
}

// The link is opened from the callback handed to the parental gate, and the address is put
// together only when that callback runs. On iOS it is the one stored from the version answer.
void ConnectMgr::linkMarket() {
    ParentalGate::guard("store", [this] {
        openLink(Main::PLATFORM == Main::IOS ? _iosUrl : "market://details?id=" + Main::APP_ID);
    });
}

void ConnectMgr::linkMoreGames() {
    ParentalGate::guard("moreGames", [this] {
        openLink(Main::PLATFORM == Main::IOS ? _moreUrl : _baseUrl + "?LANG=" + Main::LANG);
    });
}

// Returns false when the link is refused, when there is no Main or no opener, or when the opener
// reports failure. Each attempt is logged, refused ones too.
bool ConnectMgr::openLink(const std::string& url) {
    bool opened = false;
    // Links come from the service: only web and store links go to the system.
    if (AdPolicy::isOpenableLink(url) && _main && _main->services().urlOpener)
        opened = _main->services().urlOpener->open(url);
    GameLog::log("link", {{"url", url}, {"opened", opened}});
    return opened;
}

void ConnectMgr::resetForTests() {
    // Makes timers and requests still under way harmless: their callbacks hold the old number and
    // return without touching the cleared state.
    ++_generation;
    _game = nullptr;
    _main = nullptr;
    _baseUrl = DEFAULT_BASE;
    _request = json();
    _iosUrl.clear();
    _moreUrl.clear();
    _versionStarted = false;
    _adidSteps = 0;
    _random.seed(1);
}
