/*
 * Supplies what the service tests run on: temporary folders, started services, a private
 * PostgreSQL server, request builders and direct database reads. The choice of backend travels as
 * one string, where empty means the SQLite file in the data folder and anything else is a
 * PostgreSQL address. PostgresServer does its whole setup in the constructor and sets url_ last,
 * so a filled url_ means the server is ready. Failures are mostly reported as empty results, which
 * callers must check.
 */
#include "tests/service/ServiceTestSupport.h"

#include <arpa/inet.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace svctest {

TempDir::TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "crumbelo-service-XXXXXX").string();
    // mkdtemp writes the final name over the six X characters, so it needs a writable,
    // NUL-terminated copy.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = buf.data();
}

TempDir::~TempDir() {
    std::error_code ec;
    // The overload with an error code does not throw on a failed removal, which matters in a
    // destructor.
    fs::remove_all(path_, ec);
}

svc::ServiceOptions serviceOptions(const fs::path& dataDir, const std::string& db,
                                   const std::string& logName) {
    svc::ServiceOptions o;
    o.dataDir = dataDir;
    o.db = db;
    o.logFile = dataDir / logName;
    return o;
}

std::unique_ptr<svc::ServiceServer> startService(const svc::ServiceOptions& options) {
    auto server = std::make_unique<svc::ServiceServer>(options);
    std::string error;
    if (server->start(&error)) return server;
    ADD_FAILURE() << "the service did not start: " << error;
    return nullptr;
}

// Binding to port 0 lets the kernel choose a port, and getsockname reads it back. Returns 0 on
// failure. The port is free again once the socket closes, so another process may take it first;
// PostgresServer therefore tries more than once.
int freePort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    ::close(fd);
    return port;
}

std::string formEncode(const std::string& text) {
    std::string out;
    for (char ch : text) {
        // A char may be negative, which isalnum does not accept and which %02X would print with
        // more than two digits. As unsigned, the byte FF becomes %FF.
        auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += ch;
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

namespace {

// Makes one shell word of any text. A single quote closes the quoted part, adds an escaped quote
// and opens a new one: it's becomes 'it'\''s'.
std::string quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

std::string findPostgresBin() {
    std::error_code ec;
    std::string best;
    // With an error code a missing folder gives an empty loop, and so an empty result, instead of
    // an exception. Paths are compared as text, so 16 wins over 15.
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec)) {
        fs::path bin = entry.path() / "bin";
        if (fs::exists(bin / "initdb") && fs::exists(bin / "pg_ctl") && bin.string() > best)
            best = bin.string();
    }
    return best;
}

}  // namespace

// Each early return sets why_ and leaves url_ empty, which is what makes available() false.
PostgresServer::PostgresServer() {
    bin_ = findPostgresBin();
    if (bin_.empty()) {
        why_ =
            "PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb); scripts/install-deps.sh adds "
            "it";
        return;
    }
    // The server refuses to run as root: there it runs as the package's postgres user.
    if (::geteuid() == 0) {
        passwd* pw = ::getpwnam("postgres");
        if (!pw) {
            why_ = "running as root and there is no postgres user to run the server as";
            return;
        }
        // mkdtemp makes the folder accessible to its owner alone, so without the change of owner
        // the postgres user could not create its data there.
        if (::chown(dir_.path().c_str(), pw->pw_uid, pw->pw_gid) != 0) {
            why_ = "cannot hand the temporary folder to the postgres user";
            return;
        }
        runAs_ = "runuser -u postgres -- ";
    }
    std::string data = (dir_.path() / "data").string();
    // Trust authentication is why the addresses carry no password. The crumbelo user made here is
    // the one they name.
    std::string init = runAs_ + quote(bin_ + "/initdb") + " -D " + quote(data) +
                       " -A trust -U crumbelo --no-sync -E UTF8 --locale=C > " +
                       quote((dir_.path() / "initdb.log").string()) + " 2>&1";
    if (std::system(init.c_str()) != 0) {
        why_ = "initdb failed (see " + (dir_.path() / "initdb.log").string() + ")";
        return;
    }
    // A new port is chosen on each attempt, since the last one may have been taken in the
    // meantime.
    for (int attempt = 0; attempt < 3 && !started_; ++attempt) {
        port_ = freePort();
        // The socket goes into the temporary folder, as the default place may not be writable.
        // Syncing is off because the data need not survive a crash.
        std::string opts = "-p " + std::to_string(port_) + " -k " + dir_.path().string() +
                           " -c listen_addresses=127.0.0.1 -c fsync=off -c full_page_writes=off"
                           " -c synchronous_commit=off -c max_connections=60";
        // With -w, pg_ctl waits up to 30 seconds for the server to be ready, so exit code 0 means
        // that connections can be made.
        std::string start = runAs_ + quote(bin_ + "/pg_ctl") + " -D " + quote(data) + " -o " + quote(opts) +
                            " -l " + quote((dir_.path() / "server.log").string()) +
                            " -w -t 30 start > /dev/null";
        started_ = std::system(start.c_str()) == 0;
    }
    if (!started_) {
        why_ = "pg_ctl could not start the server";
        return;
    }
    url_ = "postgresql://crumbelo@127.0.0.1:" + std::to_string(port_) + "/postgres";
}

// The body runs before dir_ is destroyed, so the server stops before its folder is removed.
// Immediate mode skips the orderly shutdown, as the data is thrown away.
PostgresServer::~PostgresServer() {
    if (!started_) return;
    std::string stop = runAs_ + quote(bin_ + "/pg_ctl") + " -D " + quote((dir_.path() / "data").string()) +
                       " -m immediate -w stop > /dev/null 2>&1";
    if (std::system(stop.c_str()) != 0) std::fprintf(stderr, "could not stop the test PostgreSQL server\n");
}

std::string PostgresServer::newDatabase(const std::string& name) {
    PGconn* c = PQconnectdb(url_.c_str());
    std::string sql = "CREATE DATABASE " + name;  // name: a fixed identifier of the test
    PGresult* res = PQexec(c, sql.c_str());
    // A failed connection ends here too: the command then has no successful status, and the caller
    // gets an empty string.
    bool ok = PQresultStatus(res) == PGRES_COMMAND_OK;
    PQclear(res);
    PQfinish(c);
    if (!ok) return "";
    return "postgresql://crumbelo@127.0.0.1:" + std::to_string(port_) + "/" + name;
}

// Values come back as text from both backends, so the tests compare them alike; an integer 1 reads
// as "1" and NULL as an empty string. A failed query also gives no rows, so callers check the
// count.
std::vector<Row> queryRows(const std::string& db, const fs::path& dataDir, const std::string& sql) {
    std::vector<Row> rows;
    if (db.empty()) {
        sqlite3* h = nullptr;
        // Read-only mode does not create a missing file, so a wrong path fails instead of reading
        // as an empty database.
        if (sqlite3_open_v2((dataDir / "service.sqlite").c_str(), &h, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK) {
            // SQLite usually hands out a handle even when opening fails, and it must still be
            // closed.
            sqlite3_close(h);
            return rows;
        }
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(h, sql.c_str(), -1, &s, nullptr) == SQLITE_OK) {
            while (sqlite3_step(s) == SQLITE_ROW) {
                Row r;
                for (int i = 0; i < sqlite3_column_count(s); ++i) {
                    // Reading bytes with their length keeps text with embedded NULs whole. The
                    // pointer is null for NULL and for empty values, hence the fallback. The
                    // length is asked for after the conversion.
                    const void* blob = sqlite3_column_blob(s, i);
                    int n = sqlite3_column_bytes(s, i);
                    r.values.emplace_back(blob ? static_cast<const char*>(blob) : "", blob ? n : 0);
                }
                rows.push_back(std::move(r));
            }
        }
        sqlite3_finalize(s);
        sqlite3_close(h);
        return rows;
    }
    PGconn* c = PQconnectdb(db.c_str());
    PGresult* res = PQexec(c, sql.c_str());
    if (PQresultStatus(res) == PGRES_TUPLES_OK) {
        for (int i = 0; i < PQntuples(res); ++i) {
            Row r;
            for (int k = 0; k < PQnfields(res); ++k) r.values.emplace_back(PQgetvalue(res, i, k));
            rows.push_back(std::move(r));
        }
    }
    PQclear(res);
    PQfinish(c);
    return rows;
}

httplib::Result postObject(httplib::Client& client, const std::string& path, const std::string& objectText) {
    // The fixed seed gives the same sequence of ran values in each run.
    static std::mt19937 rng(12345);
    std::uniform_real_distribution<double> ran(0.0, 1.0);
    // httplib encodes the parameters and sets the form content type, so objectText is passed as
    // plain JSON.
    httplib::Params form{{"myObject", objectText}};
    return client.Post((path + "?ran=" + std::to_string(ran(rng))).c_str(), form);
}

std::string versionRequest(const std::string& adid) {
    return nlohmann::json{{"info", {{"gid", "M0099"}, {"flag", "verchk"}, {"pub", "PLINDO"}}},
                          {"value", {{"adid", adid}}}}
        .dump();
}

// The tests compare stored rows with these values and change single members to spoil a report, so
// a change here also affects the expectations in the tests.
nlohmann::json rewardReport(const std::string& flag) {
    return {{"info",
             {{"flag", flag},
              {"uid", "device-1"},
              {"appid", "air.com.plindo.Crumbelo"},
              {"adid", "ad-1"},
              {"gcode", "M0099"},
              {"reward_type", 1},
              {"reward_code", 1},
              {"reward_app", "air.com.plindo.DumplingKitchen"}}}};
}

}  // namespace svctest
