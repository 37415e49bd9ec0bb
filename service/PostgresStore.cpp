// The PostgreSQL backend, for several service instances sharing one database. A small pool of libpq
// connections (a connection serves one request at a time); a broken connection is reset and the statement
// tried once more. Values always travel as parameters of PQexecParams.
#include <libpq-fe.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "service/Store.h"

namespace svc {

namespace {

// Entry v takes the schema from version v to v + 1. It may hold several statements because
// migrate() sends it through PQexec; PQexecParams accepts only one. Add new entries at the end: a
// database already past an entry does not run it again, so editing an old one would not reach it.
const char* const kMigrations[] = {
    "CREATE TABLE reward_reports ("
    " id BIGSERIAL PRIMARY KEY,"
    " received_at TEXT NOT NULL,"
    " flag TEXT NOT NULL, uid TEXT NOT NULL, appid TEXT NOT NULL, adid TEXT NOT NULL, gcode TEXT NOT NULL,"
    " reward_type BIGINT NOT NULL, reward_code BIGINT NOT NULL, reward_app TEXT NOT NULL);"
    "CREATE TABLE click_logs ("
    " id BIGSERIAL PRIMARY KEY,"
    " received_at TEXT NOT NULL, gid TEXT NOT NULL, c_type TEXT NOT NULL);",
};
static_assert(sizeof kMigrations / sizeof kMigrations[0] == kSchemaVersion);

// Taken by every instance that migrates, so two instances starting together create the tables once.
constexpr const char* kMigrationLock = "SELECT pg_advisory_xact_lock(7318990019)";

// Also the limit on statements running at once in this store: a ninth caller waits in Lease until
// a connection comes back.
constexpr int kPoolSize = 8;

// libpq ends its messages with a newline, which is cut off here. PQconnectdb returns null when it
// cannot allocate the connection object, hence the other text.
std::string lastError(PGconn* c) {
    std::string msg = c ? PQerrorMessage(c) : "out of memory";
    while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
    return "postgresql: " + msg;
}

class PostgresStore : public Store {
public:
    ~PostgresStore() override {
        for (PGconn* c : all_) PQfinish(c);
    }

    bool open(const std::string& url, std::string* error) {
        url_ = url;
        for (int i = 0; i < kPoolSize; ++i) {
            PGconn* c = PQconnectdb(url.c_str());
            // Listed in all_ before its status is checked, since a connection that failed must be
            // freed with PQfinish too, and the destructor does that from this list.
            all_.push_back(c);
            // The server's notices ("already exists, skipping") are not the service's log lines.
            PQsetNoticeProcessor(
                c, [](void*, const char*) {}, nullptr);
            if (PQstatus(c) != CONNECTION_OK) {
                if (error) *error = lastError(c);
                return false;
            }
            free_.push_back(c);
        }
        // The store has not been handed to a caller yet, so the connection is used without a
        // Lease.
        return migrate(free_.front(), error);
    }

    bool addReward(const RewardReport& r, std::string* error) override {
        // The numbers travel as text and the SQL casts them to bigint. These strings must live
        // until command() returns, as values only points into them.
        std::string type = std::to_string(r.rewardType), code = std::to_string(r.rewardCode);
        std::string now = utcNow();
        const char* values[] = {now.c_str(),     r.flag.c_str(), r.uid.c_str(),
                                r.appid.c_str(), r.adid.c_str(), r.gcode.c_str(),
                                type.c_str(),    code.c_str(),   r.rewardApp.c_str()};
        return command(
            "INSERT INTO reward_reports (received_at, flag, uid, appid, adid, gcode, reward_type, "
            "reward_code, "
            "reward_app) VALUES ($1, $2, $3, $4, $5, $6, $7::bigint, $8::bigint, $9)",
            9, values, error);
    }

    bool addClick(const ClickLog& c, std::string* error) override {
        std::string now = utcNow();
        const char* values[] = {now.c_str(), c.gid.c_str(), c.cType.c_str()};
        return command("INSERT INTO click_logs (received_at, gid, c_type) VALUES ($1, $2, $3)", 3, values,
                       error);
    }

    // 0 means an empty table, -1 a query that failed.
    std::int64_t rewardCount() override { return queryInt("SELECT COUNT(*) FROM reward_reports"); }
    std::int64_t clickCount() override { return queryInt("SELECT COUNT(*) FROM click_logs"); }
    int schemaVersion() override {
        return static_cast<int>(queryInt("SELECT COALESCE(MAX(version), 0) FROM schema_version"));
    }

private:
    // Borrows a connection for one statement.
    class Lease {
    public:
        // Waits without a time limit for a free connection. The mutex guards only the free list;
        // the statement runs without it, as the connection belongs to this Lease alone until it is
        // returned.
        explicit Lease(PostgresStore& s) : store_(s) {
            std::unique_lock lock(s.mutex_);
            s.available_.wait(lock, [&] { return !s.free_.empty(); });
            conn = s.free_.back();
            s.free_.pop_back();
        }
        ~Lease() {
            {
                std::lock_guard lock(store_.mutex_);
                store_.free_.push_back(conn);
            }
            store_.available_.notify_one();
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        PGconn* conn;

    private:
        PostgresStore& store_;
    };

    // Runs one statement with bound text parameters; on a dropped connection resets it and tries once more.
    PGresult* run(PGconn* c, const char* sql, int n, const char* const* values) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            PGresult* res = PQexecParams(c, sql, n, nullptr, values, nullptr, nullptr, 0);
            // The connection's state decides, not the result: a statement the server rejects
            // leaves the connection OK, so its result goes back at once for the caller to judge
            // and to free.
            if (PQstatus(c) == CONNECTION_OK) return res;
            PQclear(res);
            PQreset(c);
        }
        // Null stands for a connection lost on both attempts; PQclear accepts null, so callers can
        // free the result without a check.
        return nullptr;
    }

    bool command(const char* sql, int n, const char* const* values, std::string* error) {
        Lease lease(*this);
        PGresult* res = run(lease.conn, sql, n, values);
        // Fits statements that return no rows: a SELECT ends in PGRES_TUPLES_OK and would count as
        // a failure here.
        bool ok = res && PQresultStatus(res) == PGRES_COMMAND_OK;
        if (!ok && error) *error = lastError(lease.conn);
        PQclear(res);
        return ok;
    }

    std::int64_t queryInt(const char* sql) {
        Lease lease(*this);
        PGresult* res = run(lease.conn, sql, 0, nullptr);
        std::int64_t value = -1;
        if (res && PQresultStatus(res) == PGRES_TUPLES_OK && PQntuples(res) == 1 && !PQgetisnull(res, 0, 0))
            value = std::strtoll(PQgetvalue(res, 0, 0), nullptr, 10);
        PQclear(res);
        return value;
    }

    bool simple(PGconn* c, const char* sql, std::string* error) {
        PGresult* res = PQexec(c, sql);
        ExecStatusType st = PQresultStatus(res);
        // PGRES_TUPLES_OK counts as success because the migration lock is taken with a SELECT.
        bool ok = st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
        if (!ok && error) *error = lastError(c);
        PQclear(res);
        return ok;
    }

    // Brings the database to kSchemaVersion in one transaction, so a failed step leaves neither
    // tables nor version rows behind. With the one migration above, a new database reads version
    // 0, runs entry 0 and records 1; one at version 1 goes straight to COMMIT; one at version 2 is
    // refused.
    bool migrate(PGconn* c, std::string* error) {
        auto rollback = [&] {
            PGresult* res = PQexec(c, "ROLLBACK");
            PQclear(res);
            return false;
        };
        if (!simple(c, "BEGIN", error)) return false;
        // The lock comes before the version is read: an instance that had to wait then sees the
        // version the other one committed. COMMIT or ROLLBACK releases it.
        if (!simple(c, kMigrationLock, error) ||
            !simple(c, "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)", error))
            return rollback();
        PGresult* res = PQexec(c, "SELECT COALESCE(MAX(version), 0) FROM schema_version");
        int version = PQresultStatus(res) == PGRES_TUPLES_OK ? std::atoi(PQgetvalue(res, 0, 0)) : -1;
        PQclear(res);
        if (version < 0) {
            // The message is read before rollback(), whose own PQexec replaces it.
            if (error) *error = lastError(c);
            return rollback();
        }
        if (version > kSchemaVersion) {
            if (error)
                *error = "postgresql: the database has schema version " + std::to_string(version) +
                         ", newer than this service's " + std::to_string(kSchemaVersion);
            return rollback();
        }
        for (int v = version; v < kSchemaVersion; ++v) {
            std::string next = std::to_string(v + 1);
            const char* values[] = {next.c_str()};
            if (!simple(c, kMigrations[v], error)) return rollback();
            // A step adds a row instead of changing one, which is why the version is read with
            // MAX.
            PGresult* bump = PQexecParams(c, "INSERT INTO schema_version (version) VALUES ($1::integer)", 1,
                                          nullptr, values, nullptr, nullptr, 0);
            bool ok = PQresultStatus(bump) == PGRES_COMMAND_OK;
            if (!ok && error) *error = lastError(c);
            PQclear(bump);
            if (!ok) return rollback();
        }
        return simple(c, "COMMIT", error);
    }

    std::string url_;
    std::vector<PGconn*> all_;
    std::vector<PGconn*> free_;
    std::mutex mutex_;
    std::condition_variable available_;
};

}  // namespace

std::unique_ptr<Store> openPostgresStore(const std::string& url, std::string* error) {
    auto store = std::make_unique<PostgresStore>();
    // On failure the store's destructor closes the connections opened so far.
    if (!store->open(url, error)) return nullptr;
    return store;
}

}  // namespace svc
