// The web service's checks of what a request carries: text, picture names, game codes, log and page escaping.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "service/Validate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const bool utf8 = svc::isValidUtf8(text);
    if (svc::isPlainPictureName(text)) {
        // A picture name never leaves its folder.
        if (!utf8 || text.find('/') != text.npos || text.find('\\') != text.npos || text.front() == '.')
            std::abort();
    }
    (void)svc::isGameCode(text);
    const std::string logged = svc::forLog(text);
    for (unsigned char c : logged)
        if (c < 0x20 || c == 0x7F) std::abort();  // a log line holds no control bytes
    const std::string html = svc::escapeHtml(text);
    if (html.find('<') != html.npos || html.find('"') != html.npos) std::abort();
    return 0;
}
