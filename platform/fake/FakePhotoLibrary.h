// A photo library whose next pick the test sets; the pick arrives when the test delivers it.
#pragma once
#include <deque>

#include "platform/PhotoLibrary.h"

namespace plat {

class FakePhotoLibrary : public PhotoLibrary {
public:
    bool available() const override { return isAvailable; }
    bool browse(std::function<void(std::optional<std::vector<std::uint8_t>>)> onPicked) override;

    // Hands `bytes` (nullopt: cancelled) to the browse that waits; false when none waits.
    bool deliver(std::optional<std::vector<std::uint8_t>> bytes);
    bool isOpen() const { return static_cast<bool>(_waiting); }

    bool isAvailable = true;
    int browses = 0;  // every browse that opened

private:
    std::function<void(std::optional<std::vector<std::uint8_t>>)> _waiting;
};

}  // namespace plat
