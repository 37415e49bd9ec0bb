// The atlas reader: any text gives named frames or throws std::runtime_error.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/render/TextureAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    try {
        eng::TextureAtlas atlas(static_cast<const eng::TextureSource*>(nullptr), xml);
        for (const std::string& name : atlas.names()) (void)atlas.texture(name);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
