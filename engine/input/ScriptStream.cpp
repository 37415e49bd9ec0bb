// Line-by-line reading of a touch script from a file descriptor, without blocking unless asked to.
#include "engine/input/ScriptStream.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "engine/app/Termination.h"

namespace eng {

void ScriptStream::takeLine(const std::string& line, std::vector<ScriptedInput>& out) {
    ++_lineNumber;
    if (auto entry = TouchScript::parseLine(line, _lineNumber)) {
        _horizon = std::max(_horizon, entry->time);
        out.push_back(std::move(*entry));
    }
}

void ScriptStream::read(bool block, std::vector<ScriptedInput>& out) {
    const int linesBefore = _lineNumber;
    while (!_ended) {
        // A blocking wait looks up every 100 ms: the signal that asks the run to end may have been taken
        // by another thread (the embedded web service's), which leaves this poll uninterrupted.
        pollfd p{_fd, POLLIN, 0};
        int ready = ::poll(&p, 1, block ? 100 : 0);
        if (Termination::requested()) return;  // the run is ending: wait no more
        if (ready == 0 && block) continue;
        if (ready < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error(std::string("cannot read the touch script input: ") +
                                     std::strerror(errno));
        }
        if (ready == 0) return;  // nothing arrived (not blocking)
        char chunk[4096];
        ssize_t n = ::read(_fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR && Termination::requested()) return;
            if (errno == EINTR || errno == EAGAIN) continue;
            throw std::runtime_error(std::string("cannot read the touch script input: ") +
                                     std::strerror(errno));
        }
        if (n == 0) {
            _ended = true;
            if (!_buffer.empty()) takeLine(std::exchange(_buffer, {}), out);
            return;
        }
        _buffer.append(chunk, static_cast<size_t>(n));
        size_t start = 0, end;
        while ((end = _buffer.find('\n', start)) != std::string::npos) {
            takeLine(_buffer.substr(start, end - start), out);
            start = end + 1;
        }
        _buffer.erase(0, start);
        if (_buffer.size() > TouchScript::MAX_LINE_BYTES) takeLine(_buffer, out);  // throws: too long
        // Blocking ends with the first complete line; what else has arrived is read without waiting.
        if (_lineNumber > linesBefore) block = false;
    }
}

}  // namespace eng
