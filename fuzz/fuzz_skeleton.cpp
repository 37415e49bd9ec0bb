// The skeleton reader: any text gives armatures or throws std::runtime_error naming the place.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/skeleton/SkeletonXml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    try {
        (void)eng::SkeletonXml::parse(xml);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
