// Fake native extensions.
#include "platform/fake/FakeNativeExtensions.h"

namespace plat {

NativeContext* FakeNativeExtensions::openContext(const std::string& extensionId) {
    opened.push_back(extensionId);
    // Missing wins over provided, and provided over the recording fake. Neither setting erases the
    // other, so setMissing(id, false) brings a provided context back.
    if (_missing.count(extensionId)) return nullptr;
    if (auto it = _provided.find(extensionId); it != _provided.end()) return it->second;
    return &context(extensionId);
}

FakeNativeContext& FakeNativeExtensions::context(const std::string& extensionId) {
    // The first use inserts an empty slot, filled below; later uses get the same object, so
    // answers set before openContext() are there afterwards.
    auto& slot = _contexts[extensionId];
    if (!slot) slot = std::make_unique<FakeNativeContext>();
    return *slot;
}

void FakeNativeExtensions::setMissing(const std::string& extensionId, bool missing) {
    if (missing)
        _missing.insert(extensionId);
    else
        _missing.erase(extensionId);
}

}  // namespace plat
