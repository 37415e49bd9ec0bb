/*
 * Runs an HTTP service that answers version checks, stores reward reports and clicks, and serves
 * pictures and simple pages. start() prepares the folder, log, store and routes, binds the port,
 * loads the settings and then runs the accept loop on its own thread, while a pool of threads runs
 * the handlers. A handler checks its input first and turns bad input away through refuse(), which
 * leaves the reason in a thread-local that logRequest() picks up at the end of the same request.
 * Settings and the prepared answer are filled before the accept loop starts, so handlers read them
 * without a lock.
 */
#include "service/ServiceServer.h"

#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>
#include <utility>

#include "service/Settings.h"
#include "service/Store.h"
#include "service/Validate.h"

namespace svc {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Limits on what a client may send.
constexpr std::size_t kMaxBody = 16 * 1024;   // a whole request body
// Measured on the decoded text, whereas kMaxBody counts the encoded form, in which one byte can
// take three characters as %XX.
constexpr std::size_t kMaxObject = 8 * 1024;  // the "myObject" field
// Counted in bytes, not characters: 256 passes, 257 is refused, and a Korean syllable takes three.
constexpr std::size_t kMaxText = 256;         // any one text member
constexpr std::int64_t kMaxRewardCode = 2147483647;

// One line per request: time, peer, method, path, status, milliseconds and, for a refusal, why.
class RequestLog {
public:
    // An empty name is no error: out_ stays null and line() writes to stderr instead. An existing
    // log is continued, as the file is opened for appending.
    bool open(const fs::path& file, std::string* error) {
        if (file.empty()) return true;
        out_ = std::fopen(file.c_str(), "a");
        if (!out_) {
            if (error) *error = "cannot open the log " + file.string();
            return false;
        }
        return true;
    }
    ~RequestLog() {
        if (out_) std::fclose(out_);
    }
    void line(const std::string& text) {
        // Request threads share the log. The lock keeps lines from mixing, and the flush hands
        // each one over at once, so it is not lost in a buffer if the process dies.
        std::lock_guard lock(mutex_);
        FILE* f = out_ ? out_ : stderr;
        std::fprintf(f, "%s %s\n", utcNow().c_str(), text.c_str());
        std::fflush(f);
    }

private:
    FILE* out_ = nullptr;
    std::mutex mutex_;
};

// A request is handled on one thread from start to log line; these carry its start and refusal reason.
thread_local std::chrono::steady_clock::time_point tRequestStart;
thread_local bool tStarted = false;
// Set by refuse() or the error handler and read by logRequest(). It is cleared at both ends of a
// request, because a pool thread serves many and a reason must not pass to the next one.
thread_local std::string tReason;

// Only fills in the answer and does not throw, so the caller has to return right after it.
void refuse(httplib::Response& res, int status, const std::string& why) {
    tReason = why;
    res.status = status;
    res.set_content(json{{"error", why}}.dump(), "application/json");
}

// The "myObject" field of a form POST as a JSON object, or a refusal.
bool readObject(const httplib::Request& req, httplib::Response& res, json* out) {
    std::string type = req.get_header_value("Content-Type");
    // Compares the start only, so a charset after the type is accepted; a missing header gives an
    // empty text and is refused.
    if (type.rfind("application/x-www-form-urlencoded", 0) != 0) {
        refuse(res, 415, "the body is not a form");
        return false;
    }
    if (req.get_param_value_count("myObject") != 1) {
        refuse(res, 400, "the form must hold one myObject field");
        return false;
    }
    std::string text = req.get_param_value("myObject");
    if (text.size() > kMaxObject) {
        refuse(res, 413, "myObject is too large");
        return false;
    }
    if (!isValidUtf8(text)) {
        refuse(res, 400, "myObject is not UTF-8");
        return false;
    }
    // With exceptions switched off the parser returns a discarded value for broken JSON, which the
    // next check turns into a 400 instead of the exception handler's 500.
    json value = json::parse(text, nullptr, false);
    if (value.is_discarded() || !value.is_object()) {
        refuse(res, 400, "myObject is not a JSON object");
        return false;
    }
    if (!value.contains("info") || !value["info"].is_object()) {
        refuse(res, 400, "myObject has no info object");
        return false;
    }
    *out = std::move(value);
    return true;
}

// A text member of obj, present, short and UTF-8 (the JSON parser already refused bad UTF-8).
bool textMember(const json& obj, const char* key, std::string* out, std::string* why, bool required = true) {
    if (!obj.contains(key)) {
        if (!required) return true;
        *why = std::string(key) + " is missing";
        return false;
    }
    const json& v = obj[key];
    if (!v.is_string()) {
        *why = std::string(key) + " is not a text";
        return false;
    }
    const std::string& text = v.get_ref<const std::string&>();
    if (text.size() > kMaxText) {
        *why = std::string(key) + " is too long";
        return false;
    }
    for (char c : text) {
        // The cast matters where char is signed: the bytes of non-ASCII UTF-8 letters are 0x80 and
        // up and would turn negative, so below 0x20. JSON escapes are already decoded at this
        // point, so an escaped newline is caught too.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            *why = std::string(key) + " holds a control character";
            return false;
        }
    }
    *out = v.get<std::string>();
    return true;
}

bool intMember(const json& obj, const char* key, std::int64_t* out, std::string* why) {
    if (!obj.contains(key)) {
        *why = std::string(key) + " is missing";
        return false;
    }
    const json& v = obj[key];
    // 1 passes, but 1.0 and "1" do not: the parser holds the one as a floating-point number and
    // the other as a text.
    if (!v.is_number_integer()) {
        *why = std::string(key) + " is not a whole number";
        return false;
    }
    *out = v.get<std::int64_t>();
    return true;
}

// Stops at the first bad member, so why names just that one. r may be partly filled when this
// returns false; use it only after true.
bool parseReport(const json& info, RewardReport* r, std::string* why) {
    if (!textMember(info, "flag", &r->flag, why) || !textMember(info, "uid", &r->uid, why) ||
        !textMember(info, "appid", &r->appid, why) || !textMember(info, "adid", &r->adid, why) ||
        !textMember(info, "gcode", &r->gcode, why) || !textMember(info, "reward_app", &r->rewardApp, why) ||
        !intMember(info, "reward_type", &r->rewardType, why) ||
        !intMember(info, "reward_code", &r->rewardCode, why))
        return false;
    if (r->flag != "adplindo_view" && r->flag != "install_click" && r->flag != "install_reward" &&
        r->flag != "run_reward") {
        *why = "unknown report kind";
        return false;
    }
    if (r->rewardType != 1 && r->rewardType != 2) {
        *why = "reward_type must be 1 or 2";
        return false;
    }
    // Both ends are allowed: -1 and 2147483647 pass, -2 and 2147483648 do not.
    if (r->rewardCode < -1 || r->rewardCode > kMaxRewardCode) {
        *why = "reward_code out of range";
        return false;
    }
    return true;
}

const char* pictureType(const std::string& name) {
    auto ends = [&](const char* ext) {
        std::string e = ext;
        return name.size() > e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0;
    };
    if (ends(".png")) return "image/png";
    if (ends(".jpg") || ends(".jpeg")) return "image/jpeg";
    if (ends(".gif")) return "image/gif";
    return "image/webp";
}

fs::path programDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path(".") : exe.parent_path();
}

}  // namespace

// The handlers and the accept thread hold this object's address, so it must stay in place until
// that thread has ended; the destructor calls stop() first for this reason.
struct ServiceServer::Impl {
    ServiceOptions options;
    httplib::Server server;
    std::thread thread;
    std::unique_ptr<Store> store;
    RequestLog log;
    json settings;
    std::string base;
    fs::path pictures;
    fs::path defaults;
    int port = 0;
    std::atomic<bool> running{false};
    std::atomic<bool> listenEnded{false};
    int listenSocket = -1;
    std::string answer;  // the version check's answer, the same for every request

    // A regular file of the pictures folder (the operator's) or, failing that, of the defaults.
    bool findPicture(const std::string& name, fs::path* out) {
        for (const fs::path& dir : {pictures, defaults}) {
            if (dir.empty()) continue;
            fs::path p = dir / name;
            std::error_code ec;
            // symlink_status does not follow a link, so a link in the folder does not count as a
            // picture. A failed lookup gives a status that is not a regular file either, and the
            // next folder is tried.
            if (fs::is_regular_file(fs::symlink_status(p, ec))) {
                *out = p;
                return true;
            }
        }
        return false;
    }

    void versionCheck(const httplib::Request& req, httplib::Response& res) {
        json obj;
        if (!readObject(req, res, &obj)) return;
        const json& info = obj["info"];
        std::string flag, gid, pub, adid, why;
        if (!textMember(info, "flag", &flag, &why) || !textMember(info, "gid", &gid, &why) ||
            !textMember(info, "pub", &pub, &why, false))
            return refuse(res, 400, why);
        if (flag != "verchk") return refuse(res, 400, "flag is not verchk");
        if (obj.contains("value")) {
            if (!obj["value"].is_object()) return refuse(res, 400, "value is not an object");
            if (!textMember(obj["value"], "adid", &adid, &why, false)) return refuse(res, 400, why);
        }
        // Nothing of the version check is kept: it only reads the settings.
        res.set_content(answer, "application/json");
    }

    void rewardReport(const httplib::Request& req, httplib::Response& res) {
        json obj;
        if (!readObject(req, res, &obj)) return;
        RewardReport report;
        std::string why;
        if (!parseReport(obj["info"], &report, &why)) return refuse(res, 400, why);
        if (!store->addReward(report, &why)) return refuse(res, 503, why);
        res.set_content(R"({"result":{"ok":true}})", "application/json");
    }

    void clickLog(const httplib::Request& req, httplib::Response& res) {
        if (req.get_param_value_count("gid") != 1 || req.get_param_value_count("c_type") != 1)
            return refuse(res, 400, "gid and c_type are required once each");
        ClickLog click{req.get_param_value("gid"), req.get_param_value("c_type")};
        if (!isGameCode(click.gid)) return refuse(res, 400, "gid is not a game code");
        if (click.cType != "icon" && click.cType != "alert" && click.cType != "banner")
            return refuse(res, 400, "unknown c_type");
        std::string why;
        if (!store->addClick(click, &why)) return refuse(res, 503, why);
        res.set_content("OK", "text/plain");
    }

    void picture(const httplib::Request& req, httplib::Response& res) {
        // Group 1 of the route, the folder in the address, is not used: the same name gives the
        // same picture under ad_plindo, housead and icon. Group 2 matches slashes as well, so the
        // name is checked before it is joined to a path.
        std::string name = req.matches[2];
        if (!isPlainPictureName(name)) return refuse(res, 400, "not a plain picture name");
        fs::path file;
        if (!findPicture(name, &file)) return refuse(res, 404, "no such picture");
        std::ifstream in(file, std::ios::binary);
        std::stringstream data;
        data << in.rdbuf();
        // An empty file sets the fail state of data, not of in, so it is still answered, with an
        // empty body.
        if (!in) return refuse(res, 500, "cannot read the picture");
        res.set_content(data.str(), pictureType(name));
    }

    void homePage(const httplib::Request& req, httplib::Response& res) {
        std::string lang = req.has_param("LANG") ? req.get_param_value("LANG") : "";
        // Only ko selects Korean; a missing or different LANG gives English, and the parameter's
        // own text does not go into the page.
        bool ko = lang == "ko";
        std::string html = std::string("<!DOCTYPE html>\n<html lang=\"") + (ko ? "ko" : "en") +
                           "\"><head><meta charset=\"utf-8\"><title>" +
                           (ko ? "플린도 게임" : "Plindo games") + "</title></head><body>\n<h1>" +
                           (ko ? "더 많은 게임" : "More games") + "</h1>\n<ul>\n";
        // Request threads share the settings, and as_const picks the at() that only reads. A
        // missing list throws and ends as a 500; a value that is not an array gives a page with an
        // empty list.
        const json& games = std::as_const(settings).at("housead_list");
        if (games.is_array()) {
            for (const json& g : games) {
                std::string title = g.value(ko ? "title" : "title_e", "");
                std::string img = g.value("img", "");
                html += "<li><a href=\"" + escapeHtml(g.value("url", "")) + "\">";
                if (isPlainPictureName(img))
                    html += "<img src=\"/upload/housead/" + escapeHtml(img) + "\" alt=\"\"><br>";
                html += escapeHtml(title) + "</a></li>\n";
            }
        }
        html += "</ul>\n</body></html>\n";
        res.set_content(html, "text/html; charset=utf-8");
    }

    void storePage(const httplib::Request& req, httplib::Response& res) {
        std::string code = req.matches[1];
        // The code goes into the page without escapeHtml, so the page depends on what isGameCode
        // lets through; if that check is widened, escape the code here.
        if (!isGameCode(code)) return refuse(res, 400, "not a game code");
        res.set_content("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + code +
                            "</title></head><body><h1>" + code + "</h1></body></html>\n",
                        "text/html; charset=utf-8");
    }

    void logRequest(const httplib::Request& req, const httplib::Response& res) {
        double ms = 0;
        // When the pre-routing handler has not run for this request, tRequestStart may be left
        // from an earlier one on the thread, so the line shows 0.00ms instead.
        if (tStarted)
            ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - tRequestStart)
                     .count();
        char timing[32];
        std::snprintf(timing, sizeof timing, "%.2fms", ms);
        std::string line = forLog(req.remote_addr, 64) + " " + forLog(req.method, 16) + " " +
                           forLog(req.path) + " " + std::to_string(res.status) + " " + timing;
        if (res.status >= 400) line += " \"" + forLog(tReason.empty() ? "refused" : tReason) + "\"";
        log.line(line);
        tStarted = false;
        tReason.clear();
    }

    void routes() {
        const bool web = !options.webDir.empty();
        server.set_pre_routing_handler([web](const httplib::Request& q, httplib::Response& r) {
            tRequestStart = std::chrono::steady_clock::now();
            tStarted = true;
            tReason.clear();
            // The page's addresses are relative to its folder: "/web" goes to "/web/" (the static files
            // are looked up before any route, so this happens here).
            if (web && q.path == "/web") {
                r.set_redirect("/web/");
                return httplib::Server::HandlerResponse::Handled;
            }
            return httplib::Server::HandlerResponse::Unhandled;
        });
        auto versionCheck = [this](const httplib::Request& q, httplib::Response& r) {
            this->versionCheck(q, r);
        };
        server.Post("/minigame/game_action6.php", versionCheck);
        server.Post("/minigame/game_action_ios1.php", versionCheck);
        server.Post("/minigame/adplindo_action.php",
                    [this](const httplib::Request& q, httplib::Response& r) { rewardReport(q, r); });
        server.Get("/minigame/house_icon_log.php",
                   [this](const httplib::Request& q, httplib::Response& r) { clickLog(q, r); });
        server.Get(R"(/upload/(ad_plindo|housead|icon)/(.*))",
                   [this](const httplib::Request& q, httplib::Response& r) { picture(q, r); });
        server.Get("/", [this](const httplib::Request& q, httplib::Response& r) { homePage(q, r); });
        server.Get(R"(/store/(.*))",
                   [this](const httplib::Request& q, httplib::Response& r) { storePage(q, r); });
        server.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
            refuse(res, 500, "internal error");
        });
        server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
            // The library calls this for answers made by refuse() as well as for its own, such as
            // an unknown path. A reason already set is kept, and so is a body already written;
            // only the library's own refusals get their text here.
            if (tReason.empty()) {
                switch (res.status) {
                    case 404:
                        tReason = "no such page";
                        break;
                    case 413:
                        tReason = "the body is too large";
                        break;
                    case 405:
                        tReason = "method not allowed";
                        break;
                    default:
                        tReason = "bad request";
                }
            }
            if (res.body.empty()) res.set_content(json{{"error", tReason}}.dump(), "application/json");
        });
        server.set_logger(
            [this](const httplib::Request& q, const httplib::Response& r) { logRequest(q, r); });
        // Only SO_REUSEADDR: with the library's SO_REUSEPORT a second instance on a taken port would quietly
        // share it instead of failing.
        server.set_socket_options([this](socket_t sock) {
            int yes = 1;
            ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
            listenSocket = sock;
        });
        server.set_payload_max_length(kMaxBody);
        // An idle kept-alive connection holds a request thread; let it go soon.
        server.set_keep_alive_timeout(1);
        server.set_keep_alive_max_count(100);
        server.set_read_timeout(5, 0);
        server.set_write_timeout(5, 0);
        // Zero or less means 8. A connection holds one thread while it is open, so this is also
        // the number of connections served at once.
        int threads = options.threads > 0 ? options.threads : 8;
        // The library calls this when it starts to listen, after routes() has returned, hence the
        // copy of threads; it also takes ownership of the pool.
        server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    }
};

ServiceServer::ServiceServer(ServiceOptions options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
}

ServiceServer::~ServiceServer() {
    stop();
}

std::unique_ptr<ServiceServer> ServiceServer::startEmbedded(const std::filesystem::path& dir,
                                                            std::string* error) {
    // Port 0 asks the system for a free port, so callers read the real one from port() or
    // baseUrl() afterwards. The loopback host keeps the service reachable from this machine only.
    ServiceOptions so;
    so.host = "127.0.0.1";
    so.port = 0;
    so.dataDir = dir;
    so.logFile = dir / "service.log";
    so.threads = 4;
    auto server = std::make_unique<ServiceServer>(so);
    if (!server->start(error)) return nullptr;
    return server;
}

bool ServiceServer::start(std::string* error) {
    Impl& s = *impl_;
    if (s.running) return true;
    std::error_code ec;
    if (s.options.dataDir.empty()) {
        if (error) *error = "no data folder given";
        return false;
    }
    // Made before the log and the store are opened, as both may lie in it; a folder that already
    // exists is no error.
    fs::create_directories(s.options.dataDir, ec);
    if (ec) {
        if (error) *error = "cannot create " + s.options.dataDir.string() + ": " + ec.message();
        return false;
    }
    if (!s.log.open(s.options.logFile, error)) return false;
    // The handlers use store without a null check, so the server must not start without one.
    s.store = openStore(s.options.db, s.options.dataDir, error);
    if (!s.store) return false;

    // Must come before binding: the socket options callback it installs runs while the socket is
    // being made, and that is where listenSocket gets its value.
    s.routes();
    if (!s.options.webDir.empty()) {
        // The browser build: its page and files, always checked again with the server (a rebuilt game
        // keeps its file names), typed so the browser compiles the WebAssembly while it downloads.
        httplib::Headers headers{{"Cache-Control", "no-cache"}, {"X-Content-Type-Options", "nosniff"}};
        if (!s.server.set_mount_point("/web", s.options.webDir.string(), headers)) {
            if (error) *error = "the web folder " + s.options.webDir.string() + " is not a folder";
            return false;
        }
        for (const auto& [ext, type] : {std::pair{"wasm", "application/wasm"},
                                        {"js", "text/javascript"},
                                        {"data", "application/octet-stream"},
                                        {"webmanifest", "application/manifest+json"},
                                        {"svg", "image/svg+xml"},
                                        {"html", "text/html; charset=utf-8"}})
            s.server.set_file_extension_and_mimetype_mapping(ext, type);
    }
    if (s.options.port == 0) {
        s.port = s.server.bind_to_any_port(s.options.host);
        if (s.port <= 0) {
            if (error) *error = "cannot listen on " + s.options.host;
            return false;
        }
    } else {
        if (!s.server.bind_to_port(s.options.host, s.options.port)) {
            if (error) *error = "cannot listen on " + s.options.host + ":" + std::to_string(s.options.port);
            return false;
        }
        s.port = s.options.port;
    }
    // The library listens with a backlog of 5; a burst of phones connecting at once needs more.
    if (s.listenSocket >= 0) ::listen(s.listenSocket, SOMAXCONN);
    // An IPv6 host contains colons itself, so brackets keep it apart from the port.
    std::string hostPart =
        s.options.host.find(':') != std::string::npos ? "[" + s.options.host + "]" : s.options.host;
    s.base = s.options.publicUrl.empty() ? "http://" + hostPart + ":" + std::to_string(s.port)
                                         : s.options.publicUrl;
    while (!s.base.empty() && s.base.back() == '/') s.base.pop_back();

    std::vector<std::string> warnings;
    // Loaded only now because base may contain the port that binding chose. The file is read once
    // per start, so an edited settings.json does not change the answers of a running server.
    s.settings = loadSettings(s.options.dataDir / "settings.json", s.base, &warnings);
    for (const std::string& w : warnings) s.log.line(forLog(w, 400));
    s.answer = json{{"result", s.settings}}.dump();
    s.pictures = s.options.dataDir / "pictures";
    s.defaults = s.options.defaultsDir.empty() ? programDir() / "assets" / "service" : s.options.defaultsDir;

    s.running = true;
    // Cleared before the thread starts: done afterwards, it could wipe out the true of a loop that
    // ended at once, and the wait below would not finish.
    s.listenEnded = false;
    s.thread = std::thread([&s] {
        s.server.listen_after_bind();
        s.listenEnded = true;
    });
    // Until the accept loop runs, the server's stop() would not reach it.
    while (!s.server.is_running() && !s.listenEnded)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (s.listenEnded) {
        // Joined here because running goes back to false, so stop() will skip the join, and
        // destroying a thread that is still joinable ends the program.
        s.thread.join();
        s.running = false;
        if (error) *error = "the server stopped at once";
        return false;
    }
    s.log.line("listening on " + s.base);
    return true;
}

int ServiceServer::port() const {
    return impl_->port;
}

std::string ServiceServer::baseUrl() const {
    // Has no slash at the end, as start() strips them, so paths can be added with their leading
    // slash; empty before start().
    return impl_->base;
}

void ServiceServer::stop() {
    Impl& s = *impl_;
    // exchange lets one caller do the work: a repeated stop(), the destructor after an explicit
    // stop(), and a server that was not started all return here.
    if (!s.running.exchange(false)) return;
    s.server.stop();
    // Waits until the accept loop has ended, since its thread uses Impl, which the destructor
    // frees next.
    if (s.thread.joinable()) s.thread.join();
}

}  // namespace svc
