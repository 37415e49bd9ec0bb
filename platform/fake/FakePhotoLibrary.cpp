// Fake photo library.
#include "platform/fake/FakePhotoLibrary.h"

namespace plat {

bool FakePhotoLibrary::browse(std::function<void(std::optional<std::vector<std::uint8_t>>)> onPicked) {
    if (!isAvailable || _waiting) return false;
    ++browses;
    // An empty callback becomes one that does nothing, because a filled _waiting is what marks the
    // browse as open.
    _waiting = onPicked ? std::move(onPicked) : [](std::optional<std::vector<std::uint8_t>>) {};
    return true;
}

bool FakePhotoLibrary::deliver(std::optional<std::vector<std::uint8_t>> bytes) {
    if (!_waiting) return false;
    // Moved out and cleared before the call, so the callback may browse again.
    auto fn = std::move(_waiting);
    _waiting = nullptr;
    fn(std::move(bytes));
    return true;
}

}  // namespace plat
