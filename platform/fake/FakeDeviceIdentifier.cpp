// Fake device identifier.
#include "platform/fake/FakeDeviceIdentifier.h"

namespace plat {

std::optional<std::string> FakeDeviceIdentifier::deviceId() {
    ++calls;
    return answer;
}

}  // namespace plat
