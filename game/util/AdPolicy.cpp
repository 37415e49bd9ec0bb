// Checks on what the service hands the ads.
#include "game/util/AdPolicy.h"

#include <algorithm>
#include <cctype>

namespace {
// Stateless string checks that gate text before it is used as a file name, link, address or query
// value. Names and links get a yes or no, a path is joined to its host or refused, and a query
// value is rewritten byte by byte. The three checks share one control-byte test.
bool hasControl(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up are negative and would count as below 0x20,
        // refusing UTF-8 text.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

bool AdPolicy::isPlainFileName(const std::string& name) {
    if (name.empty() || name.size() > MAX_NAME || name.front() == '.') return false;
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) return false;
    if (name.find("..") != std::string::npos) return false;
    return !hasControl(name);  // NUL is a control byte too
}

bool AdPolicy::isOpenableLink(const std::string& url) {
    const std::string l = lower(url.substr(0, 9));
    const bool scheme =
        l.rfind("http://", 0) == 0 || l.rfind("https://", 0) == 0 || l.rfind("market://", 0) == 0;
    if (!scheme || hasControl(url) || url.find(' ') != std::string::npos) return false;
    const std::size_t rest = url.find("://") + 3;
    return rest < url.size();
}

std::optional<std::string> AdPolicy::onHost(const std::string& host, const std::string& path) {
    if (path.empty() || path[0] != '/' || (path.size() > 1 && path[1] == '/')) return std::nullopt;
    if (path.find("..") != std::string::npos || path.find('\\') != std::string::npos || hasControl(path) ||
        path.find(' ') != std::string::npos || path.find('@') != std::string::npos)
        return std::nullopt;
    std::string base = host;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + path;
}

std::string AdPolicy::urlEncode(const std::string& value) {
    static const char* HEX = "0123456789ABCDEF";
    std::string out;
    for (char c : value) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
        } else {
            out += '%';
            // High half first: a space, 0x20, becomes "%20".
            out += HEX[u >> 4];
            out += HEX[u & 15];
        }
    }
    return out;
}
