// JSON-lines event log.
#include "engine/app/EventLog.h"

#include <algorithm>
#include <cmath>

namespace eng {

EventLog& EventLog::shared() {
    static EventLog log;
    return log;
}

bool EventLog::open(const std::string& path) {
    close();
    _failed = false;
    _path = path;
    _file.open(path, std::ios::out | std::ios::trunc);
    return _file.is_open();
}

void EventLog::flush() {
    if (!_file.is_open()) return;
    _file.flush();
    if (!_file) _failed = true;
}

void EventLog::close() {
    if (!_file.is_open()) return;
    flush();
    _file.close();
    if (_file.fail()) _failed = true;
}

void EventLog::log(double t, const std::string& ev, nlohmann::json fields) {
    nlohmann::json entry = nlohmann::json::object();
    entry["t"] = std::round(t * 1000.0) / 1000.0;
    entry["ev"] = ev;
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it)
            if (it.key() != "t" && it.key() != "ev") entry[it.key()] = it.value();
    if (_file.is_open()) {
        // Invalid UTF-8 in a field is replaced, never thrown at the game.
        _file << entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        if (!_file) _failed = true;
    }
    if (_limit == 0) return;
    if (_entries.size() >= _limit) {
        const size_t drop = std::min(_entries.size(), std::max<size_t>(1, _limit / 4));
        _entries.erase(_entries.begin(), _entries.begin() + static_cast<std::ptrdiff_t>(drop));
    }
    _entries.push_back(std::move(entry));
}

void EventLog::keepInMemory(size_t n) {
    _limit = n;
    if (_entries.size() > _limit)
        _entries.erase(_entries.begin(), _entries.end() - static_cast<std::ptrdiff_t>(_limit));
}

std::vector<nlohmann::json> EventLog::entries(const std::string& ev) const {
    std::vector<nlohmann::json> out;
    for (const auto& e : _entries)
        if (e.value("ev", "") == ev) out.push_back(e);
    return out;
}

}  // namespace eng
