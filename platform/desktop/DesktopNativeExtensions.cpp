// Native extension registry.
#include "platform/desktop/DesktopNativeExtensions.h"

namespace plat {

// Looks an id up among the borrowed contexts first, then among those already made, and last runs
// its factory. A borrowed context therefore hides a factory of the same id.
void DesktopNativeExtensions::registerExtension(const std::string& extensionId, Factory factory) {
    _factories[extensionId] = std::move(factory);
}

void DesktopNativeExtensions::registerContext(const std::string& extensionId, NativeContext* context) {
    _borrowed[extensionId] = context;
}

NativeContext* DesktopNativeExtensions::openContext(const std::string& extensionId) {
    if (auto it = _borrowed.find(extensionId); it != _borrowed.end()) return it->second;
    if (auto it = _contexts.find(extensionId); it != _contexts.end()) return it->second.get();
    auto factory = _factories.find(extensionId);
    if (factory == _factories.end() || !factory->second) return nullptr;
    std::unique_ptr<NativeContext> context = factory->second();
    // A null result is not stored, so the next open runs the factory again.
    if (!context) return nullptr;
    return (_contexts[extensionId] = std::move(context)).get();
}

}  // namespace plat
