// Advertising identifier: read the stored id, or make and store a new one; hand it out asynchronously.
#include "platform/desktop/DesktopAdvertisingIdentifier.h"

#include <array>
#include <random>
#include <stdexcept>

namespace plat {

// The first request settles the identifier: a valid stored one is used, otherwise a random one is
// generated and written. It is then cached in memory, so later requests do not touch storage.
// Delivery always goes through the post function, which is why construction fails without one.
DesktopAdvertisingIdentifier::DesktopAdvertisingIdentifier(Storage& storage,
                                                           std::function<void(std::function<void()>)> post)
    : _storage(storage), _post(std::move(post)) {
    if (!_post) throw std::invalid_argument("DesktopAdvertisingIdentifier needs a main-thread post function");
}

void DesktopAdvertisingIdentifier::request(std::function<void(std::string)> onId) {
    if (!onId) return;
    // The identifier is determined now and copied into the closure, so the posted task does not
    // use this object when it runs.
    _post([onId = std::move(onId), id = id()] { onId(id); });
}

const std::string& DesktopAdvertisingIdentifier::id() {
    if (_id) return *_id;
    auto path = _storage.privateDir() / FILE_NAME;
    // The limit leaves room above the 36 characters of an identifier. A stored one with a trailing
    // newline has 37, fails the check and is replaced.
    if (auto bytes = _storage.readFile(path, 64)) {
        std::string stored(bytes->begin(), bytes->end());
        if (isUuid4(stored)) return _id.emplace(stored);
    }
    // Missing or damaged: a new id. If it cannot be stored it still holds for this run.
    std::string fresh = makeUuid4();
    _storage.writeFile(path, std::vector<std::uint8_t>(fresh.begin(), fresh.end()));
    return _id.emplace(fresh);
}

std::string DesktopAdvertisingIdentifier::makeUuid4() {
    std::random_device rd;
    std::array<std::uint8_t, 16> b{};
    for (size_t i = 0; i < b.size(); i += 4) {
        std::uint32_t r = rd();
        for (size_t k = 0; k < 4; ++k) b[i + k] = static_cast<std::uint8_t>(r >> (8 * k));
    }
    // The high half of the byte is overwritten: 0xAB becomes 0x4B.
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
    // The top two bits become 10, so 0xFF turns into 0xBF and the first digit is 8, 9, a or b.
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < b.size(); ++i) {
        // Dashes before these bytes land at text positions 8, 13, 18 and 23, the ones isUuid4
        // expects.
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += DIGITS[b[i] >> 4];
        out += DIGITS[b[i] & 0xF];
    }
    return out;
}

bool DesktopAdvertisingIdentifier::isUuid4(const std::string& text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    // Positions 14 and 19 hold the high digits of bytes 6 and 8, where makeUuid4 sets version and
    // variant.
    return text[14] == '4' && std::string_view("89ab").find(text[19]) != std::string_view::npos;
}

}  // namespace plat
