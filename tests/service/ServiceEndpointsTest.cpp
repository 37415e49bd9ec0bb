// The web service's endpoints over real loopback HTTP: the version checks and their settings, pictures,
// the home page, the request log and the standalone program.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>

#include "Version.h"
#include "tests/service/ServiceTestSupport.h"

// Starts the service on a loopback port, speaks to it as a client would, and checks status,
// headers, body and log file. Tests that use the fixture's server call start() first, which points
// client_ at its port; tests needing other options or several folders build their own servers. The
// last two run the built program as a child process, with spawnProgram and readLine passing its
// output back through a pipe. environ is declared here to hand the test's environment on to that
// child.
extern char** environ;

namespace svctest {
namespace {

using nlohmann::json;

// Fields an answer must hold whatever the settings say: the tests look for the whole set with no
// settings file, with odd ones and with a broken one.
const char* const kAnswerFields[] = {
    "version",          "ios_url",       "more_url",         "housead_list",
    "housead_path",     "housead_time",  "housealert_prob",  "full_banner_prob",
    "admob_exit_house", "banner_pos",    "install_applist",  "install_rewardlist",
    "install_click",    "normal_adfree", "admob_full_score", "tnk_full_score",
};

// Holds one data folder with at most one service and client on it. Nothing runs until start() is
// called, so a test may first put pictures or a web folder in place.
class ServiceEndpointsTest : public ::testing::Test {
protected:
    // Call before using client_ or service_. The settings go to settings.json in the data folder
    // ahead of the service's start; an empty text writes no file. The function returns void
    // because ASSERT_TRUE needs that.
    void start(const std::string& settings = "") {
        if (!settings.empty()) {
            // The stream is a temporary, closed at the end of this statement, so the text is in
            // the file before the service starts.
            std::ofstream(data_.path() / "settings.json") << settings;
        }
        service_ = startService(serviceOptions(data_.path()));
        ASSERT_TRUE(service_);
        client_ = std::make_unique<httplib::Client>("127.0.0.1", service_->port());
    }

    // Posts a version check and returns the object under "result". It returns a value, so it
    // cannot use ASSERT_TRUE: a request without a response is noted as a failure and gives a null
    // json.
    json versionAnswer(const std::string& path = "/minigame/game_action6.php") {
        auto res = postObject(*client_, path, versionRequest());
        EXPECT_TRUE(res);
        if (!res) return {};
        EXPECT_EQ(res->status, 200) << res->body;
        // The false turns exceptions off: a body that is not JSON gives a discarded value, which
        // fails the is_object test below.
        json answer = json::parse(res->body, nullptr, false);
        EXPECT_TRUE(answer.is_object() && answer.contains("result") && answer["result"].is_object())
            << res->body;
        return answer.value("result", json::object());
    }

    std::string logText() {
        std::ifstream in(data_.path() / "service.log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Declared first and so destroyed last, after the service that keeps its files here.
    TempDir data_;
    std::unique_ptr<svc::ServiceServer> service_;
    std::unique_ptr<httplib::Client> client_;
};

TEST_F(ServiceEndpointsTest, BothVersionChecksAnswerEveryFieldWithPlayableDefaults) {
    start();
    for (const char* path : {"/minigame/game_action6.php", "/minigame/game_action_ios1.php"}) {
        json r = versionAnswer(path);
        for (const char* key : kAnswerFields) EXPECT_TRUE(r.contains(key)) << path << " lacks " << key;
        // Compared as numbers, so the default version must be a JSON number that equals the game's
        // own version text.
        EXPECT_EQ(r["version"].get<double>(), std::stod(CRUMBELO_GAME_VERSION_TEXT));
        ASSERT_TRUE(r["housead_list"].is_array());
        EXPECT_GE(r["housead_list"].size(), 1u);
        for (const json& ad : r["housead_list"]) {
            EXPECT_NE(ad["code"], "M0099");
            EXPECT_NE(ad["url"].get<std::string>().find("market"), std::string::npos);
            EXPECT_TRUE(ad["score"].is_number());
        }
        EXPECT_EQ(r["housead_path"], service_->baseUrl() + "/upload/housead/");
        EXPECT_GE(r["admob_exit_house"].size(), 4u);
        EXPECT_EQ(r["install_applist"].size(), 2u);
        EXPECT_TRUE(r["banner_pos"].is_string());
        EXPECT_TRUE(r["admob_full_score"].is_number());
        EXPECT_TRUE(r["tnk_full_score"].is_number());
    }
}

TEST_F(ServiceEndpointsTest, EveryDefaultPictureIsServedAsAPng) {
    start();
    json r = versionAnswer();
    std::vector<std::string> paths;
    for (const json& ad : r["housead_list"])
        paths.push_back("/upload/housead/" + ad["img"].get<std::string>());
    for (const json& icon : r["admob_exit_house"]) paths.push_back(icon["thumbnail"]);
    for (const json& offer : r["install_applist"])
        for (const char* key : {"img_portrait", "img_portrait_en", "img_run_portrait", "img_run_portrait_en"})
            paths.push_back("/upload/ad_plindo/" + offer[key].get<std::string>());
    // Two offers with four pictures each make 8; the house ads and exit icons make the other 8.
    ASSERT_EQ(paths.size(), 16u);
    for (const std::string& p : paths) {
        auto res = client_->Get(p.c_str());
        ASSERT_TRUE(res) << p;
        EXPECT_EQ(res->status, 200) << p;
        EXPECT_EQ(res->get_header_value("Content-Type"), "image/png") << p;
        EXPECT_EQ(res->body.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << p;
    }
}

TEST_F(ServiceEndpointsTest, APictureOfTheDataFolderWinsAndOnlyPlainNamesAreServed) {
    fs::create_directories(data_.path() / "pictures");
    std::ofstream(data_.path() / "pictures" / "icon_m0101.png", std::ios::binary) << "own picture";
    std::ofstream(data_.path() / "secret.png", std::ios::binary) << "outside";
    // A plain name inside the folder whose target lies outside it, so a check of the name alone
    // does not catch it.
    fs::create_symlink(data_.path() / "secret.png", data_.path() / "pictures" / "link.png");
    start();
    auto own = client_->Get("/upload/icon/icon_m0101.png");
    ASSERT_TRUE(own);
    EXPECT_EQ(own->body, "own picture");
    // The escapes decode to a slash (%2F), a dot (%2e), a backslash (%5C) and a zero byte (%00),
    // so the name must be judged after decoding. Others are a hidden name, the link made above,
    // other file types, a picture that is not there and an unknown folder.
    const char* hostile[] = {
        "/upload/ad_plindo/..%2Fsecret.png",
        "/upload/ad_plindo/%2e%2e%2fsecret.png",
        "/upload/ad_plindo/../secret.png",
        "/upload/ad_plindo/..%5Csecret.png",
        "/upload/housead/.hidden.png",
        "/upload/housead/link.png",
        "/upload/housead/service.sqlite",
        "/upload/housead/settings.json",
        "/upload/icon/%00.png",
        "/upload/icon/missing.png",
        "/upload/other/icon_m0101.png",
    };
    for (const char* p : hostile) {
        auto res = client_->Get(p);
        ASSERT_TRUE(res) << p;
        EXPECT_GE(res->status, 400) << p;
        EXPECT_LT(res->status, 500) << p;
        EXPECT_EQ(res->body.find("outside"), std::string::npos) << p;
    }
}

TEST_F(ServiceEndpointsTest, ASettingsFieldMissingOrOfTheWrongFormTakesItsDefault) {
    start();
    json defaults = versionAnswer();
    service_.reset();
    struct Case {
        const char* what;
        json file;
        const char* key;
        json expected;  // null: the default
    };
    // A version given as text keeps the text form "2.5" instead of turning into a number. A
    // probability of 3 is over 1 and falls back to the default, and a record whose thumbnail is a
    // number is dropped while its good neighbour stays.
    const Case cases[] = {
        {"a field given", {{"banner_pos", "T"}}, "banner_pos", "T"},
        {"a version given as text", {{"version", "2.5"}}, "version", "2.5"},
        {"a field missing", {{"banner_pos", "T"}}, "housead_time", nullptr},
        {"a number of the wrong form", {{"housead_time", "soon"}}, "housead_time", nullptr},
        {"a chance above 1", {{"full_banner_prob", 3}}, "full_banner_prob", nullptr},
        {"a list that is a text", {{"housead_list", "none"}}, "housead_list", nullptr},
        {"a version that is no number", {{"version", "new"}}, "version", nullptr},
        {"wrapped in result", {{"result", {{"banner_pos", "T"}}}}, "banner_pos", "T"},
        {"a bad record left out",
         {{"admob_exit_house",
           json::array(
               {{{"thumbnail", "/upload/icon/a.png"}, {"code", "M1"}, {"url", "u"}}, {{"thumbnail", 5}}})}},
         "admob_exit_house",
         json::array({{{"thumbnail", "/upload/icon/a.png"}, {"code", "M1"}, {"url", "u"}}})},
    };
    for (const Case& c : cases) {
        TempDir dir;
        std::ofstream(dir.path() / "settings.json") << c.file.dump();
        auto server = startService(serviceOptions(dir.path()));
        ASSERT_TRUE(server);
        httplib::Client client("127.0.0.1", server->port());
        auto res = postObject(client, "/minigame/game_action6.php", versionRequest());
        ASSERT_TRUE(res) << c.what;
        json r = json::parse(res->body).at("result");
        for (const char* key : kAnswerFields) EXPECT_TRUE(r.contains(key)) << c.what << ": " << key;
        json want = c.expected.is_null() ? defaults[c.key] : c.expected;
        if (std::string(c.key) == "housead_path") want = r[c.key];
        EXPECT_EQ(r[c.key], want) << c.what;
    }
}

TEST_F(ServiceEndpointsTest, ABrokenSettingsFileGivesTheDefaultsAndALogLine) {
    // Unlike a single bad field, text that does not parse loses the whole file, and the log says
    // so while the version check still answers.
    start("{ this is not json");
    json r = versionAnswer();
    for (const char* key : kAnswerFields) EXPECT_TRUE(r.contains(key)) << key;
    EXPECT_NE(logText().find("not a JSON object"), std::string::npos);
}

TEST_F(ServiceEndpointsTest, BadVersionChecksAreRefused) {
    start();
    struct Case {
        const char* what;
        std::string object;
    };
    // The first four keep the rest of a version check intact, so each 400 comes down to one rule:
    // the flag must be verchk, gid must be present, value must be an object and adid a text.
    const Case cases[] = {
        {"another flag", R"({"info":{"gid":"M0099","flag":"other","pub":"PLINDO"},"value":{"adid":""}})"},
        {"no gid", R"({"info":{"flag":"verchk"},"value":{"adid":""}})"},
        {"a value that is a list", R"({"info":{"gid":"M0099","flag":"verchk"},"value":[]})"},
        {"an adid that is a number", R"({"info":{"gid":"M0099","flag":"verchk"},"value":{"adid":5}})"},
        {"not JSON", "verchk"},
    };
    for (const Case& c : cases) {
        auto res = postObject(*client_, "/minigame/game_action6.php", c.object);
        ASSERT_TRUE(res) << c.what;
        EXPECT_EQ(res->status, 400) << c.what;
    }
    auto get = client_->Get("/minigame/game_action6.php");
    ASSERT_TRUE(get);
    EXPECT_GE(get->status, 400);
    EXPECT_LT(get->status, 500);
    // An empty advertising id (the game gave up waiting for one) is a good request.
    auto empty = postObject(*client_, "/minigame/game_action_ios1.php", versionRequest(""));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->status, 200);
}

TEST_F(ServiceEndpointsTest, TheHomePageListsTheGamesInTheAskedLanguage) {
    // Both titles carry tags and the English one an ampersand too, so a title put into the page
    // unescaped shows up. LANG picks title or title_e.
    start(json{{"housead_list", json::array({{{"code", "M0200"},
                                              {"url", "market://details?id=a.b"},
                                              {"img", "x.png"},
                                              {"title", "<b>한국어</b>"},
                                              {"title_e", "Game & <i>Co</i>"},
                                              {"score", 1}}})}}
              .dump());
    auto ko = client_->Get("/?LANG=ko");
    ASSERT_TRUE(ko);
    EXPECT_EQ(ko->status, 200);
    EXPECT_NE(ko->body.find("&lt;b&gt;한국어&lt;/b&gt;"), std::string::npos) << ko->body;
    EXPECT_NE(ko->body.find("lang=\"ko\""), std::string::npos);
    auto en = client_->Get("/?LANG=en");
    ASSERT_TRUE(en);
    EXPECT_NE(en->body.find("Game &amp; &lt;i&gt;Co&lt;/i&gt;"), std::string::npos) << en->body;
    EXPECT_EQ(en->body.find("한국어"), std::string::npos);
    EXPECT_EQ(en->body.find("<i>"), std::string::npos);
}

TEST_F(ServiceEndpointsTest, EveryRequestGetsOneLineInTheServicesOwnLog) {
    start();
    versionAnswer();
    client_->Get("/upload/icon/missing.png");
    client_->Get("/minigame/house_icon_log.php?gid=M0101&c_type=nope");
    // Stops before reading: a line follows its answer, so having the answer does not mean the line
    // is in the file yet.
    service_->stop();
    std::string log = logText();
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string l; std::getline(in, l);)
        if (l.find(" /") != std::string::npos) lines.push_back(l);
    ASSERT_EQ(lines.size(), 3u) << log;
    // Each line is written once its answer went out, so requests answered by different threads of the
    // server may log in another order than they were sent.
    auto lineWith = [&](const std::string& text) -> std::string {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return l;
        ADD_FAILURE() << "no line with " << text << " in\n" << log;
        return {};
    };
    EXPECT_NE(lineWith("POST /minigame/game_action6.php 200 ").find("ms"), std::string::npos);
    lineWith("GET /upload/icon/missing.png 404 ");
    // The status comes right after the path, so this match also shows that the query was left out
    // of that place.
    EXPECT_NE(lineWith("/minigame/house_icon_log.php 400 ").find("unknown c_type"), std::string::npos) << log;
    // The advertising id of the request is not written anywhere.
    EXPECT_EQ(log.find("ad-1"), std::string::npos);
}

TEST_F(ServiceEndpointsTest, AWebFolderIsServedUnderWebAndNothingAboveIt) {
    fs::create_directories(data_.path() / "web");
    std::ofstream(data_.path() / "web" / "index.html") << "<p>web build</p>";
    svc::ServiceOptions o = serviceOptions(data_.path());
    o.webDir = data_.path() / "web";
    auto server = startService(o);
    ASSERT_TRUE(server);
    httplib::Client client("127.0.0.1", server->port());
    auto page = client.Get("/web/index.html");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->body, "<p>web build</p>");
    // service.log lies one level above web/; the three forms spell the way up plainly, with the
    // dots escaped and with the slash escaped.
    for (const char* p : {"/web/../service.log", "/web/%2e%2e/service.log", "/web/..%2fservice.log"}) {
        auto res = client.Get(p);
        ASSERT_TRUE(res) << p;
        EXPECT_GE(res->status, 400) << p;
        EXPECT_EQ(res->body.find("POST"), std::string::npos) << p;
    }
    svc::ServiceOptions missing = o;
    missing.webDir = data_.path() / "nowhere";
    // Port 0 asks for a free port, so the first server cannot be the reason for the failure; the
    // folder that does not exist is.
    missing.port = 0;
    svc::ServiceServer other(missing);
    std::string error;
    EXPECT_FALSE(other.start(&error));
}

TEST_F(ServiceEndpointsTest, TheWebBuildIsServedTypedAndRevalidated) {
    fs::create_directories(data_.path() / "web");
    const std::pair<const char*, const char*> files[] = {
        {"index.html", "text/html; charset=utf-8"},
        {"crumbelo.wasm", "application/wasm"},
        {"crumbelo.js", "text/javascript"},
        {"crumbelo.data", "application/octet-stream"},
        {"manifest.webmanifest", "application/manifest+json"},
        {"icon.svg", "image/svg+xml"}};
    // Each file holds its own name, so the body tells which file was served.
    for (const auto& [name, type] : files) std::ofstream(data_.path() / "web" / name) << name;
    svc::ServiceOptions o = serviceOptions(data_.path());
    o.webDir = data_.path() / "web";
    auto server = startService(o);
    ASSERT_TRUE(server);
    httplib::Client client("127.0.0.1", server->port());
    for (const auto& [name, type] : files) {
        auto res = client.Get(std::string("/web/") + name);
        ASSERT_TRUE(res) << name;
        EXPECT_EQ(res->status, 200) << name;
        EXPECT_EQ(res->body, name);
        EXPECT_EQ(res->get_header_value("Content-Type"), type) << name;
        // no-cache lets a browser keep its copy but makes it ask again before using it, so a new
        // build is picked up.
        EXPECT_EQ(res->get_header_value("Cache-Control"), "no-cache") << name;
    }
    auto folder = client.Get("/web/");
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->body, "index.html");
    auto bare = client.Get("/web");
    ASSERT_TRUE(bare);
    // Without the closing slash a relative link such as crumbelo.js would resolve to /crumbelo.js,
    // outside the folder. The client does not follow redirects by default, so the 302 itself is
    // seen.
    EXPECT_EQ(bare->status, 302);
    EXPECT_EQ(bare->get_header_value("Location"), "/web/");
}

TEST_F(ServiceEndpointsTest, ASecondInstanceOnATakenPortFailsWithAReason) {
    start();
    // Its own data folder and log leave the port as the one thing shared with the first.
    svc::ServiceOptions o = serviceOptions(data_.path() / "other");
    o.port = service_->port();
    o.logFile = data_.path() / "other.log";
    svc::ServiceServer second(o);
    std::string error;
    EXPECT_FALSE(second.start(&error));
    EXPECT_NE(error.find("cannot listen"), std::string::npos) << error;
}

TEST_F(ServiceEndpointsTest, AnUnreachableDatabaseFailsTheStartWithAReason) {
    // The first address has the right form but points at a port where nothing is expected to
    // listen, with the wait held to 2 s; the second is of another kind.
    for (const char* db : {"postgresql://nobody@127.0.0.1:1/none?connect_timeout=2", "mysql://x"}) {
        svc::ServiceServer server(serviceOptions(data_.path(), db));
        std::string error;
        EXPECT_FALSE(server.start(&error)) << db;
        EXPECT_FALSE(error.empty()) << db;
    }
}

// Runs the built program; returns its pid with its standard output readable from *out.
pid_t spawnProgram(const std::vector<std::string>& args, int* out) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both output streams go into one pipe, so messages on standard error reach readLine too.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    // argv[0] is used as a path, with no search of PATH. posix_spawn reports failure by its return
    // value and may leave pid unspecified, so a failure is put as -1.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    // The close after this matters: while the parent holds the write end, reading never meets the
    // end of the pipe.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    *out = pipeFds[0];
    return pid;
}

// Reads until the text holds a line end or the program ends, at most 10 s.
std::string readLine(int fd) {
    std::string text;
    for (int i = 0; i < 100 && text.find('\n') == std::string::npos; ++i) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        char buf[512];
        ssize_t n = ::read(fd, buf, sizeof buf);
        // The end of the pipe, or an error: what was read so far is returned, perhaps without a
        // line end.
        if (n <= 0) break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    return text;
}

TEST_F(ServiceEndpointsTest, TheProgramRunsOnItsOwnAndStopsOnTerm) {
    int out = -1;
    pid_t pid = spawnProgram({CRUMBELO_SERVICE_PROGRAM, "--port", "0", "--data", data_.path().string(),
                              "--log", (data_.path() / "service.log").string()},
                             &out);
    ASSERT_GT(pid, 0);
    std::string line = readLine(out);
    std::size_t at = line.find("listening on http://127.0.0.1:");
    ASSERT_NE(at, std::string::npos) << line;
    // stoi stops at the first character that is not a digit: an address ending in :40123 and a
    // line end gives 40123.
    int port = std::stoi(line.substr(at + std::string("listening on http://127.0.0.1:").size()));
    httplib::Client client("127.0.0.1", port);
    auto res = postObject(client, "/minigame/game_action6.php", versionRequest());
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    ::kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // A process killed by the signal fails WIFEXITED, so the program has to catch SIGTERM and
    // finish with 0.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ::close(out);
    EXPECT_NE(logText().find("POST /minigame/game_action6.php 200"), std::string::npos);
}

TEST_F(ServiceEndpointsTest, TheProgramRefusesBadArguments) {
    // In order: no port, no data folder, a port above 65535, an unknown option and a database
    // address of another kind.
    const std::vector<std::vector<std::string>> cases = {
        {"--data", data_.path().string()},
        {"--port", "0"},
        {"--port", "70000", "--data", data_.path().string()},
        {"--port", "0", "--data", data_.path().string(), "--frobnicate", "1"},
        {"--port", "0", "--data", data_.path().string(), "--db", "mysql://x"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{CRUMBELO_SERVICE_PROGRAM};
        args.insert(args.end(), c.begin(), c.end());
        int out = -1;
        pid_t pid = spawnProgram(args, &out);
        ASSERT_GT(pid, 0);
        std::string text = readLine(out);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ::close(out);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << c.back();
        EXPECT_NE(text.find("crumbelo-service:"), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace svctest
