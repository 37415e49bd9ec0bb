// A device identifier with a settable answer that counts how often it is asked.
#pragma once
#include "platform/DeviceIdentifier.h"

namespace plat {

class FakeDeviceIdentifier : public DeviceIdentifier {
public:
    std::optional<std::string> deviceId() override;
    std::optional<std::string> answer = std::string("fake-device-id");
    int calls = 0;
};

}  // namespace plat
