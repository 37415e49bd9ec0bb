// Parser of the touch-script format; errors name the line.
#include "engine/input/TouchScript.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace eng {

// Turns lines of timed input into a list ordered by time. load reads a bounded amount of a file
// and hands the text to parse, which splits it at line breaks and passes each line with its
// 1-based number to parseLine. That pulls the fields word by word from one stream, so the order of
// the reads is the order of fields on the line. The first bad line throws, and the entries
// gathered before it are lost. Nothing is kept between calls.
TouchScriptError::TouchScriptError(int line, const std::string& what)
    : std::runtime_error("touch script line " + std::to_string(line) + ": " + what), _line(line) {}

namespace {
// The whole word must be a number: for "1.5x" stod stops after 3 of 4 characters, which is
// refused. On false, out may already be overwritten (1.5 here), so callers must not use it.
bool readNumber(std::istringstream& in, double& out) {
    std::string word;
    if (!(in >> word)) return false;
    try {
        size_t used = 0;
        out = std::stod(word, &used);
        // stod accepts "nan" and "inf"; the finite test keeps them out of times and coordinates.
        return used == word.size() && std::isfinite(out);
    } catch (const std::exception&) {
        // stod throws for a word without a number and for one out of range such as 1e999; both
        // become false so that the caller can name the line.
        return false;
    }
}

// A whole number that fits an int (ids and button numbers become ints).
bool readCount(std::istringstream& in, int& out) {
    double v = 0;
    // The range is checked before the cast, which is undefined for a double that does not fit an
    // int. "1e3" passes as 1000, "2.5" and "-1" fail.
    if (!readNumber(in, v) || v < 0 || v != std::floor(v) || v > double(INT_MAX)) return false;
    out = static_cast<int>(v);
    return true;
}
}  // namespace

std::string TouchScript::excerpt(const std::string& text, std::size_t max) {
    std::string out = "\"";
    static const char* hex = "0123456789abcdef";
    for (std::size_t i = 0; i < text.size() && i < max; ++i) {
        // Where char is signed, bytes from 0x80 up are negative and would index before the start
        // of hex.
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += char(c);
        }
    }
    out += '"';
    // The limit counts bytes of the input, not of the result: an escaped byte takes four
    // characters, so 60 bytes can grow to 240 plus the quotes and dots.
    if (text.size() > max) out += "...";
    return out;
}

std::optional<ScriptedInput> TouchScript::parseLine(const std::string& raw, int number) {
    if (raw.size() > MAX_LINE_BYTES)
        throw TouchScriptError(
            number, "line longer than " + std::to_string(MAX_LINE_BYTES) + " bytes: " + excerpt(raw));
    std::string line = raw;
    // Lines from a CRLF file still end in '\r'. Left in, it would make a blank line fail for want
    // of a time and become part of a shot's file name.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    // '#' counts only as the first non-blank character; after a complete touch or key input it is
    // an unexpected word.
    if (first == std::string::npos || line[first] == '#') return std::nullopt;
    std::istringstream in(line);
    double t = 0;
    if (!readNumber(in, t) || t < 0)
        throw TouchScriptError(number, "expected a time in seconds first: " + excerpt(line));
    std::string kind, word;
    in >> kind;
    ScriptedInput out{t, InputEvent{}};
    if (kind == "touch") {
        int id = 0;
        double x = 0, y = 0;
        if (!readCount(in, id))
            throw TouchScriptError(
                number, "expected a touch id from 0 to " + std::to_string(INT_MAX) + ": " + excerpt(line));
        in >> word;
        TouchPhase phase;
        if (word == "began")
            phase = TouchPhase::Began;
        else if (word == "moved")
            phase = TouchPhase::Moved;
        else if (word == "ended")
            phase = TouchPhase::Ended;
        else
            throw TouchScriptError(number, "expected began, moved or ended, got " + excerpt(word, 20));
        if (!readNumber(in, x) || !readNumber(in, y))
            throw TouchScriptError(number, "expected X Y: " + excerpt(line));
        out.event = InputEvent::touch(id, phase, x, y);  // made a sane stage point there
    } else if (kind == "key") {
        in >> word;
        if (word != "back")
            throw TouchScriptError(number, "unknown key " + excerpt(word, 20) + " (only back)");
        out.event = InputEvent::of(InputEvent::Kind::KeyBack);
    } else if (kind == "app") {
        in >> word;
        if (word == "background")
            out.event = InputEvent::of(InputEvent::Kind::AppBackground);
        else if (word == "foreground")
            out.event = InputEvent::of(InputEvent::Kind::AppForeground);
        else
            throw TouchScriptError(number, "expected app background|foreground, got " + excerpt(word, 20));
    } else if (kind == "alert") {
        int n = 0;
        if (!readCount(in, n))
            throw TouchScriptError(number, "expected an alert button number from 0 to " +
                                               std::to_string(INT_MAX) + ": " + excerpt(line));
        out.event = InputEvent::of(InputEvent::Kind::Alert, n);
    } else if (kind == "shot") {
        // The rest of the line is the file name (it may hold spaces).
        std::string rest;
        std::getline(in, rest);
        // For " a b.png " a is 1 and b is 7, so the path is the 7 characters "a b.png". If a is
        // found, b is too.
        size_t a = rest.find_first_not_of(" \t"), b = rest.find_last_not_of(" \t");
        if (a == std::string::npos) throw TouchScriptError(number, "expected a file name after shot");
        out.action = ScriptedInput::Action::Shot;
        out.path = rest.substr(a, b - a + 1);
        // Returns early because getline has consumed the line, leaving no trailing word to check.
        return out;
    } else if (kind == "wait") {
        out.action = ScriptedInput::Action::Wait;
    } else {
        throw TouchScriptError(
            number, "unknown input " + excerpt(kind, 20) + " (touch, key, app, alert, shot, wait)");
    }
    if (in >> word) throw TouchScriptError(number, "unexpected " + excerpt(word, 20) + " at the end");
    return out;
}

std::vector<ScriptedInput> TouchScript::parse(const std::string& text) {
    std::vector<ScriptedInput> out;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so the number matches the line in the file.
        ++number;
        if (auto entry = parseLine(line, number)) out.push_back(std::move(*entry));
    }
    // The sort must be stable: a began and an ended at the same time would otherwise be free to
    // swap. Times are finite here, which the comparison needs.
    std::stable_sort(out.begin(), out.end(),
                     [](const ScriptedInput& a, const ScriptedInput& b) { return a.time < b.time; });
    return out;
}

std::vector<ScriptedInput> TouchScript::load(const std::string& path) {
    std::error_code ec;
    // With an error code this call does not throw; if it fails, the answer is false and opening
    // the file decides.
    if (std::filesystem::is_directory(path, ec))
        throw std::runtime_error("touch script " + path + " is a folder, not a file");
    std::ifstream f(path, std::ios::binary);
    if (!f) throw std::runtime_error("cannot read touch script " + path);
    // Read at most one byte past the limit: a device such as /dev/zero never ends.
    std::string text;
    char chunk[1 << 16];
    // The last read usually comes up short and sets the fail state, but gcount still tells how
    // many bytes arrived, so the tail is appended before the loop ends.
    while (text.size() <= MAX_FILE_BYTES && f.read(chunk, sizeof chunk).gcount() > 0)
        text.append(chunk, static_cast<size_t>(f.gcount()));
    // Reaching the end sets eof and fail but not bad, which marks a real read error.
    if (f.bad()) throw std::runtime_error("cannot read touch script " + path);
    if (text.size() > MAX_FILE_BYTES)
        throw std::runtime_error("touch script " + path + " is larger than " +
                                 std::to_string(MAX_FILE_BYTES >> 20) + " MB");
    return parse(text);
}

}  // namespace eng
