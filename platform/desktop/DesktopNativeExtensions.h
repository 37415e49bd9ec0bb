// The desktop's native extensions: a registry of factories by extension id; each context is made on first
// open and kept for the life of this object.
#pragma once
#include <functional>
#include <map>
#include <memory>

#include "platform/NativeExtensions.h"

namespace plat {

class DesktopNativeExtensions : public NativeExtensions {
public:
    using Factory = std::function<std::unique_ptr<NativeContext>()>;

    // Makes extension `extensionId` available; replaces an earlier factory of that id that was not opened
    // yet.
    void registerExtension(const std::string& extensionId, Factory factory);

    // Makes extension `extensionId` answer with a context that lives elsewhere (and outlives this object).
    void registerContext(const std::string& extensionId, NativeContext* context);

    NativeContext* openContext(const std::string& extensionId) override;

private:
    std::map<std::string, Factory> _factories;
    std::map<std::string, std::unique_ptr<NativeContext>> _contexts;
    std::map<std::string, NativeContext*> _borrowed;
};

}  // namespace plat
