// The --events log: one JSON object per line ({"t": seconds, "ev": name, ...fields}). Writing is a no-op
// while no file is open; every entry is also kept in memory for tests. Lines are written at once and
// flushed at the end of every frame (flush()), so a program reading the file follows the game.
#pragma once
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

class EventLog {
public:
    static EventLog& shared();

    bool open(const std::string& path);  // false when the file cannot be written
    // Flushes and closes; a failed final write counts as failed().
    void close();
    bool isOpen() const { return _file.is_open(); }
    void flush();
    // A write to the open (or last closed) file failed, e.g. on a full disk.
    bool failed() const { return _failed; }
    const std::string& path() const { return _path; }
    void log(double t, const std::string& ev, nlohmann::json fields = nlohmann::json::object());
    const std::vector<nlohmann::json>& entries() const { return _entries; }
    // Entries with this "ev".
    std::vector<nlohmann::json> entries(const std::string& ev) const;
    void clearEntries() { _entries.clear(); }
    // Keep at most this many in memory (oldest dropped); default unlimited (0).
    void setMemoryLimit(size_t n) { _limit = n; }

private:
    std::ofstream _file;
    std::string _path;
    bool _failed = false;
    std::vector<nlohmann::json> _entries;
    size_t _limit = 0;
};

}  // namespace eng
