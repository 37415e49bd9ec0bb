// Where the service records what the game reports: one interface, two backends (SQLite in one file for the
// embedded service, PostgreSQL for a fleet of instances sharing a database). Every value reaches the
// database as a bound parameter; the schema is created on first start and carries a version.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace svc {

// The schema version this build writes; a database with a newer one is refused.
inline constexpr int kSchemaVersion = 1;

// One reward report, exactly the fields the game sends.
struct RewardReport {
    std::string flag;  // "adplindo_view", "install_click", "install_reward" or "run_reward"
    std::string uid;
    std::string appid;
    std::string adid;
    std::string gcode;
    std::int64_t rewardType = 0;
    std::int64_t rewardCode = 0;
    std::string rewardApp;
};

// One click on a house ad or exit icon.
struct ClickLog {
    std::string gid;
    std::string cType;  // "icon", "alert" or "banner"
};

class Store {
public:
    virtual ~Store() = default;
    // Both return false with a reason when the row could not be written.
    virtual bool addReward(const RewardReport& report, std::string* error) = 0;
    virtual bool addClick(const ClickLog& click, std::string* error) = 0;
    // Row counts, -1 when the database cannot be read.
    virtual std::int64_t rewardCount() = 0;
    virtual std::int64_t clickCount() = 0;
    virtual int schemaVersion() = 0;
};

// Empty db: SQLite in dataDir/service.sqlite. "postgresql://..." or "postgres://...": PostgreSQL.
// Creates or checks the schema; nullptr with a reason on failure.
std::unique_ptr<Store> openStore(const std::string& db, const std::filesystem::path& dataDir,
                                 std::string* error);

std::unique_ptr<Store> openSqliteStore(const std::filesystem::path& file, std::string* error);
std::unique_ptr<Store> openPostgresStore(const std::string& url, std::string* error);

// The current time as "YYYY-MM-DDTHH:MM:SS.mmmZ" (UTC), the stamp every row gets.
std::string utcNow();

}  // namespace svc
