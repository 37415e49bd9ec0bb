// Fake advertising identifier.
#include "platform/fake/FakeAdvertisingIdentifier.h"

namespace plat {

void FakeAdvertisingIdentifier::request(std::function<void(std::string)> onId) {
    ++requests;
    if (onId) _waiting.push_back(std::move(onId));
}

int FakeAdvertisingIdentifier::deliver(const std::string& id) {
    // Taken out first: a callback may ask again, and that request waits for the next deliver().
    auto waiting = std::move(_waiting);
    _waiting.clear();
    for (auto& onId : waiting) onId(id);
    return static_cast<int>(waiting.size());
}

}  // namespace plat
