// One opened native extension: synchronous calls by function name, and status events it raises later.
#pragma once
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace plat {

// A value crossing the native boundary; monostate is "no answer".
using NativeValue = std::variant<std::monostate, bool, int, double, std::string>;

class NativeContext {
public:
    virtual ~NativeContext() = default;
    // Unknown functions and wrong arguments answer monostate.
    virtual NativeValue call(const std::string& function, const std::vector<NativeValue>& args) = 0;
    // Status events (code, level) are delivered on the main thread, never from inside call().
    virtual void setStatusHandler(
        std::function<void(const std::string& code, const std::string& level)> handler) = 0;
};

}  // namespace plat
