// Debug log: SDL_Log unless a sink has been set.
#include "platform/Log.h"

#include <SDL.h>

#include <utility>

namespace plat {

namespace {
std::function<void(const std::string&)>& sinkStorage() {
    static std::function<void(const std::string&)> sink;
    return sink;
}
}  // namespace

void log(const std::string& line) {
    if (auto& sink = sinkStorage()) {
        sink(line);
        return;
    }
    SDL_Log("%s", line.c_str());
}

void setLogSink(std::function<void(const std::string&)> sink) {
    sinkStorage() = std::move(sink);
}

}  // namespace plat
