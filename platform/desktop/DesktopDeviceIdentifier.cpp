// Device identity from the machine id.
#include "platform/desktop/DesktopDeviceIdentifier.h"

#include <fstream>

#include "platform/desktop/Sha256.h"

namespace plat {

namespace {
// Ties the hash to this app, so it cannot be matched with other apps' hashes of the same machine id.
constexpr const char* SALT = "air.com.plindo.Crumbelo/device-id/1:";
constexpr std::size_t MAX_MACHINE_ID = 4096;
}  // namespace

DesktopDeviceIdentifier::DesktopDeviceIdentifier(std::filesystem::path machineIdPath)
    : _machineIdPath(std::move(machineIdPath)) {}

std::optional<std::string> DesktopDeviceIdentifier::deviceId() {
    std::ifstream in(_machineIdPath, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text(MAX_MACHINE_ID, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    // The file holds one line; surrounding whitespace is not part of the id.
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::nullopt;
    size_t last = text.find_last_not_of(" \t\r\n");
    return Sha256::hex(SALT + text.substr(first, last - first + 1));
}

}  // namespace plat
