// An advertising identifier that answers only when the test calls deliver().
#pragma once
#include <vector>

#include "platform/AdvertisingIdentifier.h"

namespace plat {

class FakeAdvertisingIdentifier : public AdvertisingIdentifier {
public:
    void request(std::function<void(std::string)> onId) override;
    // Answers every waiting request with `id`; returns how many were answered.
    int deliver(const std::string& id);
    int requests = 0;
    std::size_t pending() const { return _waiting.size(); }

private:
    std::vector<std::function<void(std::string)>> _waiting;
};

}  // namespace plat
