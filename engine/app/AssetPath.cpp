// Asset lookup by name under one root folder.
#include "engine/app/AssetPath.h"

#include <SDL.h>

namespace eng {

namespace {
// A function-local static is built on first use, so a caller that runs during static
// initialization still finds a valid root. The default is worked out once; the reference it hands
// out is what setRoot assigns to.
std::string& rootStorage() {
    static std::string root = [] {
        char* base = SDL_GetBasePath();
        // SDL's base path already ends in a separator, so "assets" is appended directly. Where SDL
        // has none, the folder is relative to the working directory.
        std::string dir = base ? std::string(base) + "assets" : std::string("assets");
        SDL_free(base);
        return dir;
    }();
    return root;
}
}  // namespace

void AssetPath::setRoot(const std::string& dir) {
    rootStorage() = dir;
}

const std::string& AssetPath::root() {
    return rootStorage();
}

std::optional<std::string> AssetPath::find(const std::string& name,
                                           std::initializer_list<const char*> extensions) {
    // The caller's order decides when several extensions exist. Opening the file is the test, so
    // whatever readFile can open is found.
    for (const char* ext : extensions) {
        std::string path = root() + "/" + name + "." + ext;
        if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
            SDL_RWclose(rw);
            return path;
        }
    }
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> AssetPath::readFile(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return std::nullopt;
    Sint64 size = SDL_RWsize(rw);
    std::vector<std::uint8_t> data;
    if (size > 0) {
        data.resize(static_cast<size_t>(size));
        size_t got = SDL_RWread(rw, data.data(), 1, data.size());
        // A short read counts as a failure, so no caller gets a truncated file.
        if (got != data.size()) {
            SDL_RWclose(rw);
            return std::nullopt;
        }
    }
    SDL_RWclose(rw);
    return data;
}

std::optional<std::vector<std::uint8_t>> AssetPath::readPrefix(const std::string& path, size_t bytes) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return std::nullopt;
    std::vector<std::uint8_t> data(bytes);
    // Cut to what was read: 64 bytes asked of a 10-byte file give 10.
    data.resize(SDL_RWread(rw, data.data(), 1, data.size()));
    SDL_RWclose(rw);
    return data;
}

}  // namespace eng
