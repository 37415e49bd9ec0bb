// The service client over real loopback HTTP: the version check's wait for the advertising identifier, its
// one request and what its answer does, the envelope, the reports and the click log, and servers that
// answer wrongly or not at all.
#include "game/net/ConnectMgr.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "engine/display/Button.h"
#include "game/app/Main.h"
#include "tests/game/net/ServedGame.h"
#include "tests/harness/GameHarness.h"
#include "tests/harness/TestHttpServer.h"

namespace {

using nlohmann::json;
using Reply = TestHttpServer::Reply;
using served::ADID;
using served::loadingShown;
using served::popupType;
using served::ServedGame;
// One frame at 60 per second, the slack allowed when an event can only happen on a frame.
constexpr double FRAME = 1.0 / 60.0;

// Builds an answer that the check accepts, so tests can spoil one field at a time. Some numbers
// are sent as text, such as "10" and "0.5", and others as numbers, so that a passing check covers
// both forms.
json versionAnswer(json version) {
    json result = {{"ios_url", "https://apps.example/crumbelo"},
                   {"more_url", "https://apps.example/plindo"},
                   {"housead_list", json::array({{{"code", "M0007"},
                                                  {"url", "market://details?id=com.plindo.other"},
                                                  {"img", "a.png"},
                                                  {"title", "다른 게임"},
                                                  {"title_e", "Other game"},
                                                  {"score", 5}}})},
                   {"housead_path", "http://127.0.0.1/upload/"},
                   {"housead_time", "10"},
                   {"housealert_prob", 0.3},
                   {"full_banner_prob", "0.5"},
                   {"admob_exit_house", json::array()},
                   {"banner_pos", "B"},
                   {"admob_full_score", 1},
                   {"tnk_full_score", 0}};
    // A null version leaves the key out altogether, so the null case in the version table stands
    // for an answer without a version.
    if (!version.is_null()) result["version"] = version;
    return {{"result", result}};
}

// The service: answers the version check from `answer` and every report with {"result":"ok"}.
struct Service {
    json version = versionAnswer(1.0);
    Reply report;
    // Declared after the answers, so it is built after them and destroyed before them. Its handler
    // reads them through this, at the time of each request, so a test may change them after
    // construction.
    TestHttpServer server;
    Service()
        : server([this](const TestHttpServer::Request& r) {
              Reply reply;
              if (r.path == ConnectMgr::VERSION_PATH_ANDROID) {
                  reply.body = version.dump();
                  return reply;
              }
              // An empty body means that no special report was set. A test that wants an error
              // status must therefore give the reply some body as well, or the ok answer below is
              // sent instead.
              if (r.path == ConnectMgr::REPORT_PATH && !report.body.empty()) return report;
              reply.body = R"({"result":"ok"})";
              return reply;
          }) {
        report = Reply{};
    }
};

// With exceptions switched off, text that is not JSON gives a discarded value instead of throwing,
// so a comparison with the expected object simply fails. The optional counter lets a test check
// that myObject is the only form field.
json sentObject(const TestHttpServer::Request& r, int* fields = nullptr) {
    return json::parse(TestHttpServer::formValue(r.body, "myObject", fields), nullptr, false);
}

// Returns the text after "ran=" up to the next & or the end, and an empty string if there is none.
// In "a=1&ran=0.5&b=2" the key is at 4 and the & at 11, so 11 - 4 - 4 = 3 characters are taken:
// "0.5".
std::string ranOf(const std::string& query) {
    size_t at = query.find("ran=");
    if (at == std::string::npos) return "";
    size_t end = query.find('&', at);
    return query.substr(at + 4, end == std::string::npos ? std::string::npos : end - at - 4);
}

}  // namespace

TEST(ConnectMgrTest, TheVersionCheckWaitsForTheAdvertisingIdInTenthsAndSendsOnce) {
    Service service;
    // Passing nullopt starts the game without an advertising identifier, so the test decides when
    // it arrives.
    ServedGame run(service.server.base(), std::nullopt);
    GameHarness& h = *run;
    const double started = h.now();
    h.advance(0.55);
    EXPECT_TRUE(service.server.requests().empty()) << "nothing is sent without the id";
    EXPECT_TRUE(loadingShown(h));
    EXPECT_FALSE(h.app().gpuTouchable());

    h.fakes().advertisingIdentifier.deliver(ADID);
    const double delivered = h.now();
    ASSERT_TRUE(h.advanceUntil([&] { return !h.events("request").empty(); }, 1));
    const double sent = h.firstTime("request");
    // The identifier is looked for every tenth of a second, so the worst case is one whole step
    // plus one frame, about 0.117 s, and the rounding of the log's times.
    EXPECT_LE(sent - delivered, 0.1 + FRAME + GameHarness::LOG_TIME_ROUNDING) << "the next 0.1 s step sends";
    // The steps count from the start of the check: the send falls on one of them.
    const double steps = (sent - started) / 0.1;
    // The tolerance of 0.2 steps is 0.02 s, just over one frame. A send at 0.6 s is 6 steps and
    // passes, while one at 0.65 s would be 6.5 and fail: the steps do not restart when the
    // identifier arrives.
    EXPECT_NEAR(steps, std::round(steps), 0.2) << sent - started;

    // Runs on well past the answer, so that a repeated send would show up in the count.
    h.advance(2);
    auto requests = service.server.requests();
    ASSERT_EQ(requests.size(), 1u) << "exactly one request";
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/minigame/game_action6.php");
    EXPECT_EQ(sentObject(requests[0])["value"]["adid"], ADID);
    EXPECT_FALSE(loadingShown(h));
    EXPECT_TRUE(h.app().gpuTouchable());
    EXPECT_EQ(popupType(h), "");
}

// The checks at 2.8 s and 3.2 s enclose the limit of three seconds. The request then goes out with
// an empty identifier, and its absence does not keep the player from the game.
TEST(ConnectMgrTest, AnIdThatNeverComesIsWaitedForThreeSecondsThenTheCheckGoesWithoutIt) {
    Service service;
    ServedGame run(service.server.base(), std::nullopt);
    GameHarness& h = *run;
    h.advance(2.8);
    EXPECT_TRUE(service.server.requests().empty());
    EXPECT_TRUE(loadingShown(h));
    h.advance(0.4);
    auto requests = service.server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(sentObject(requests[0])["value"]["adid"], "");
    auto waits = h.events("adid_wait");
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_DOUBLE_EQ(waits[0]["seconds"].get<double>(), 3.0);
    EXPECT_EQ(waits[0]["known"], false);
    EXPECT_TRUE(h.app().gpuTouchable()) << "the game goes on";
}

TEST(ConnectMgrTest, TheVersionCheckSendsTheEnvelopeWithOnlyItsIdentifiers) {
    Service service;
    ServedGame run(service.server.base());
    GameHarness& h = *run;
    h.advance(0.5);
    auto requests = service.server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& r = requests[0];
    EXPECT_EQ(r.contentType, "application/x-www-form-urlencoded");
    int fields = 0;
    json sent = sentObject(r, &fields);
    EXPECT_EQ(fields, 1) << "one form field: " << r.body;
    // The whole object is compared, so an additional field anywhere in the envelope fails the
    // test, not just a wrong value.
    EXPECT_EQ(sent, json({{"info", {{"gid", "M0099"}, {"flag", "verchk"}, {"pub", "PLINDO"}}},
                          {"value", {{"adid", ADID}}}}));
    EXPECT_EQ(r.query.rfind("ran=", 0), 0u) << r.query;
    const std::string ran = ranOf(r.query);
    double value = std::stod(ran);
    EXPECT_GE(value, 0);
    EXPECT_LT(value, 1);
    // Allows digits and a point only. A very small number written with an exponent, such as 1e-05,
    // would pass the range check but not this one.
    EXPECT_EQ(ran.find_first_not_of("0123456789."), std::string::npos) << ran;
    EXPECT_EQ(ConnectMgr::getInstance().request(), sent) << "the shared object keeps what was set";
}

TEST(ConnectMgrTest, EqualOrOlderServerVersionsProceedAndANewerOneShowsOnlyTheUpdateMessage) {
    struct Case {
        json version;
        bool update;
    };
    // 1.0 proceeds and 1.01 asks for the update, so the comparison takes fractions into account.
    // Numbers given as text count too, even after a space. An absent or unreadable version
    // proceeds, whereas other fields of the wrong form fail the whole check.
    const std::vector<Case> cases = {
        {1.0, false},   {"1.0", false},         {0.9, false}, {nullptr, false},
        {"abc", false}, {json::array(), false}, {1.5, true},  {" 1.01", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version.dump());
        // A new service for each case, declared before the game: the game is destroyed first,
        // while its server still exists.
        Service service;
        service.version = versionAnswer(c.version);
        ServedGame run(service.server.base());
        GameHarness& h = *run;
        ASSERT_TRUE(h.advanceUntil([&] { return !h.events("version_check").empty(); }, 2));
        h.advance(0.1);
        ASSERT_EQ(service.server.requests().size(), 1u);
        EXPECT_FALSE(loadingShown(h));
        // The links have to be stored before the versions are compared, because the update case
        // ends without going on to the game.
        EXPECT_EQ(ConnectMgr::getInstance().getIosUrl(), "https://apps.example/crumbelo")
            << "known in both cases";
        EXPECT_EQ(ConnectMgr::getInstance().getMoreUrl(), "https://apps.example/plindo");
        auto checks = h.events("version_check");
        ASSERT_EQ(checks.size(), 1u);
        if (c.update) {
            EXPECT_EQ(popupType(h), "ver_err");
            EXPECT_EQ(checks[0]["outcome"], "update");
            EXPECT_FALSE(h.app().gpuTouchable()) << "the player stays at the update message";
            h.advance(0.6);  // the logo, above the message, is gone at 0.7 s
            h.tapOn("Main/PopMsg/msgOk");
            ASSERT_FALSE(h.fakes().urlOpener.urls.empty());
            EXPECT_EQ(h.fakes().urlOpener.urls.back(), "market://details?id=air.com.plindo.Crumbelo");
            // OK opens the store but does not close the message, so a player who comes back from
            // the store without updating still cannot get past it.
            EXPECT_EQ(popupType(h), "ver_err") << "the update message stays";
        } else {
            EXPECT_EQ(popupType(h), "");
            EXPECT_EQ(checks[0]["outcome"], "settings");
            EXPECT_TRUE(h.app().gpuTouchable());
        }
    }
}

// The two reports have the same arguments, so the random number is what tells them apart. Together
// with the version check that makes three requests and three values.
TEST(ConnectMgrTest, TwoRequestsCarryDifferentRandomNumbers) {
    Service service;
    ServedGame run(service.server.base());
    GameHarness& h = *run;
    h.advance(0.5);
    ConnectMgr::getInstance().connAdPlindo("adplindo_view", "com.plindo.other", 1, 1);
    ConnectMgr::getInstance().connAdPlindo("adplindo_view", "com.plindo.other", 1, 1);
    h.advance(0.2);
    auto requests = service.server.requests();
    ASSERT_EQ(requests.size(), 3u);
    std::set<std::string> rans;
    for (const auto& r : requests) rans.insert(ranOf(r.query));
    EXPECT_EQ(rans.size(), 3u);
    // ranOf gives an empty string when the number is absent, and one such value would still count
    // as different in the set. This rules that out.
    EXPECT_FALSE(rans.count(""));
}

TEST(ConnectMgrTest, AReportCarriesItsFieldsAndNothingMore) {
    Service service;
    ServedGame run(service.server.base());
    GameHarness& h = *run;
    h.advance(0.5);
    ConnectMgr::getInstance().connAdPlindo("install_click", "com.plindo.other", 1, 7);
    h.advance(0.2);
    auto requests = service.server.requests();
    // The version check is request 0 and the report is request 1. The same offset applies to the
    // logged answers.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].path, "/minigame/adplindo_action.php");
    int fields = 0;
    json sent = sentObject(requests[1], &fields);
    EXPECT_EQ(fields, 1);
    // The comparison is exact and has no "value" object. The version check put one in the shared
    // request object, so the report must not carry over what was set before it.
    EXPECT_EQ(sent, json({{"info",
                           {{"flag", "install_click"},
                            {"uid", Main::DEVICE_ID},
                            {"appid", "air.com.plindo.Crumbelo"},
                            {"adid", ADID},
                            {"gcode", "M0099"},
                            {"reward_type", 1},
                            {"reward_code", 7},
                            {"reward_app", "com.plindo.other"}}}}));
    // The comparison above would also hold if the identifier were empty on both sides, so it is
    // checked separately.
    EXPECT_FALSE(Main::DEVICE_ID.empty());
    EXPECT_EQ(popupType(h), "");
    auto answers = h.events("answer");
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1]["kind"], "install_click");
    EXPECT_EQ(answers[1]["ok"], true);
}

// A report fails on either ground: a good status with a body that is not JSON, or an error status
// with a body that is. Unlike a failed version check, this shows a message the player can close,
// after which the game takes touches again.
TEST(ConnectMgrTest, AFailedReportShowsTheConnectionMessageWhichClosesAgain) {
    struct Case {
        const char* name;
        Reply reply;
    };
    Reply notJson;
    notJson.body = "<html>oops</html>";
    Reply error;
    error.status = 503;
    // The body must not be empty, or the service would ignore this reply and answer ok. As it is
    // valid JSON, the status alone makes the report fail.
    error.body = "{}";
    for (const Case& c : {Case{"not JSON", notJson}, Case{"server error", error}}) {
        SCOPED_TRACE(c.name);
        Service service;
        service.report = c.reply;
        ServedGame run(service.server.base());
        GameHarness& h = *run;
        h.advance(0.5);
        ASSERT_TRUE(h.app().gpuTouchable());
        ConnectMgr::getInstance().connAdPlindo("adplindo_view", "com.plindo.other", 2, 2);
        h.advance(0.2);
        EXPECT_EQ(popupType(h), "conn_err");
        EXPECT_FALSE(h.app().gpuTouchable());
        auto answers = h.events("answer");
        ASSERT_EQ(answers.size(), 2u);
        EXPECT_EQ(answers[1]["ok"], false);
        EXPECT_NE(answers[1]["why"], "");
        h.advance(0.3);
        h.tapOn("Main/PopMsg/msgOk");
        EXPECT_EQ(popupType(h), "");
        EXPECT_TRUE(h.app().gpuTouchable()) << "after OK the game reacts again";
    }
}

TEST(ConnectMgrTest, AStoppedPortShowsTheQuittingMessageAndTheGameStaysUntouchable) {
    for (std::string lang : {"en", "ko"}) {
        SCOPED_TRACE(lang);
        // Nothing listens on this port, so the connection itself fails and no HTTP answer ever
        // comes. Both languages run, as the message is shown in each.
        ServedGame run("http://127.0.0.1:" + std::to_string(TestHttpServer::stoppedPort()), ADID, lang);
        GameHarness& h = *run;
        h.advance(1.5);
        EXPECT_EQ(popupType(h), "conn_err2");
        EXPECT_FALSE(loadingShown(h));
        EXPECT_FALSE(h.app().gpuTouchable());
        h.shootIfAsked("conn_err2_" + lang);
        // Whoever plays from the log is offered the quitting OK alone: the title that came up behind the
        // message offers no tap.
        auto lines = h.since("expect", h.firstTime("popup") - GameHarness::LOG_TIME_ROUNDING);
        ASSERT_FALSE(lines.empty());
        for (const auto& l : lines)
            EXPECT_TRUE(l["what"] == "none" || l.value("target", "") == "msgOk") << l.dump();
        EXPECT_EQ(lines.back()["target"], "msgOk");
        h.tap(240, 700);  // the title's start, behind the message
        h.advance(1);
        // A time below zero means the event was never logged: the tap did not reach the start of
        // the title behind the message.
        EXPECT_LT(h.firstTime("screen", "name", "ingame"), 0);
        // The exit popup over it comes and goes: the message's OK is offered again, and the game behind
        // still takes no touches.
        h.back();
        // One frame is needed for the change of popup to appear in the log as a new expected tap.
        h.frames(1);
        EXPECT_EQ(h.events("expect").back()["target"], "exitOk");
        h.back();
        h.frames(1);
        EXPECT_EQ(h.events("expect").back()["target"], "msgOk");
        EXPECT_FALSE(h.app().gpuTouchable());
        // A report failing behind it does not put a closable message in its place.
        ConnectMgr::getInstance().connAdPlindo("adplindo_view", "com.plindo.other", 1, 1);
        h.advance(0.2);
        EXPECT_EQ(popupType(h), "conn_err2");
        EXPECT_FALSE(h.app().gpuTouchable());
        auto answers = h.events("answer");
        // The failed version check comes first and the failed report second. Status 0 stands for
        // no HTTP answer at all, as distinct from an error status.
        ASSERT_EQ(answers.size(), 2u);
        EXPECT_EQ(answers[0]["ok"], false);
        EXPECT_EQ(answers[0]["status"], 0);
        EXPECT_NE(answers[0]["why"], "");
    }
}

namespace {

// Holds a function that makes the reply instead of the reply itself. It is called for each request
// the server handles.
struct BrokenCase {
    const char* name;
    std::function<Reply()> reply;
};

std::function<Reply()> answering(std::string text) {
    // The text is captured by value, because the function is called long after answering has
    // returned.
    return [text] {
        Reply r;
        r.body = text;
        return r;
    };
}

// Starts from an answer that would pass and replaces one field of its result, so a failure can
// only come from that field.
std::function<Reply()> withResult(const char* key, json value) {
    json a = versionAnswer(1.0);
    a["result"][key] = value;
    return answering(a.dump());
}

// Each case: one version check against a server that answers so, which ends in the quitting message.
void expectVersionFailures(const std::vector<BrokenCase>& cases) {
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The handler refers to the current case, which outlives the server, as both the server
        // and the game end with each round. The same reply is given whatever path is asked for.
        TestHttpServer server([&](const TestHttpServer::Request&) { return c.reply(); });
        ServedGame run(server.base());
        GameHarness& h = *run;
        // The check has to reach an outcome within two seconds. This limit is what turns a server
        // that keeps the client waiting into a test failure.
        ASSERT_TRUE(h.advanceUntil([&] { return !h.events("version_check").empty(); }, 2));
        h.advance(0.1);
        // A failed check is not tried again: one request, then the quitting message.
        EXPECT_EQ(server.requests().size(), 1u);
        EXPECT_EQ(popupType(h), "conn_err2");
        EXPECT_FALSE(loadingShown(h));
        EXPECT_FALSE(h.app().gpuTouchable());
        auto checks = h.events("version_check");
        ASSERT_EQ(checks.size(), 1u);
        EXPECT_EQ(checks[0]["outcome"], "failed");
        EXPECT_NE(checks[0]["why"], "");
    }
}

}  // namespace

// A body can be valid JSON and still fail: result has to be an object, so a text or a list will
// not do. In the last case the version stands outside a result, which does not count.
TEST(ConnectMgrTest, VersionAnswersThatAreNoJsonObjectWithAResultAreFailures) {
    expectVersionFailures({
        {"not JSON", answering("<html>maintenance</html>")},
        {"empty", answering("")},
        {"truncated", answering(R"({"result":{"version":)")},
        {"result a text", answering(R"({"result":"1.0"})")},
        {"result a list", answering(R"({"result":[1]})")},
        {"no result", answering(R"({"version":1})")},
    });
}

// Numbers as text are accepted for some fields only. A housead_time of "10" passes in the usual
// answer and "soon" fails here, while a house-ad score fails even as "5". One bad field fails the
// whole check, also inside a list entry.
TEST(ConnectMgrTest, VersionAnswersWithFieldsOfTheWrongFormAreFailures) {
    expectVersionFailures({
        {"ios_url a number", withResult("ios_url", 5)},
        {"housead_list a text", withResult("housead_list", "none")},
        {"housead_time not a number", withResult("housead_time", "soon")},
        {"house-ad score a text",
         withResult("housead_list", json::array({{{"code", "M1"}, {"score", "5"}}}))},
        {"exit icon thumbnail a number", withResult("admob_exit_house", json::array({{{"thumbnail", 1}}}))},
        {"offers an object", withResult("install_applist", json::object())},
    });
}

TEST(ConnectMgrTest, MisbehavingServersAreFailuresNeverAHang) {
    expectVersionFailures({
        {"huge",
         [] {
             Reply r;
             // 400 * 1024 is 409,600 letters inside well-formed JSON with a result object, so it
             // is the size that makes this answer fail.
             r.body = "{\"result\":{\"x\":\"" + std::string(400 * 1024, 'a') + "\"}}";
             return r;
         }},
        {"slow drip",
         [] {
             Reply r;
             // The content would pass if it arrived promptly. Only the slow delivery, with pauses
             // of 0.05 s, makes it a failure.
             r.body = versionAnswer(1.0).dump();
             r.dripSeconds = 0.05;
             return r;
         }},
        {"redirect to file://",
         [] {
             Reply r;
             // A redirect counts as a failed check. The client must not go on to a local file
             // named by the server.
             r.status = 302;
             r.headers = {{"Location", "file:///etc/passwd"}};
             return r;
         }},
        {"server error",
         [] {
             Reply r;
             // The body alone would pass, so this shows that the status is looked at before the
             // content is used.
             r.status = 500;
             r.body = versionAnswer(1.0).dump();
             return r;
         }},
        {"not HTTP",
         [] {
             Reply r;
             // Sent as it stands, without an HTTP status line, so there is nothing to take a
             // status or a body from.
             r.raw = "SSH-2.0-OpenSSH\r\n";
             return r;
         }},
    });
}

TEST(ConnectMgrTest, AbsentOptionalFieldsAndNullsAreTheirDefaults) {
    Service service;
    // Nearly every field is absent and one is null. Both are treated alike and take the default,
    // in contrast to a field that is present with the wrong type, which fails the check.
    service.version = {{"result", {{"version", 1}, {"housead_list", nullptr}}}};
    ServedGame run(service.server.base());
    GameHarness& h = *run;
    h.advance(1);
    EXPECT_EQ(popupType(h), "");
    EXPECT_TRUE(h.app().gpuTouchable());
    EXPECT_EQ(ConnectMgr::getInstance().getIosUrl(), "");
}

// The code contains &, = and a space on purpose. Sent unencoded, the & would end the gid value
// early and the rest would read as another parameter.
TEST(ConnectMgrTest, TheClickLogIsAGetWithItsValuesEncoded) {
    Service service;
    ServedGame run(service.server.base());
    GameHarness& h = *run;
    h.advance(0.5);
    ConnectMgr::getInstance().houseClickLog("banner", "M00&7=x y");
    h.advance(0.2);
    auto requests = service.server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].method, "GET");
    EXPECT_EQ(requests[1].path, "/minigame/house_icon_log.php");
    // rfind from position 0 tests for a prefix. It fixes the order of the parameters and stops at
    // "0.", because the digits after it are random.
    EXPECT_EQ(requests[1].query.rfind("gid=M00%267%3Dx%20y&c_type=banner&ran=0.", 0), 0u)
        << requests[1].query;
    EXPECT_EQ(popupType(h), "") << "its answer is ignored";
    auto answers = h.events("answer");
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1]["kind"], "house_click");
}

TEST(ConnectMgrTest, TheStoreLinkOfThisAppAndTheMakersHomePage) {
    GameHarness h;
    h.settleTitle();
    ConnectMgr::getInstance().linkMarket();
    for (const char* base : {"http://127.0.0.1:9000", "http://127.0.0.1:9000/", "http://127.0.0.1:9000//"}) {
        // None, one or two closing slashes are all brought to exactly one, so paths can be
        // appended without a check. The three rounds therefore open the same address.
        ConnectMgr::getInstance().setBaseUrl(base);
        EXPECT_EQ(ConnectMgr::getInstance().baseUrl(), "http://127.0.0.1:9000/") << base;
        ConnectMgr::getInstance().linkMoreGames();
    }
    EXPECT_EQ(h.fakes().urlOpener.urls,
              (std::vector<std::string>{"market://details?id=air.com.plindo.Crumbelo",
                                        "http://127.0.0.1:9000/?LANG=en", "http://127.0.0.1:9000/?LANG=en",
                                        "http://127.0.0.1:9000/?LANG=en"}));
}

// The logged path is compared exactly, so the query with its random number stays out of the log.
// Each request has an answer entry of the same kind, which is how the two are matched.
TEST(ConnectMgrTest, EveryRequestAndItsOutcomeIsLogged) {
    Service service;
    ServedGame run(service.server.base());
    GameHarness& h = *run;
    h.advance(0.5);
    auto requests = h.events("request");
    auto answers = h.events("answer");
    ASSERT_EQ(requests.size(), 1u);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(requests[0]["kind"], "verchk");
    EXPECT_EQ(requests[0]["path"], "/minigame/game_action6.php");
    EXPECT_EQ(requests[0]["method"], "POST");
    EXPECT_EQ(answers[0]["kind"], "verchk");
    EXPECT_EQ(answers[0]["ok"], true);
    EXPECT_EQ(answers[0]["status"], 200);
    EXPECT_GT(answers[0]["bytes"].get<int>(), 0);
    // The log keeps no identifiers.
    for (const auto& e : h.events()) EXPECT_EQ(e.dump().find(ADID), std::string::npos) << e.dump();
}

// Encoding works on bytes, not characters: the Korean syllable is three bytes in UTF-8 and becomes
// three escapes. A space becomes %20 and a plus %2B, since form decoding would read a bare plus as
// a space.
TEST(ConnectMgrTest, UrlEncodingKeepsOnlyUnreservedBytes) {
    EXPECT_EQ(ConnectMgr::urlEncode("aZ09-._~"), "aZ09-._~");
    EXPECT_EQ(ConnectMgr::urlEncode("{\"a\":\"b c&d=e+f\"}"), "%7B%22a%22%3A%22b%20c%26d%3De%2Bf%22%7D");
    EXPECT_EQ(ConnectMgr::urlEncode("한"), "%ED%95%9C");
}
