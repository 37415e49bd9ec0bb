// Desktop link opening.
#include "platform/desktop/DesktopUrlOpener.h"

#include <SDL.h>

#include <system_error>

#include "platform/UrlPolicy.h"

namespace plat {

bool DesktopUrlOpener::open(const std::string& url) {
    auto address = UrlPolicy::resolve(url);
    if (!address) return false;
    return launch(*address);
}

bool DesktopUrlOpener::openFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    // The address needs an absolute path; canonical() also resolves symbolic links and "..".
    auto absolute = std::filesystem::canonical(file, ec);
    if (ec) return false;
    return launch(fileUrl(absolute));
}

bool DesktopUrlOpener::launch(const std::string& address) {
    _opened.push_back(address);
    if (_headless) return true;
    return SDL_OpenURL(address.c_str()) == 0;
}

std::string DesktopUrlOpener::fileUrl(const std::filesystem::path& absolutePath) {
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    std::string out = "file://";
    for (char c : absolutePath.generic_string()) {
        // A plain char may be negative, which would break the shift and index below.
        auto u = static_cast<unsigned char>(c);
        bool plain = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            out += c;
        } else {
            out += '%';
            // The high four bits come first: a space (0x20) becomes %20.
            out += DIGITS[u >> 4];
            out += DIGITS[u & 0xF];
        }
    }
    return out;
}

}  // namespace plat
