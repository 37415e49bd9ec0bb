// The --events log: one JSON object per line ({"t": seconds, "ev": name, ...fields}). Writing is a no-op
// while no file is open. Nothing in the game reads entries back, so memory keeps none unless a reader (a
// test) asks for them with keepInMemory, and then at most that many, the newest. Lines are written at once
// and flushed at the end of every frame (flush()), so a program reading the file follows the game.
// A line is built into one buffer that keeps its capacity, from fields that only point at their values,
// so writing a line to the file allocates nothing once the buffer has grown; with no file open and no
// entries kept, nothing is built at all (wanted()).
#pragma once
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

// One field's value, pointing at what the caller holds for the length of the log call (no copy).
struct LogValue {
    enum class Kind : std::uint8_t { Null, Bool, Int, UInt, Float, Text, Json, Raw };
    Kind kind = Kind::Null;
    bool b = false;
    long long i = 0;
    unsigned long long u = 0;
    double f = 0;
    std::string_view text;                 // Text, and Raw: JSON text written as it is
    const nlohmann::json* json = nullptr;  // Json

    LogValue() = default;
    LogValue(std::nullptr_t) {}
    LogValue(bool v) : kind(Kind::Bool), b(v) {}
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && std::is_signed_v<T>) LogValue(T v)
        : kind(Kind::Int), i(v) {}
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && std::is_unsigned_v<T>) LogValue(T v)
        : kind(Kind::UInt), u(v) {}
    LogValue(double v) : kind(Kind::Float), f(v) {}
    LogValue(float v) : kind(Kind::Float), f(v) {}
    LogValue(const char* v) : kind(Kind::Text), text(v) {}
    LogValue(std::string_view v) : kind(Kind::Text), text(v) {}
    LogValue(const std::string& v) : kind(Kind::Text), text(v) {}
    // Anything else nlohmann::json takes (lists of names, objects); it allocates, so rare lines only.
    LogValue(const nlohmann::json& v) : kind(Kind::Json), json(&v) {}
    // JSON text made by the caller (a list of points built into the caller's own buffer).
    static LogValue raw(std::string_view jsonText) {
        LogValue v;
        v.kind = Kind::Raw;
        v.text = jsonText;
        return v;
    }
};

struct LogField {
    std::string_view key;
    LogValue value;
};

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
    // Somebody reads the lines: a file is open or entries are kept. When false, log() does nothing.
    bool wanted() const { return _file.is_open() || _limit > 0; }

    // Fields named "t" or "ev" are left out (the line's own); of fields with one name the first counts.
    void log(double t, std::string_view ev, std::initializer_list<LogField> fields = {}) {
        log(t, ev, std::span<const LogField>(fields.begin(), fields.size()));
    }
    void log(double t, std::string_view ev, std::span<const LogField> fields);
    // The fields of a JSON object (other values add nothing); for lines made as JSON by their caller.
    void log(double t, std::string_view ev, const nlohmann::json& fields);
    // Builds the line without writing it (the text log() writes, without its newline); valid until the
    // next call. For a listener that wants the line whether or not anybody else reads it.
    const std::string& format(double t, std::string_view ev, std::span<const LogField> fields);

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
    void emit();  // writes _line to the file and keeps its entry
    void appendValue(const LogValue& v);
    void appendText(std::string_view s);
    void appendDouble(double v);

    std::ofstream _file;
    std::string _path;
    bool _failed = false;
    std::vector<nlohmann::json> _entries;
    size_t _limit = 0;
    std::string _line;                    // the line being built; keeps its capacity
    std::vector<const LogField*> _order;  // the fields in name order; keeps its capacity
};

}  // namespace eng
