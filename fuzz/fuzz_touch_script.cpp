// The touch-script reader: any text parses into inputs or throws std::runtime_error naming the line.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/input/TouchScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        (void)eng::TouchScript::parse(text);
    } catch (const std::runtime_error&) {
    }
    (void)eng::TouchScript::excerpt(text);
    return 0;
}
