// Fake native context.
#include "platform/fake/FakeNativeContext.h"

namespace plat {

NativeValue FakeNativeContext::call(const std::string& function, const std::vector<NativeValue>& args) {
    // Recorded before the lookup, so a call to a function without a set answer shows up in calls
    // too.
    calls.push_back({function, args});
    auto it = answers.find(function);
    return it == answers.end() ? NativeValue{} : it->second;
}

bool FakeNativeContext::emitStatus(const std::string& code, const std::string& level) {
    if (!_statusHandler) return false;
    _statusHandler(code, level);
    return true;
}

// Returns copies, so the result stays usable when later calls make the calls vector grow or a test
// clears it.
std::vector<FakeNativeContext::Call> FakeNativeContext::callsOf(const std::string& function) const {
    std::vector<Call> out;
    for (const auto& c : calls)
        if (c.function == function) out.push_back(c);
    return out;
}

}  // namespace plat
