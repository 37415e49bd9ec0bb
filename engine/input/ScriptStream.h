// Touch-script lines arriving on a file descriptor (standard input, `--touches -`) while the game runs, so
// a driver program can answer the event log line by line. The horizon is the latest time read: a
// headless run never simulates a frame that ends past it until more lines, or the end of the input, arrive.
#pragma once
#include <string>
#include <vector>

#include "engine/input/TouchScript.h"

namespace eng {

class ScriptStream {
public:
    explicit ScriptStream(int fd) : _fd(fd) {}

    // Appends the entries of the lines that have arrived to `out`, in arrival order. With `block`, waits
    // until at least one more line or the end of the input arrives. Throws TouchScriptError for a bad
    // line and std::runtime_error when the input cannot be read.
    void read(bool block, std::vector<ScriptedInput>& out);
    bool ended() const { return _ended; }
    // The latest time of a line read so far; -1 before the first.
    double horizon() const { return _horizon; }

private:
    void takeLine(const std::string& line, std::vector<ScriptedInput>& out);

    int _fd;
    std::string _buffer;  // the start of a line whose end has not arrived
    int _lineNumber = 0;
    bool _ended = false;
    double _horizon = -1;
};

}  // namespace eng
