// JSON-lines event log, built byte for byte as nlohmann::json writes an object (names in order, its
// number forms), into storage kept from line to line.
#include "engine/app/EventLog.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace eng {

namespace {
constexpr const char* HEX = "0123456789abcdef";
}

EventLog& EventLog::shared() {
    static EventLog log;
    return log;
}

bool EventLog::open(const std::string& path) {
    // Closing comes before the reset, because the old file's last flush may still set _failed,
    // which from here on speaks for the new file only.
    close();
    _failed = false;
    _path = path;
    _file.open(path, std::ios::out | std::ios::trunc);
    return _file.is_open();
}

void EventLog::flush() {
    if (!_file.is_open()) return;
    _file.flush();
    // The flag stays set until the next open(), so one failed write is still reported after later
    // calls and after close().
    if (!_file) _failed = true;
}

void EventLog::close() {
    if (!_file.is_open()) return;
    flush();
    _file.close();
    if (_file.fail()) _failed = true;
}

void EventLog::appendDouble(double v) {
    // nlohmann's own shortest form ("4.0", "0.1", "1e+100"), null for what JSON cannot hold.
    if (!std::isfinite(v)) {
        _line += "null";
        return;
    }
    char buf[64];
    // This writer adds no terminating zero; the text's length comes from the end pointer it
    // returns.
    char* end = nlohmann::detail::to_chars(buf, buf + sizeof buf, v);
    _line.append(buf, static_cast<size_t>(end - buf));
}

void EventLog::appendText(std::string_view s) {
    // The whole text is scanned before anything is appended, so handing it to the library leaves
    // no half-written string in _line. The library's output brings its own quotes.
    for (unsigned char c : s)
        if (c >= 0x80) {
            // Beyond ASCII the library checks the UTF-8 and replaces what is broken: rare lines (a Korean
            // toast), so its own writer does it.
            _line +=
                nlohmann::json(std::string(s)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            return;
        }
    _line += '"';
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                _line += "\\\"";
                break;
            case '\\':
                _line += "\\\\";
                break;
            case '\b':
                _line += "\\b";
                break;
            case '\f':
                _line += "\\f";
                break;
            case '\n':
                _line += "\\n";
                break;
            case '\r':
                _line += "\\r";
                break;
            case '\t':
                _line += "\\t";
                break;
            default:
                if (c < 0x20) {
                    _line += "\\u00";
                    _line += HEX[c >> 4];
                    _line += HEX[c & 15];
                } else {
                    _line += static_cast<char>(c);
                }
        }
    }
    _line += '"';
}

void EventLog::appendValue(const LogValue& v) {
    // The longest 64-bit integers take 20 characters, sign included, so std::to_chars always has
    // room here.
    char buf[24];
    switch (v.kind) {
        case LogValue::Kind::Null:
            _line += "null";
            break;
        case LogValue::Kind::Bool:
            _line += v.b ? "true" : "false";
            break;
        case LogValue::Kind::Int: {
            auto r = std::to_chars(buf, buf + sizeof buf, v.i);
            _line.append(buf, static_cast<size_t>(r.ptr - buf));
            break;
        }
        case LogValue::Kind::UInt: {
            auto r = std::to_chars(buf, buf + sizeof buf, v.u);
            _line.append(buf, static_cast<size_t>(r.ptr - buf));
            break;
        }
        case LogValue::Kind::Float:
            appendDouble(v.f);
            break;
        case LogValue::Kind::Text:
            appendText(v.text);
            break;
        case LogValue::Kind::Raw:
            // Appended without escaping or checking: the caller must pass one complete JSON value,
            // or the line is no longer JSON and the parse in emit() throws.
            _line += v.text;
            break;
        case LogValue::Kind::Json:
            if (v.json)
                _line += v.json->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            else
                _line += "null";
            break;
    }
}

const std::string& EventLog::format(double t, std::string_view ev, std::span<const LogField> fields) {
    // Time is rounded to milliseconds: 1.23456 becomes 1235 / 1000, so 1.235.
    const LogField time{"t", std::round(t * 1000.0) / 1000.0};
    const LogField name{"ev", ev};
    // _order holds bare pointers to the two locals above and to the caller's fields. They are good
    // only during this call, which is why the list is emptied before use and not read elsewhere.
    _order.clear();
    // Names in order, as the library's object keeps them; a name given twice keeps its first value.
    auto add = [this](const LogField* f) {
        // A binary search finds the insertion place, so the list is sorted after every add: fields
        // x and a come out as a, ev, t, x.
        auto at = std::lower_bound(_order.begin(), _order.end(), f->key,
                                   [](const LogField* a, std::string_view key) { return a->key < key; });
        if (at != _order.end() && (*at)->key == f->key) return;
        _order.insert(at, f);
    };
    add(&time);
    add(&name);
    for (const LogField& f : fields)
        if (f.key != "t" && f.key != "ev") add(&f);
    _line.clear();
    _line += '{';
    bool first = true;
    for (const LogField* f : _order) {
        if (!first) _line += ',';
        first = false;
        appendText(f->key);
        _line += ':';
        appendValue(f->value);
    }
    _line += '}';
    return _line;
}

void EventLog::emit() {
    if (_file.is_open()) {
        // The newline joins the line so both go out in one write, then comes off again, leaving
        // _line as format() built it for the parse below.
        _line += '\n';
        _file.write(_line.data(), static_cast<std::streamsize>(_line.size()));
        _line.pop_back();
        if (!_file) _failed = true;
    }
    if (_limit == 0) return;
    if (_entries.size() >= _limit) {
        // Dropping a quarter at a time spreads the cost of shifting the vector over many entries:
        // a limit of 100 drops 25, then takes 25 more before the next shift. Limits below 4 would
        // give 0, so at least one goes.
        const size_t drop = std::min(_entries.size(), std::max<size_t>(1, _limit / 4));
        _entries.erase(_entries.begin(), _entries.begin() + static_cast<std::ptrdiff_t>(drop));
    }
    // The fields only point at values the caller holds for the length of the call, so the kept
    // entry is parsed from the finished text and owns its data.
    _entries.push_back(nlohmann::json::parse(_line));
}

void EventLog::log(double t, std::string_view ev, std::span<const LogField> fields) {
    if (!wanted()) return;
    format(t, ev, fields);
    emit();
}

void EventLog::log(double t, std::string_view ev, const nlohmann::json& fields) {
    if (!wanted()) return;
    // The list points at the keys and values inside the JSON object, which outlives the nested
    // call. Passing it on as a span picks the overload that does the formatting.
    std::vector<LogField> list;
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it)
            list.push_back({it.key(), LogValue(it.value())});
    log(t, ev, std::span<const LogField>(list));
}

void EventLog::keepInMemory(size_t n) {
    // A lowered limit takes effect at once: with 10 entries kept and n = 4, the oldest 6 go.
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
