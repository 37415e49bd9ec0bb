// The desktop's device identity: a salted SHA-256 of the machine id, so the same machine always gives the
// same text but the machine id itself is never sent anywhere. None when the machine has no id.
#pragma once
#include <filesystem>

#include "platform/DeviceIdentifier.h"

namespace plat {

class DesktopDeviceIdentifier : public DeviceIdentifier {
public:
    explicit DesktopDeviceIdentifier(std::filesystem::path machineIdPath);
    // 64 lowercase hex digits, or nullopt when the machine-id file is missing, unreadable or blank.
    std::optional<std::string> deviceId() override;

private:
    std::filesystem::path _machineIdPath;
};

}  // namespace plat
