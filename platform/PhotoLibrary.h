// The phone's photo library: the player picks one picture, whose file bytes come back later.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace plat {

class PhotoLibrary {
public:
    virtual ~PhotoLibrary() = default;
    // Whether this device can browse its pictures at all (a game button that needs it does nothing
    // otherwise).
    virtual bool available() const = 0;
    // Opens the browser. `onPicked` runs once on the main thread, never from inside browse(): with the
    // picked file's bytes, or nullopt when the player cancelled or the file could not be read. A browse
    // while one is open is ignored (answers false).
    virtual bool browse(std::function<void(std::optional<std::vector<std::uint8_t>>)> onPicked) = 0;
};

}  // namespace plat
