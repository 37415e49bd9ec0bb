// The desktop's advertising identifier: a random UUID made by the app on its first start and kept in the
// private "adid" file, never derived from the hardware. Delivered through the main-thread queue.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/AdvertisingIdentifier.h"
#include "platform/Storage.h"

namespace plat {

class DesktopAdvertisingIdentifier : public AdvertisingIdentifier {
public:
    static constexpr const char* FILE_NAME = "adid";

    // `storage` must outlive this object; `post` runs a function later on the main thread.
    DesktopAdvertisingIdentifier(Storage& storage, std::function<void(std::function<void()>)> post);

    void request(std::function<void(std::string)> onId) override;

    // A fresh version-4 UUID in lowercase text, from the system's random source.
    static std::string makeUuid4();
    static bool isUuid4(const std::string& text);

private:
    const std::string& id();

    Storage& _storage;
    std::function<void(std::function<void()>)> _post;
    std::optional<std::string> _id;
};

}  // namespace plat
