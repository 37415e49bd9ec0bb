// Native extensions for tests: every id opens a recording FakeNativeContext unless the test made it missing.
#pragma once
#include <map>
#include <memory>
#include <set>

#include "platform/NativeExtensions.h"
#include "platform/fake/FakeNativeContext.h"

namespace plat {

class FakeNativeExtensions : public NativeExtensions {
public:
    NativeContext* openContext(const std::string& extensionId) override;

    // The context of `extensionId`, made if needed (also before the game opens it, to set answers).
    FakeNativeContext& context(const std::string& extensionId);
    // Makes openContext(extensionId) answer nullptr, as on a device without that extension.
    void setMissing(const std::string& extensionId, bool missing = true);
    // Makes openContext(extensionId) answer a real context kept elsewhere (the simulated ad networks').
    void provide(const std::string& extensionId, NativeContext* context) { _provided[extensionId] = context; }

    std::vector<std::string> opened;  // every openContext asked

private:
    std::map<std::string, std::unique_ptr<FakeNativeContext>> _contexts;
    std::set<std::string> _missing;
    std::map<std::string, NativeContext*> _provided;
};

}  // namespace plat
