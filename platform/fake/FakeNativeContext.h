// A native context that records every call and answers what the test set for each function name.
#pragma once
#include <map>

#include "platform/NativeContext.h"

namespace plat {

class FakeNativeContext : public NativeContext {
public:
    struct Call {
        std::string function;
        std::vector<NativeValue> args;
    };

    NativeValue call(const std::string& function, const std::vector<NativeValue>& args) override;
    void setStatusHandler(std::function<void(const std::string&, const std::string&)> handler) override {
        _statusHandler = std::move(handler);
    }

    // Raises a status event now, as the device would later on the main thread; false when nobody listens.
    bool emitStatus(const std::string& code, const std::string& level);

    std::map<std::string, NativeValue> answers;  // function name -> answer; unset functions answer monostate
    std::vector<Call> calls;
    // The calls of one function, in order.
    std::vector<Call> callsOf(const std::string& function) const;

private:
    std::function<void(const std::string&, const std::string&)> _statusHandler;
};

}  // namespace plat
