// A lifecycle that records keep-awake changes and quit requests.
#pragma once
#include <vector>

#include "platform/Lifecycle.h"

namespace plat {

class FakeLifecycle : public Lifecycle {
public:
    void setKeepAwake(bool awake) override {
        _keepAwake = awake;
        keepAwakeCalls.push_back(awake);
    }
    bool keepAwake() const override { return _keepAwake; }
    void quit() override { ++quits; }

    std::vector<bool> keepAwakeCalls;
    int quits = 0;

private:
    bool _keepAwake = false;
};

}  // namespace plat
