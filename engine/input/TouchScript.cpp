// Parser of the touch-script format; errors name the line.
#include "engine/input/TouchScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace eng {

TouchScriptError::TouchScriptError(int line, const std::string& what)
    : std::runtime_error("touch script line " + std::to_string(line) + ": " + what), _line(line) {}

namespace {
bool readNumber(std::istringstream& in, double& out) {
    std::string word;
    if (!(in >> word)) return false;
    try {
        size_t used = 0;
        out = std::stod(word, &used);
        return used == word.size() && std::isfinite(out);
    } catch (const std::exception&) {
        return false;
    }
}
}  // namespace

std::vector<ScriptedInput> TouchScript::parse(const std::string& text) {
    std::vector<ScriptedInput> out;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream in(line);
        double t = 0;
        if (!readNumber(in, t) || t < 0)
            throw TouchScriptError(number, "expected a time in seconds first: " + line);
        std::string kind, word;
        in >> kind;
        InputEvent ev;
        if (kind == "touch") {
            double id = 0, x = 0, y = 0;
            if (!readNumber(in, id) || id < 0 || id != std::floor(id))
                throw TouchScriptError(number, "expected a touch id: " + line);
            in >> word;
            TouchPhase phase;
            if (word == "began")
                phase = TouchPhase::Began;
            else if (word == "moved")
                phase = TouchPhase::Moved;
            else if (word == "ended")
                phase = TouchPhase::Ended;
            else
                throw TouchScriptError(number, "expected began, moved or ended, got '" + word + "'");
            if (!readNumber(in, x) || !readNumber(in, y))
                throw TouchScriptError(number, "expected X Y: " + line);
            ev = InputEvent::touch(static_cast<int>(id), phase, static_cast<float>(x), static_cast<float>(y));
        } else if (kind == "key") {
            in >> word;
            if (word != "back") throw TouchScriptError(number, "unknown key '" + word + "' (only back)");
            ev = InputEvent::of(InputEvent::Kind::KeyBack);
        } else if (kind == "app") {
            in >> word;
            if (word == "background")
                ev = InputEvent::of(InputEvent::Kind::AppBackground);
            else if (word == "foreground")
                ev = InputEvent::of(InputEvent::Kind::AppForeground);
            else
                throw TouchScriptError(number, "expected app background|foreground, got '" + word + "'");
        } else if (kind == "alert") {
            double n = 0;
            if (!readNumber(in, n) || n < 0 || n != std::floor(n))
                throw TouchScriptError(number, "expected an alert button number: " + line);
            ev = InputEvent::of(InputEvent::Kind::Alert, static_cast<int>(n));
        } else {
            throw TouchScriptError(number, "unknown input '" + kind + "' (touch, key, app, alert)");
        }
        if (in >> word) throw TouchScriptError(number, "unexpected '" + word + "' at the end");
        out.push_back({t, ev});
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const ScriptedInput& a, const ScriptedInput& b) { return a.time < b.time; });
    return out;
}

std::vector<ScriptedInput> TouchScript::load(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) throw std::runtime_error("cannot read touch script " + path);
    std::ostringstream ss;
    ss << f.rdbuf();
    return parse(ss.str());
}

}  // namespace eng
