// Reward reports and click logs over real loopback HTTP, recorded by both backends: the same table of
// cases runs on SQLite and on a real PostgreSQL server. Hostile requests get a 4xx and store nothing.
#include <gtest/gtest.h>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "tests/service/ServiceTestSupport.h"

namespace svctest {
namespace {

using nlohmann::json;

// Checks the service end to end: requests go in over HTTP, and the stored rows are then read
// straight from the database. SetUp picks the backend from the test parameter, gives the test a
// database of its own and starts the service. An empty db_ stands for the SQLite file inside
// data_, a filled one is a PostgreSQL address. The PostgreSQL server is shared by the tests of the
// suite and starts when the first of them needs it. Tests that restart the service drop client_
// and service_ first and then open the same database again.
class ServiceStoreTest : public ::testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite() {}
    // Destroying the server object stops PostgreSQL here, at the end of the suite, rather than
    // during static destruction at program exit.
    static void TearDownTestSuite() { postgres_.reset(); }

    void SetUp() override {
        if (GetParam() == "postgresql") {
            // The object is kept even when the server could not run, so later tests skip at once
            // with the same reason instead of trying the setup again.
            if (!postgres_) postgres_ = std::make_unique<PostgresServer>();
            if (!postgres_->available()) GTEST_SKIP() << "PostgreSQL tests skipped: " << postgres_->why();
            // The counter goes up before use, giving t1, t2 and so on. A new name for each test
            // keeps row counts and row order independent of the tests that ran before.
            db_ = postgres_->newDatabase("t" + std::to_string(++databases_));
            // newDatabase returns an empty string on failure. Going on with it would quietly run
            // the test on SQLite under the name postgresql.
            ASSERT_FALSE(db_.empty());
        }
        ASSERT_TRUE(startService());
    }

    // Also serves as a restart: data_ and db_ stay the same, while the port may change, so the
    // client is built anew from the port the new service reports. The namespace is spelled out in
    // the call because this method hides the free function of the same name.
    bool startService() {
        service_ = svctest::startService(serviceOptions(data_.path(), db_));
        if (!service_) return false;
        client_ = std::make_unique<httplib::Client>("127.0.0.1", service_->port());
        return true;
    }

    std::vector<Row> rows(const std::string& sql) { return queryRows(db_, data_.path(), sql); }
    // Returns -1 when the query yields no row, as after a failed read, so that a failure cannot
    // pass for an empty table.
    long count(const char* table) {
        auto r = rows(std::string("SELECT COUNT(*) FROM ") + table);
        return r.empty() ? -1 : std::stol(r[0].values[0]);
    }

    static std::unique_ptr<PostgresServer> postgres_;
    static int databases_;
    // Declared before service_ and client_, and members are destroyed in reverse order, so the
    // client and the service are gone before the folder with the database and log is removed.
    TempDir data_;
    std::string db_;
    std::unique_ptr<svc::ServiceServer> service_;
    std::unique_ptr<httplib::Client> client_;
};
std::unique_ptr<PostgresServer> ServiceStoreTest::postgres_;
int ServiceStoreTest::databases_ = 0;

TEST_P(ServiceStoreTest, EveryReportKindIsRecordedFieldForField) {
    struct Case {
        const char* flag;
        int type, code;
        std::string app;
    };
    const Case cases[] = {
        {"adplindo_view", 1, 1, "air.com.plindo.DumplingKitchen"},
        {"install_click", 1, 7, "air.com.plindo.DumplingKitchen"},
        {"install_reward", 1, 1, "air.com.plindo.PancakeParty"},
        {"run_reward", 2, 2, "air.com.plindo.PancakeParty"},
        // Text that looks like SQL is stored as the text it is.
        {"install_click", 1, -1, "x'); DROP TABLE reward_reports; --"},
        {"run_reward", 2, 2147483647, "만두.앱 \"quoted\" \\ back"},
    };
    // Each report starts from the well-formed one and replaces four members; the rest keep the
    // fixed values that are compared below.
    for (const Case& c : cases) {
        json r = rewardReport(c.flag);
        r["info"]["reward_type"] = c.type;
        r["info"]["reward_code"] = c.code;
        r["info"]["reward_app"] = c.app;
        auto res = postObject(*client_, "/minigame/adplindo_action.php", r.dump());
        ASSERT_TRUE(res) << c.flag;
        EXPECT_EQ(res->status, 200) << c.flag << " " << res->body;
        EXPECT_TRUE(json::parse(res->body).at("result").is_object());
    }
    auto stored = rows(
        "SELECT flag, uid, appid, adid, gcode, reward_type, reward_code, reward_app, received_at FROM "
        "reward_reports ORDER BY id");
    // Rows come back in id order and are matched to cases by position, so the counts must agree
    // before the loop indexes both.
    ASSERT_EQ(stored.size(), std::size(cases));
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const auto& v = stored[i].values;
        EXPECT_EQ(v[0], cases[i].flag);
        EXPECT_EQ(v[1], "device-1");
        EXPECT_EQ(v[2], "air.com.plindo.Crumbelo");
        EXPECT_EQ(v[3], "ad-1");
        EXPECT_EQ(v[4], "M0099");
        EXPECT_EQ(v[5], std::to_string(cases[i].type));
        EXPECT_EQ(v[6], std::to_string(cases[i].code));
        EXPECT_EQ(v[7], cases[i].app);
        // The length pins the format down to milliseconds: 10 characters of date, the T, 12 of
        // time and the Z make 24.
        EXPECT_EQ(v[8].size(), 24u) << v[8];  // 2026-01-02T03:04:05.678Z
        EXPECT_EQ(v[8].back(), 'Z');
    }
}

TEST_P(ServiceStoreTest, HostileReportsAreRefusedAndStoreNothing) {
    // Both helpers spoil one member of a good report, so a refusal can be put down to that member
    // alone.
    auto withInfo = [](const char* key, json value) {
        json r = rewardReport();
        r["info"][key] = std::move(value);
        return r.dump();
    };
    auto without = [](const char* key) {
        json r = rewardReport();
        r["info"].erase(key);
        return r.dump();
    };
    struct Case {
        const char* what;
        std::string contentType;
        std::string body;  // raw request body
        int status;
    };
    auto form = [](const std::string& object) { return "myObject=" + formEncode(object); };
    std::string good = rewardReport().dump();
    // The report is cut just before the uid's text, so bytes put in at this point land inside a
    // JSON string and leave the JSON around them well formed.
    std::size_t uid = good.find("device-1");
    // The bytes C0 AF are written already percent-encoded between two encoded halves. Passing them
    // through formEncode again would turn each % into %25 and send harmless text.
    std::string overlong =
        "myObject=" + formEncode(good.substr(0, uid)) + "%C0%AF" + formEncode(good.substr(uid));
    // Sizes are probed at two levels: a body of 65545 bytes and a single field of just over 9000
    // both expect 413, while a 300-character uid expects 400. The NUL case gives its length, 3,
    // because a plain literal would end at the NUL; the JSON text then carries it as an escape.
    const Case cases[] = {
        {"a huge body", "application/x-www-form-urlencoded", "myObject=" + std::string(64 * 1024, 'a'), 413},
        {"a huge field", "application/x-www-form-urlencoded",
         form(withInfo("reward_app", std::string(9000, 'a'))), 413},
        {"a long text member", "application/x-www-form-urlencoded",
         form(withInfo("uid", std::string(300, 'u'))), 400},
        {"bytes that are not UTF-8", "application/x-www-form-urlencoded",
         "myObject=" + formEncode(good.substr(0, uid)) + "%FF%FE" + formEncode(good.substr(uid)), 400},
        {"an overlong UTF-8 slash", "application/x-www-form-urlencoded", overlong, 400},
        {"not JSON", "application/x-www-form-urlencoded", "myObject=%7Binfo%3A", 400},
        {"JSON that is not an object", "application/x-www-form-urlencoded", form("[1,2,3]"), 400},
        {"info that is not an object", "application/x-www-form-urlencoded", form(R"({"info":"x"})"), 400},
        {"reward_type as text", "application/x-www-form-urlencoded", form(withInfo("reward_type", "1")), 400},
        {"reward_type out of range", "application/x-www-form-urlencoded", form(withInfo("reward_type", 3)),
         400},
        {"reward_code a fraction", "application/x-www-form-urlencoded", form(withInfo("reward_code", 1.5)),
         400},
        {"reward_code huge", "application/x-www-form-urlencoded", form(withInfo("reward_code", 1e30)), 400},
        {"uid a number", "application/x-www-form-urlencoded", form(withInfo("uid", 5)), 400},
        {"uid missing", "application/x-www-form-urlencoded", form(without("uid")), 400},
        {"an unknown kind", "application/x-www-form-urlencoded",
         form(withInfo("flag", "'; DELETE FROM x; --")), 400},
        {"a NUL in a text", "application/x-www-form-urlencoded",
         form(withInfo("adid", std::string("a\0b", 3))), 400},
        {"two myObject fields", "application/x-www-form-urlencoded",
         form(good) + "&" + form(withInfo("uid", "other")), 400},
        {"no myObject field", "application/x-www-form-urlencoded", "other=1", 400},
        {"a JSON body instead of a form", "application/json", good, 415},
    };
    long expectedRows = 0;
    for (const Case& c : cases) {
        // Posts the body as it stands with its own content type. postObject would encode it again
        // and could not send the malformed forms.
        auto res = client_->Post("/minigame/adplindo_action.php?ran=0.5", c.body, c.contentType.c_str());
        ASSERT_TRUE(res) << c.what;
        EXPECT_EQ(res->status, c.status) << c.what << ": " << res->body;
        // Counts what the service claimed to accept, so the row check below tests that answers and
        // storage agree, even if a status was not the expected one.
        if (res->status == 200) ++expectedRows;
    }
    EXPECT_EQ(count("reward_reports"), expectedRows);
    // The service still answers after all that.
    auto res = postObject(*client_, "/minigame/adplindo_action.php", good);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(count("reward_reports"), expectedRows + 1);
}

TEST_P(ServiceStoreTest, ClicksAreRecordedAndBadOnesRefused) {
    struct Case {
        std::string query;
        int status;
    };
    // The first four are accepted, the fourth of them without ran, which shows that ran is
    // optional. The others have a gid that is malformed, too long, repeated or missing, or a
    // c_type that is missing or unknown.
    const Case cases[] = {
        {"gid=M0101&c_type=icon&ran=0.25", 200},
        {"gid=M0102&c_type=alert&ran=0.5", 200},
        {"gid=M0103&c_type=banner&ran=0.75", 200},
        {"gid=M0101&c_type=banner", 200},
        {"gid=M0101%27%3B%20DROP%20TABLE%20click_logs%3B--&c_type=icon", 400},
        {"gid=M0101&c_type=other", 400},
        {"c_type=icon", 400},
        {"gid=M0101", 400},
        {"gid=" + std::string(40, 'M') + "&c_type=icon", 400},
        {"gid=M0101&gid=M0102&c_type=icon", 400},
        {"gid=%FF&c_type=icon", 400},
    };
    for (const Case& c : cases) {
        auto res = client_->Get(("/minigame/house_icon_log.php?" + c.query).c_str());
        ASSERT_TRUE(res) << c.query;
        EXPECT_EQ(res->status, c.status) << c.query;
    }
    auto stored = rows("SELECT gid, c_type FROM click_logs ORDER BY id");
    // Four accepted clicks make four rows. M0101 appears twice with different types, so clicks on
    // the same gid are kept as separate rows.
    ASSERT_EQ(stored.size(), 4u);
    EXPECT_EQ(stored[0].values, (std::vector<std::string>{"M0101", "icon"}));
    EXPECT_EQ(stored[1].values, (std::vector<std::string>{"M0102", "alert"}));
    EXPECT_EQ(stored[2].values, (std::vector<std::string>{"M0103", "banner"}));
    EXPECT_EQ(stored[3].values, (std::vector<std::string>{"M0101", "banner"}));
}

TEST_P(ServiceStoreTest, VersionChecksStoreNothingAndTheSchemaSurvivesARestart) {
    for (int i = 0; i < 3; ++i) {
        auto res = postObject(*client_, "/minigame/game_action6.php", versionRequest());
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
    }
    // Both tables exist already, since a missing one would make count return -1 rather than 0.
    EXPECT_EQ(count("reward_reports"), 0);
    EXPECT_EQ(count("click_logs"), 0);
    ASSERT_EQ(postObject(*client_, "/minigame/adplindo_action.php", rewardReport().dump())->status, 200);
    // A second start on the same database keeps the rows and the schema version.
    client_.reset();
    // The first instance has to be gone before the next start, otherwise this would be two
    // services side by side and not a restart.
    service_.reset();
    ASSERT_TRUE(startService());
    ASSERT_EQ(postObject(*client_, "/minigame/adplindo_action.php", rewardReport().dump())->status, 200);
    // One row from before the restart and one from after it. A start that emptied the table would
    // leave 1.
    EXPECT_EQ(count("reward_reports"), 2);
    auto version = rows("SELECT MAX(version) FROM schema_version");
    ASSERT_EQ(version.size(), 1u);
    // Still 1 after two starts, so opening an existing database does not raise the version.
    EXPECT_EQ(version[0].values[0], "1");
}

TEST_P(ServiceStoreTest, TwoInstancesShareOneDatabase) {
    // A second instance started on the same database, as behind a load balancer; both record.
    auto second = svctest::startService(serviceOptions(data_.path(), db_, "second.log"));
    ASSERT_TRUE(second);
    httplib::Client secondClient("127.0.0.1", second->port());
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(postObject(*client_, "/minigame/adplindo_action.php", rewardReport().dump())->status, 200);
        ASSERT_EQ(postObject(secondClient, "/minigame/adplindo_action.php", rewardReport("run_reward").dump())
                      ->status,
                  200);
    }
    ASSERT_EQ(secondClient.Get("/minigame/house_icon_log.php?gid=M0101&c_type=icon")->status, 200);
    // Five rounds with one report through each instance make 10 rows in the shared table.
    EXPECT_EQ(count("reward_reports"), 10);
    EXPECT_EQ(count("click_logs"), 1);
}

// The service started by SetUp has already created schema_version, so a row with version 99 can be
// added once that service has stopped. The row is written directly, in the way each backend needs.
TEST_P(ServiceStoreTest, ADatabaseOfANewerSchemaIsRefused) {
    client_.reset();
    service_.reset();
    if (db_.empty()) {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open((data_.path() / "service.sqlite").c_str(), &h), SQLITE_OK);
        ASSERT_EQ(
            sqlite3_exec(h, "INSERT INTO schema_version (version) VALUES (99)", nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(h);
    } else {
        PGconn* c = PQconnectdb(db_.c_str());
        PGresult* res = PQexec(c, "INSERT INTO schema_version (version) VALUES (99)");
        ASSERT_EQ(PQresultStatus(res), PGRES_COMMAND_OK);
        PQclear(res);
        PQfinish(c);
    }
    // Built directly instead of through startService, which would record the refused start as a
    // test failure.
    svc::ServiceServer again(serviceOptions(data_.path(), db_));
    std::string error;
    EXPECT_FALSE(again.start(&error));
    // The message has to name the version found, so that a start failing for some other reason
    // does not pass.
    EXPECT_NE(error.find("schema version 99"), std::string::npos) << error;
}

// The parameter is also the suffix of the test name, so a run shows which backend failed. Such
// names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Backends, ServiceStoreTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace svctest
