// The identity-file reader: any bytes decode to an id or to nothing; an id read back encodes and decodes
// to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/app/IdentityFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    const auto id = IdentityFile::decode(bytes);
    if (id && IdentityFile::decode(IdentityFile::encode(*id)) != id) std::abort();
    return 0;
}
