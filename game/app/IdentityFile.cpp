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

// A reader of one AMF 3 value as the runtime's own reader takes it: every marker, the string, object and
// traits reference tables, sealed and dynamic members. It keeps only what the identity needs: the text of
// the top object's `id` member. Anything malformed (a reference to nothing, a length past the data,
// an externalizable class whose bytes only its class can read, bad UTF-8) fails the whole read.
//
// A small file can name one long string or one long list of sealed members many times over, so nothing
// read is ever copied: strings are views into the file's bytes, traits are shared by their table index,
// and the work of one read is counted (MAX_WORK steps); a file that needs more is no identity file.
class Reader {
public:
    static constexpr std::size_t MAX_WORK = 1u << 20;

    explicit Reader(const std::vector<std::uint8_t>& bytes) : _bytes(bytes) {}

    // The top value: answers false when malformed; `id` is set when it is an object with a text `id`.
    bool top(std::optional<std::string>& id) {
        std::optional<std::string_view> found;
        _id = &found;
        bool ok = value(0);
        _id = nullptr;
        if (ok && found) id = std::string(*found);
        return ok;
    }
    bool atEnd() const { return _pos == _bytes.size(); }

private:
    struct Traits {
        std::vector<std::string_view> sealed;
        bool dynamic = false;
    };
    static constexpr int MAX_DEPTH = 64;

    // One step of work; false once the read has taken more than a well-formed identity ever needs.
    bool work() { return ++_work <= MAX_WORK; }

    std::optional<std::uint8_t> byte() {
        if (_pos >= _bytes.size()) return std::nullopt;
        return _bytes[_pos++];
    }
    bool skip(std::size_t n) {
        if (n > _bytes.size() - _pos) return false;
        _pos += n;
        return true;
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

    // UTF-8-vr: a reference into the string table (low bit 0) or inline bytes; inline non-empty strings
    // join the table. The text is a view into the file's bytes.
    std::optional<std::string_view> string() {
        if (!work()) return std::nullopt;
        auto header = u29();
        if (!header) return std::nullopt;
        if ((*header & 1) == 0) {
            std::size_t ref = *header >> 1;
            if (ref >= _strings.size()) return std::nullopt;
            return _strings[ref];
        }
        std::size_t len = *header >> 1;
        if (len > _bytes.size() - _pos) return std::nullopt;
        std::string_view s(reinterpret_cast<const char*>(_bytes.data()) + _pos, len);
        _pos += len;
        if (!isUtf8(s)) return std::nullopt;
        if (!s.empty()) _strings.push_back(s);
        return s;
    }

    // A U29 whose low bit 0 is a reference into the object table; answers the rest, or nullopt for a
    // good reference (`isRef`) or a bad one.
    std::optional<std::uint32_t> objectHeader(bool& isRef, bool& ok) {
        isRef = false, ok = false;
        auto h = u29();
        if (!h) return std::nullopt;
        if ((*h & 1) == 0) {
            isRef = true;
            ok = (*h >> 1) < _objects;
            return std::nullopt;
        }
        ok = true;
        return *h >> 1;
    }

    // A value; when it is a string, `out` receives its text and `isText` is set.
    bool value(int depth, std::string_view* out = nullptr, bool* isText = nullptr) {
        if (depth > MAX_DEPTH || !work()) return false;
        auto marker = byte();
        if (!marker) return false;
        bool isRef = false, ok = false;
        switch (*marker) {
            case 0x00:  // undefined
            case 0x01:  // null
            case 0x02:  // false
            case 0x03:  // true
                return true;
            case 0x04:  // integer
                return u29().has_value();
            case 0x05:  // double
                return skip(8);
            case 0x06: {  // string
                auto s = string();
                if (!s) return false;
                if (out) *out = *s;
                if (isText) *isText = true;
                return true;
            }
            case 0x07:    // XML document
            case 0x0B:    // XML
            case 0x0C: {  // byte array
                auto len = objectHeader(isRef, ok);
                if (isRef || !ok) return ok;
                ++_objects;
                return skip(*len);
            }
            case 0x08: {  // date
                objectHeader(isRef, ok);
                if (isRef || !ok) return ok;
                ++_objects;
                return skip(8);
            }
            case 0x09:  // array
                return array(depth);
            case 0x0A:  // object
                return object(depth);
            case 0x0D:    // vector of int
            case 0x0E:    // vector of uint
            case 0x0F:    // vector of double
            case 0x10: {  // vector of objects
                auto count = objectHeader(isRef, ok);
                if (isRef || !ok) return ok;
                ++_objects;
                if (!byte()) return false;  // fixed-length flag
                if (*marker == 0x10) {
                    if (!string()) return false;  // the element type's name
                    for (std::uint32_t i = 0; i < *count; ++i)
                        if (!value(depth + 1)) return false;
                    return true;
                }
                return skip(std::size_t(*count) * (*marker == 0x0F ? 8 : 4));
            }
            case 0x11: {  // dictionary
                auto count = objectHeader(isRef, ok);
                if (isRef || !ok) return ok;
                ++_objects;
                if (!byte()) return false;  // weak keys flag
                for (std::uint32_t i = 0; i < *count; ++i)
                    if (!value(depth + 1) || !value(depth + 1)) return false;
                return true;
            }
            default:
                return false;
        }
    }

    bool array(int depth) {
        bool isRef = false, ok = false;
        auto dense = objectHeader(isRef, ok);
        if (isRef || !ok) return ok;
        ++_objects;
        for (;;) {  // the associative part: name, value ... until the empty name
            auto name = string();
            if (!name) return false;
            if (name->empty()) break;
            if (!value(depth + 1)) return false;
        }
        for (std::uint32_t i = 0; i < *dense; ++i)
            if (!value(depth + 1)) return false;
        return true;
    }

    bool object(int depth) {
        bool isRef = false, ok = false;
        auto h = objectHeader(isRef, ok);
        if (isRef || !ok) return ok;
        std::size_t traits;   // index into the traits table: nested objects may grow (and move) the table
        if ((*h & 1) == 0) {  // a reference to traits met before
            traits = *h >> 1;
            if (traits >= _traits.size()) return false;
        } else {
            if (*h & 2) return false;  // externalizable: only its own class can read its bytes
            Traits t;
            t.dynamic = (*h & 4) != 0;
            std::uint32_t sealed = *h >> 3;
            if (!string()) return false;  // class name ("" for an anonymous object)
            for (std::uint32_t i = 0; i < sealed; ++i) {
                auto name = string();
                if (!name) return false;
                t.sealed.push_back(*name);
            }
            traits = _traits.size();
            _traits.push_back(std::move(t));
        }
        ++_objects;
        const bool topObject = depth == 0 && _id;
        auto member = [&](std::string_view name) {
            std::string_view text;
            bool isText = false;
            if (!value(depth + 1, &text, &isText)) return false;
            if (topObject && name == MEMBER)
                *_id = isText ? std::optional<std::string_view>(text) : std::nullopt;
            return true;
        };
        const std::size_t sealedCount = _traits[traits].sealed.size();
        for (std::size_t i = 0; i < sealedCount; ++i)
            if (!member(_traits[traits].sealed[i])) return false;
        if (_traits[traits].dynamic) {
            for (;;) {
                auto name = string();
                if (!name) return false;
                if (name->empty()) break;
                if (!member(*name)) return false;
            }
        }
        return true;
    }

    const std::vector<std::uint8_t>& _bytes;
    std::size_t _pos = 0;
    std::size_t _work = 0;
    std::vector<std::string_view> _strings;  // views into _bytes
    std::vector<Traits> _traits;
    std::size_t _objects = 0;  // entries of the object table (only their number is needed)
    std::optional<std::string_view>* _id = nullptr;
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
    std::optional<std::string> id;
    if (!in.top(id) || !in.atEnd()) return std::nullopt;  // malformed, or more than the one value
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
