// Reads the touch-script format (one timed input per line, T in seconds of game time):
//   T touch ID began|moved|ended X Y     (X Y in stage units; ID a whole number 0..2147483647)
//   T key back
//   T app background|foreground
//   T alert N
//   T shot FILE                          (write that frame, both layers, as PNG to FILE)
//   T wait                               (nothing happens; a driver's horizon, see ScriptStream)
// '#' starts a comment line; blank lines are ignored. A file is at most MAX_FILE_BYTES; errors name
// the line and quote a short escaped excerpt of it.
#pragma once
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

namespace eng {

struct ScriptedInput {
    enum class Action { Input, Shot, Wait };
    double time;
    InputEvent event;
    Action action = Action::Input;
    std::string path;  // Shot: the PNG file to write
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
    static constexpr std::size_t MAX_FILE_BYTES = 16u << 20;
    static constexpr std::size_t MAX_LINE_BYTES = 4096;

    // Sorted by time, lines of equal time in file order. A bad line throws TouchScriptError ("line N: ...").
    static std::vector<ScriptedInput> parse(const std::string& text);
    // Throws std::runtime_error when the file cannot be read, is a folder or is too large.
    static std::vector<ScriptedInput> load(const std::string& path);
    // One line (no line break); nothing for a blank or comment line. Throws TouchScriptError.
    static std::optional<ScriptedInput> parseLine(const std::string& line, int number);
    // At most `max` characters of `text`, control and non-ASCII bytes as \xNN, "..." when cut.
    static std::string excerpt(const std::string& text, std::size_t max = 60);
};

}  // namespace eng
