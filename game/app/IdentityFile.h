// The device identity file "com.plindo.kq.data1": one AMF 3 anonymous dynamic object {id: text}. The
// decoder reads any well-formed AMF 3 value, as other encoders write it, and refuses a damaged file.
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
    // The text of the object's `id` member (sealed or dynamic; the last one when repeated), read the way
    // the runtime reads any AMF 3 value: every marker, string/object/traits references, typed objects,
    // further members of any type. nullopt when the value is no object, has no text `id`, or the bytes
    // are malformed (a reference to nothing, a length past the data, an externalizable class, bad UTF-8,
    // truncation, bytes after the value), or when reading it takes more work than an identity ever
    // needs (a small file that names one long string or member list over and over).
    static std::optional<std::string> decode(const std::vector<std::uint8_t>& bytes);

    // The identity kept in `storage`'s private folder; nullopt when there is none or it cannot be read.
    static std::optional<std::string> read(const plat::Storage& storage);
    // Stores `id`; false when the file could not be written (the old file, if any, is left as it was).
    static bool write(plat::Storage& storage, const std::string& id);
};
