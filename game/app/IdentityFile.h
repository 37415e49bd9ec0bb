// The device identity file "com.plindo.kq.data1": one AMF 3 anonymous dynamic object {id: text}. The decoder
// accepts that one shape only, so a damaged or foreign file is refused instead of misread.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Storage.h"

class IdentityFile {
public:
    static constexpr const char* FILE_NAME = "com.plindo.kq.data1";

    // 0x0A, traits 0x0B (inline, dynamic, no sealed members), class name "", member "id" = string, end "".
    // Throws std::invalid_argument when `id` is not valid UTF-8 or too long for an AMF 3 string.
    static std::vector<std::uint8_t> encode(const std::string& id);
    // The id, or nullopt for anything but exactly the shape encode() writes (references, typed or
    // externalizable objects, sealed or extra members, other value types, bad UTF-8, truncation, trailing
    // bytes).
    static std::optional<std::string> decode(const std::vector<std::uint8_t>& bytes);

    // The identity kept in `storage`'s private folder; nullopt when there is none or it cannot be read.
    static std::optional<std::string> read(const plat::Storage& storage);
    // Stores `id`; false when the file could not be written (the old file, if any, is left as it was).
    static bool write(plat::Storage& storage, const std::string& id);
};
