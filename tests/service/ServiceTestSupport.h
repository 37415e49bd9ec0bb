// Helpers of the web service's tests: a service on a free loopback port, form posts, a real PostgreSQL
// server started in a temporary folder, and direct reads of the stored rows.
#pragma once

#include <gtest/gtest.h>

#include <httplib.h>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "service/ServiceServer.h"

namespace svctest {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed with its contents at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// A PostgreSQL server of Debian's package run from a temporary folder on a free port (as the postgres
// user when the tests run as root). available() is false, with why(), when it cannot run here.
class PostgresServer {
public:
    PostgresServer();
    ~PostgresServer();
    bool available() const { return !url_.empty(); }
    const std::string& why() const { return why_; }
    // "postgresql://crumbelo@127.0.0.1:PORT/postgres"
    const std::string& url() const { return url_; }
    // A fresh, empty database of its own on this server.
    std::string newDatabase(const std::string& name);

private:
    TempDir dir_;
    std::string bin_, url_, why_, runAs_;
    int port_ = 0;
    bool started_ = false;
};

// The rows a backend holds, read straight from the database (not through the service).
struct Row {
    std::vector<std::string> values;
};
std::vector<Row> queryRows(const std::string& db, const fs::path& dataDir, const std::string& sql);

int freePort();

// The options of a service over a data folder (its SQLite file there unless `db` names a database), with
// its request log in that folder.
svc::ServiceOptions serviceOptions(const fs::path& dataDir, const std::string& db = "",
                                   const std::string& logName = "service.log");

// A service started with these options (port 0: a free loopback port); null, with the reason as a test
// failure, when it does not start.
std::unique_ptr<svc::ServiceServer> startService(const svc::ServiceOptions& options);

// Percent-encodes every byte but letters, digits and "-._~", as a form field value.
std::string formEncode(const std::string& text);

// Form-posts {"myObject": json} to path with "?ran=" as the game does.
httplib::Result postObject(httplib::Client& client, const std::string& path, const std::string& objectText);

// The version check request of the game.
std::string versionRequest(const std::string& adid = "ad-1");

// A well-formed reward report.
nlohmann::json rewardReport(const std::string& flag = "install_click");

}  // namespace svctest
