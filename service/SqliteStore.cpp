// The SQLite backend: one file in the data folder, one connection shared under a lock (the service's
// request threads take turns; each insert is a single short statement).
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

#include "service/Store.h"

namespace svc {

// The fields have fixed widths and run from year to millisecond, so comparing two stamps as text
// also orders them in time.
std::string utcNow() {
    using namespace std::chrono;
    // Seconds and milliseconds both come from this one reading; two readings could fall on either
    // side of a second's edge.
    auto now = system_clock::now();
    std::time_t secs = system_clock::to_time_t(now);
    int millis = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm tm{};
    // gmtime_r fills the caller's own tm, where gmtime would share one buffer between threads.
    gmtime_r(&secs, &tm);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millis);
    return buf;
}

namespace {

// Each entry brings the schema from its index to the next version.
const char* const kMigrations[] = {
    "CREATE TABLE reward_reports ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " received_at TEXT NOT NULL,"
    " flag TEXT NOT NULL, uid TEXT NOT NULL, appid TEXT NOT NULL, adid TEXT NOT NULL, gcode TEXT NOT NULL,"
    " reward_type INTEGER NOT NULL, reward_code INTEGER NOT NULL, reward_app TEXT NOT NULL);"
    "CREATE TABLE click_logs ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " received_at TEXT NOT NULL, gid TEXT NOT NULL, c_type TEXT NOT NULL);",
};
// Ties the number of migrations to kSchemaVersion, so both must grow together. A database that
// already has an entry never runs it again, which is why a schema change belongs in a new entry
// and not in an old one.
static_assert(sizeof kMigrations / sizeof kMigrations[0] == kSchemaVersion);

// Holds the connection and two inserts prepared once and reused for every row. open must succeed
// before any other call; after that the public methods take the mutex themselves, so threads can
// call them freely.
class SqliteStore : public Store {
public:
    // Statements go before the connection, because sqlite3_close refuses to close while any are
    // left. All three calls accept null, so a store whose open failed halfway is cleaned up as
    // well.
    ~SqliteStore() override {
        sqlite3_finalize(insertReward_);
        sqlite3_finalize(insertClick_);
        sqlite3_close(db_);
    }

    // The steps depend on each other: the tables must exist before the inserts on them can be
    // prepared, so migrate comes first.
    bool open(const std::filesystem::path& file, std::string* error) {
        int rc = sqlite3_open_v2(file.c_str(), &db_,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
        // SQLite usually hands back a connection even when opening fails. fail reads its message,
        // and the destructor closes it.
        if (rc != SQLITE_OK) return fail(error, "cannot open " + file.string());
        // Set before the first statement that can meet a lock: a busy database is then retried for
        // up to five seconds instead of failing at once.
        sqlite3_busy_timeout(db_, 5000);
        // Several processes may share the file; WAL keeps readers and the writer apart.
        // In WAL mode NORMAL loses no committed row on a crash of the process, only on a power cut.
        if (!exec("PRAGMA journal_mode=WAL;", error) || !exec("PRAGMA synchronous=NORMAL;", error))
            return false;
        if (!migrate(error)) return false;
        if (!prepare("INSERT INTO reward_reports (received_at, flag, uid, appid, adid, gcode, reward_type, "
                     "reward_code, reward_app) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     &insertReward_, error))
            return false;
        return prepare("INSERT INTO click_logs (received_at, gid, c_type) VALUES (?, ?, ?)", &insertClick_,
                       error);
    }

    bool addReward(const RewardReport& r, std::string* error) override {
        // Parameter 1 is the time and is bound by insert, so the numbers here start at 2 and
        // follow the column order of the prepared statement.
        return insert(insertReward_, error, [&r](sqlite3_stmt* s) {
            bindText(s, 2, r.flag);
            bindText(s, 3, r.uid);
            bindText(s, 4, r.appid);
            bindText(s, 5, r.adid);
            bindText(s, 6, r.gcode);
            sqlite3_bind_int64(s, 7, r.rewardType);
            sqlite3_bind_int64(s, 8, r.rewardCode);
            bindText(s, 9, r.rewardApp);
        });
    }

    bool addClick(const ClickLog& c, std::string* error) override {
        return insert(insertClick_, error, [&c](sqlite3_stmt* s) {
            bindText(s, 2, c.gid);
            bindText(s, 3, c.cType);
        });
    }

    std::int64_t rewardCount() override { return count("SELECT COUNT(*) FROM reward_reports"); }
    std::int64_t clickCount() override { return count("SELECT COUNT(*) FROM click_logs"); }
    // Gives -1 when the version cannot be read, as queryInt does.
    int schemaVersion() override {
        std::lock_guard lock(mutex_);
        return static_cast<int>(queryInt("SELECT MAX(version) FROM schema_version"));
    }

private:
    // Returns false so that callers can report and leave in one statement. Call it before another
    // call on the connection replaces the message.
    bool fail(std::string* error, const std::string& what) {
        if (error) *error = "sqlite: " + what + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
        return false;
    }

    bool exec(const char* sql, std::string* error) {
        char* msg = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
        if (error) *error = std::string("sqlite: ") + (msg ? msg : "error");
        // SQLite allocated the message, so its own free must release it; null is allowed.
        sqlite3_free(msg);
        return false;
    }

    bool prepare(const char* sql, sqlite3_stmt** stmt, std::string* error) {
        if (sqlite3_prepare_v2(db_, sql, -1, stmt, nullptr) == SQLITE_OK) return true;
        return fail(error, "cannot prepare");
    }

    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call. That is needed for the time
    // stamp, a temporary string that is gone before the statement is stepped.
    static void bindText(sqlite3_stmt* s, int index, const std::string& text) {
        sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }

    // One row through a prepared insert whose first value is the time received; `bind` binds the rest.
    template <typename Bind>
    bool insert(sqlite3_stmt* s, std::string* error, Bind bind) {
        // The prepared statement is shared, so binding, stepping and reading the error must stay
        // together under one lock.
        std::lock_guard lock(mutex_);
        sqlite3_reset(s);
        // Bindings outlive a reset. Clearing them means a parameter that `bind` misses becomes
        // NULL, which the NOT NULL columns refuse, instead of repeating the previous row's value.
        sqlite3_clear_bindings(s);
        bindText(s, 1, utcNow());
        bind(s);
        int rc = sqlite3_step(s);
        // Resetting right away leaves no active statement between calls; the outcome is already
        // kept in rc.
        sqlite3_reset(s);
        if (rc == SQLITE_DONE) return true;
        return fail(error, "cannot write");
    }

    // Takes no lock: callers hold the mutex, apart from migrate, which runs inside open before the
    // store is handed out. SQL NULL counts as 0, as MAX gives on an empty table, and -1 means the
    // query failed.
    std::int64_t queryInt(const char* sql) {
        sqlite3_stmt* s = nullptr;
        std::int64_t value = -1;
        if (prepare(sql, &s, nullptr) && sqlite3_step(s) == SQLITE_ROW)
            value = sqlite3_column_type(s, 0) == SQLITE_NULL ? 0 : sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
        return value;
    }

    std::int64_t count(const char* sql) {
        std::lock_guard lock(mutex_);
        return queryInt(sql);
    }

    // Brings the file to kSchemaVersion inside one write transaction, so two processes opening a new file
    // at once cannot both create the tables.
    bool migrate(std::string* error) {
        // IMMEDIATE takes the write lock now. A second process waits here, then reads the version
        // the first one recorded and finds nothing left to do.
        if (!exec("BEGIN IMMEDIATE;", error)) return false;
        if (!exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL);", error)) {
            exec("ROLLBACK;", nullptr);
            return false;
        }
        // Each upgrade adds a row instead of changing one, so the highest number is the current
        // version.
        int version = static_cast<int>(queryInt("SELECT MAX(version) FROM schema_version"));
        if (version > kSchemaVersion) {
            exec("ROLLBACK;", nullptr);
            if (error)
                *error = "sqlite: the database has schema version " + std::to_string(version) +
                         ", newer than this service's " + std::to_string(kSchemaVersion);
            return false;
        }
        // A new file has version 0, so entry 0 runs and version 1 is recorded; a file at version 1
        // skips the loop. The max keeps a -1 from being used as an index.
        for (int v = std::max(version, 0); v < kSchemaVersion; ++v) {
            sqlite3_stmt* bump = nullptr;
            bool ok = exec(kMigrations[v], error) &&
                      prepare("INSERT INTO schema_version (version) VALUES (?)", &bump, error);
            if (ok) {
                sqlite3_bind_int(bump, 1, v + 1);
                // fail runs inside the condition so that it reads the message before the statement
                // is finalized.
                ok = sqlite3_step(bump) == SQLITE_DONE || fail(error, "cannot record the schema version");
            }
            sqlite3_finalize(bump);
            if (!ok) {
                // SQLite also undoes CREATE TABLE on rollback, so a failed upgrade leaves the file
                // at its earlier version.
                exec("ROLLBACK;", nullptr);
                return false;
            }
        }
        return exec("COMMIT;", error);
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* insertReward_ = nullptr;
    sqlite3_stmt* insertClick_ = nullptr;
    // Guards the connection's error message as well as the two prepared statements.
    std::mutex mutex_;
};

}  // namespace

std::unique_ptr<Store> openSqliteStore(const std::filesystem::path& file, std::string* error) {
    auto store = std::make_unique<SqliteStore>();
    // On failure the unique_ptr destroys the half-opened store, which releases whatever open had
    // acquired.
    if (!store->open(file, error)) return nullptr;
    return store;
}

std::unique_ptr<Store> openStore(const std::string& db, const std::filesystem::path& dataDir,
                                 std::string* error) {
    if (db.empty()) return openSqliteStore(dataDir / "service.sqlite", error);
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    if (db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0)
        return openPostgresStore(db, error);
    if (error) *error = "unknown database address (expected postgresql://...)";
    return nullptr;
}

}  // namespace svc
