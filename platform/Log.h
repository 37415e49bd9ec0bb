// The one debug-log line sink of the game and the platform layer; the game never calls SDL_Log itself.
#pragma once
#include <functional>
#include <string>

namespace plat {

// Writes one line to the debug log (SDL_Log by default).
void log(const std::string& line);

// Redirects every later log line to `sink` (tests capture lines this way); an empty function restores
// SDL_Log.
void setLogSink(std::function<void(const std::string&)> sink);

}  // namespace plat
