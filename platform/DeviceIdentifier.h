// The device-identifier extension: one synchronous call that names this device, or nothing.
#pragma once
#include <optional>
#include <string>

namespace plat {

class DeviceIdentifier {
public:
    virtual ~DeviceIdentifier() = default;
    // nullopt when the device offers no identity. The text may still be "" or "0"; callers decide.
    virtual std::optional<std::string> deviceId() = 0;
};

}  // namespace plat
