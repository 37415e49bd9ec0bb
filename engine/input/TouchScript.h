// Reads the touch-script format (one timed input per line, T in seconds of game time):
//   T touch ID began|moved|ended X Y     (X Y in stage units)
//   T key back
//   T app background|foreground
//   T alert N
// '#' starts a comment line; blank lines are ignored.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

namespace eng {

struct ScriptedInput {
    double time;
    InputEvent event;
};

class TouchScriptError : public std::runtime_error {
public:
    TouchScriptError(int line, const std::string& what);
    int line() const { return _line; }

private:
    int _line;
};

class TouchScript {
public:
    // Sorted by time, lines of equal time in file order. A bad line throws TouchScriptError ("line N: ...").
    static std::vector<ScriptedInput> parse(const std::string& text);
    // Throws std::runtime_error when the file cannot be read.
    static std::vector<ScriptedInput> load(const std::string& path);
};

}  // namespace eng
