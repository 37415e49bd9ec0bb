// The --events log: one JSON object per line ({"t": seconds, "ev": name, ...fields}). Writing is a no-op
// while no file is open. Nothing in the game reads entries back, so memory keeps none unless a reader (a
// test) asks for them with keepInMemory, and then at most that many, the newest. Lines are written at once
// and flushed at the end of every frame (flush()), so a program reading the file follows the game.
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
    // The entries kept in memory (see keepInMemory), oldest first.
    const std::vector<nlohmann::json>& entries() const { return _entries; }
    // Entries with this "ev".
    std::vector<nlohmann::json> entries(const std::string& ev) const;
    void clearEntries() { _entries.clear(); }
    // Keep at most `n` of the newest entries in memory from now on (when full, the oldest quarter goes at
    // once, so keeping costs no more per entry than writing); 0, the default, keeps none.
    void keepInMemory(size_t n);
    size_t memoryLimit() const { return _limit; }

private:
    std::ofstream _file;
    std::string _path;
    bool _failed = false;
    std::vector<nlohmann::json> _entries;
    size_t _limit = 0;
};

}  // namespace eng
