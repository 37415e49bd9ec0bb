// The advertising-identifier extension: asked once, answers later on the main thread.
#pragma once
#include <functional>
#include <string>

namespace plat {

class AdvertisingIdentifier {
public:
    virtual ~AdvertisingIdentifier() = default;
    // `onId` is never called from inside request(); it runs later on the main thread with the identifier.
    virtual void request(std::function<void(std::string)> onId) = 0;
};

}  // namespace plat
