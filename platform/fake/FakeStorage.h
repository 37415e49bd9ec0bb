// In-memory storage for tests: files live in a map, writes are recorded and can be made to fail.
#pragma once
#include <map>
#include <mutex>

#include "platform/Storage.h"

namespace plat {

class FakeStorage : public Storage {
public:
    std::filesystem::path privateDir() const override { return "/fake/private"; }
    std::filesystem::path picturesDir() const override { return "/fake/pictures"; }
    std::filesystem::path cachesDir() const override { return "/fake/caches"; }
    std::optional<std::filesystem::path> mapPhonePath(const std::string& phonePath) const override;
    std::optional<std::vector<std::uint8_t>> readFile(const std::filesystem::path& path,
                                                      std::size_t maxBytes = 16 << 20) const override;
    bool writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) override;
    bool exists(const std::filesystem::path& path) const override;
    bool removeFile(const std::filesystem::path& path) override;

    // Test controls and records.
    std::map<std::filesystem::path, std::vector<std::uint8_t>> files;
    bool failWrites = false;                    // every writeFile answers false and changes nothing
    std::vector<std::filesystem::path> writes;  // every writeFile asked, failed ones included
    mutable std::vector<std::filesystem::path> reads;

    void putText(const std::filesystem::path& path, const std::string& text);
    std::optional<std::string> text(const std::filesystem::path& path) const;

private:
    // The game saves pictures from a worker thread: the file calls take turns (a test reads the records
    // above once the saves it started are reported).
    mutable std::mutex _mutex;
};

}  // namespace plat
