// The native extensions the device offers, reached by their extension id.
#pragma once
#include <string>

#include "platform/NativeContext.h"

namespace plat {

class NativeExtensions {
public:
    virtual ~NativeExtensions() = default;
    // The context of extension `extensionId`, owned by this object and alive as long as it is; nullptr when
    // the device has no such extension. Opening the same id twice gives the same context.
    virtual NativeContext* openContext(const std::string& extensionId) = 0;
};

}  // namespace plat
