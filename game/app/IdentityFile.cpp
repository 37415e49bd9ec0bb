// AMF 3 encoding of the identity object, and a strict reader for exactly that object.
#include "game/app/IdentityFile.h"

#include <stdexcept>
#include <string_view>

namespace {

constexpr std::uint8_t OBJECT_MARKER = 0x0A;
constexpr std::uint8_t STRING_MARKER = 0x06;
// U29O-traits: bit 0 inline object, bit 1 inline traits, bit 2 externalizable (off), bit 3 dynamic,
// the rest the number of sealed members (0).
constexpr std::uint32_t ANONYMOUS_DYNAMIC_TRAITS = 0x0B;
constexpr std::uint32_t U29_MAX = (1u << 29) - 1;
constexpr std::size_t MAX_FILE = 64 * 1024;
constexpr std::string_view MEMBER = "id";

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        size_t len;
        std::uint32_t cp;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            len = 2;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4;
            cp = b & 0x07;
        } else {
            return false;
        }
        if (i + len > s.size()) return false;
        for (size_t k = 1; k < len; ++k) {
            auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        static constexpr std::uint32_t MIN_FOR_LEN[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < MIN_FOR_LEN[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

void putU29(std::vector<std::uint8_t>& out, std::uint32_t v) {
    if (v > U29_MAX) throw std::invalid_argument("value too large for AMF 3 U29");
    if (v < 0x80) {
        out.push_back(static_cast<std::uint8_t>(v));
    } else if (v < 0x4000) {
        out.push_back(static_cast<std::uint8_t>(0x80 | (v >> 7)));
        out.push_back(static_cast<std::uint8_t>(v & 0x7F));
    } else if (v < 0x200000) {
        out.push_back(static_cast<std::uint8_t>(0x80 | (v >> 14)));
        out.push_back(static_cast<std::uint8_t>(0x80 | ((v >> 7) & 0x7F)));
        out.push_back(static_cast<std::uint8_t>(v & 0x7F));
    } else {
        out.push_back(static_cast<std::uint8_t>(0x80 | (v >> 22)));
        out.push_back(static_cast<std::uint8_t>(0x80 | ((v >> 15) & 0x7F)));
        out.push_back(static_cast<std::uint8_t>(0x80 | ((v >> 8) & 0x7F)));
        out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    }
}

// An inline UTF-8-vr string: U29 (byte length << 1 | 1), then the bytes.
void putString(std::vector<std::uint8_t>& out, std::string_view s) {
    if (s.size() > (U29_MAX >> 1)) throw std::invalid_argument("text too long for an AMF 3 string");
    putU29(out, static_cast<std::uint32_t>(s.size() << 1) | 1);
    out.insert(out.end(), s.begin(), s.end());
}

class Reader {
public:
    explicit Reader(const std::vector<std::uint8_t>& bytes) : _bytes(bytes) {}

    std::optional<std::uint8_t> byte() {
        if (_pos >= _bytes.size()) return std::nullopt;
        return _bytes[_pos++];
    }

    // U29: up to three bytes of 7 bits with a continuation bit, then a fourth byte of 8 bits.
    std::optional<std::uint32_t> u29() {
        std::uint32_t v = 0;
        for (int i = 0; i < 3; ++i) {
            auto b = byte();
            if (!b) return std::nullopt;
            if (!(*b & 0x80)) return (v << 7) | *b;
            v = (v << 7) | (*b & 0x7F);
        }
        auto b = byte();
        if (!b) return std::nullopt;
        return (v << 8) | *b;
    }

    // An inline string only: a reference to an earlier string (low bit 0) is refused.
    std::optional<std::string> inlineString() {
        auto header = u29();
        if (!header || (*header & 1) == 0) return std::nullopt;
        std::size_t len = *header >> 1;
        if (len > _bytes.size() - _pos) return std::nullopt;
        std::string s(_bytes.begin() + static_cast<std::ptrdiff_t>(_pos),
                      _bytes.begin() + static_cast<std::ptrdiff_t>(_pos + len));
        _pos += len;
        if (!isUtf8(s)) return std::nullopt;
        return s;
    }

    bool atEnd() const { return _pos == _bytes.size(); }

private:
    const std::vector<std::uint8_t>& _bytes;
    std::size_t _pos = 0;
};

}  // namespace

std::vector<std::uint8_t> IdentityFile::encode(const std::string& id) {
    if (!isUtf8(id)) throw std::invalid_argument("identity is not valid UTF-8");
    std::vector<std::uint8_t> out;
    out.push_back(OBJECT_MARKER);
    putU29(out, ANONYMOUS_DYNAMIC_TRAITS);
    putString(out, "");  // anonymous: empty class name
    putString(out, MEMBER);
    out.push_back(STRING_MARKER);
    putString(out, id);
    putString(out, "");  // end of the dynamic members
    return out;
}

std::optional<std::string> IdentityFile::decode(const std::vector<std::uint8_t>& bytes) {
    Reader in(bytes);
    if (in.byte() != OBJECT_MARKER) return std::nullopt;
    if (in.u29() != ANONYMOUS_DYNAMIC_TRAITS) return std::nullopt;
    if (in.inlineString() != std::string()) return std::nullopt;  // typed object
    if (in.inlineString() != std::string(MEMBER)) return std::nullopt;
    if (in.byte() != STRING_MARKER) return std::nullopt;
    std::optional<std::string> id = in.inlineString();
    if (!id) return std::nullopt;
    if (in.inlineString() != std::string()) return std::nullopt;  // a second member
    if (!in.atEnd()) return std::nullopt;
    return id;
}

std::optional<std::string> IdentityFile::read(const plat::Storage& storage) {
    auto bytes = storage.readFile(storage.privateDir() / FILE_NAME, MAX_FILE);
    if (!bytes) return std::nullopt;
    return decode(*bytes);
}

bool IdentityFile::write(plat::Storage& storage, const std::string& id) {
    if (!isUtf8(id)) return false;  // an id that is not text cannot be stored; it still holds for this run
    return storage.writeFile(storage.privateDir() / FILE_NAME, encode(id));
}
