// Link filter: a small whitelist parser rather than a general URL parser, so nothing odd slips through.
#include "platform/UrlPolicy.h"

#include <arpa/inet.h>

#include <cctype>
#include <string>
#include <string_view>

namespace plat {

namespace {

// Every byte of a link is screened first, then the text is split at "://" and the lowercased
// scheme picks one of two branches. A web link has only its authority checked and is returned
// unchanged, path and query included. A store link is never passed on: its package name is
// extracted, validated and appended to this prefix. Nothing is kept between calls.
constexpr std::string_view STORE_PAGE = "https://play.google.com/store/apps/details?id=";

bool isLinkByte(char c) {
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7F) return false;
    return std::string_view("\"<>\\^`{|}").find(c) == std::string_view::npos;
}

// The cast is needed because the ctype functions are undefined for negative values, and
// isPackageName can be called with text that has not been through isLinkByte.
bool isAlnum(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// A bracketed IPv6 literal as a link writes it ("[::1]"), checked by the system's own address parser.
bool isIpv6Literal(std::string_view host) {
    if (host.size() < 3 || host.front() != '[' || host.back() != ']') return false;
    std::string inner(host.substr(1, host.size() - 2));
    in6_addr addr{};
    return ::inet_pton(AF_INET6, inner.c_str(), &addr) == 1;
}

// Accepts a host with an optional port. User info needs no test of its own: in "user@host" the '@'
// is not a host character, and in "user:pw@host" the text after the first colon is not a number.
// Brackets take a separate branch because an IPv6 address contains colons itself, so the port
// separator can only follow the ']'.
bool isWebAuthority(std::string_view authority) {
    if (authority.empty()) return false;
    size_t colon;
    if (authority.front() == '[') {
        size_t close = authority.find(']');
        if (close == std::string_view::npos || !isIpv6Literal(authority.substr(0, close + 1))) return false;
        if (close + 1 == authority.size()) return true;
        if (authority[close + 1] != ':') return false;
        colon = close + 1;
    } else {
        colon = authority.find(':');
        std::string_view host = authority.substr(0, colon);
        if (host.empty() || host.front() == '.' || host.front() == '-') return false;
        for (char c : host)
            if (!isAlnum(c) && c != '.' && c != '-') return false;
        if (colon == std::string_view::npos) return true;
    }
    std::string_view port = authority.substr(colon + 1);
    // Five digits keep the value at 99999 or less, so the sum cannot overflow. Leading zeros pass:
    // "00080" counts as 80.
    if (port.empty() || port.size() > 5) return false;
    long value = 0;
    for (char c : port) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= 65535;
}

}  // namespace

bool UrlPolicy::isPackageName(const std::string& name) {
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name.front()))) return false;
    // True at the start and right after a dot, while the current part has no character yet. This
    // refuses "a..b" at its second dot and "a." at the final return. Only the very first character
    // must be a letter, so "com.1a" passes.
    bool partStart = true;
    for (char c : name) {
        if (c == '.') {
            if (partStart) return false;
            partStart = true;
            continue;
        }
        if (!isAlnum(c) && c != '_') return false;
        partStart = false;
    }
    return !partStart;
}

std::optional<std::string> UrlPolicy::resolve(const std::string& url) {
    if (url.empty()) return std::nullopt;
    for (char c : url)
        if (!isLinkByte(c)) return std::nullopt;

    size_t sep = url.find("://");
    if (sep == std::string::npos || sep == 0) return std::nullopt;
    std::string scheme;
    for (char c : std::string_view(url).substr(0, sep)) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return std::nullopt;
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    std::string_view rest = std::string_view(url).substr(sep + 3);

    if (scheme == "http" || scheme == "https") {
        // Without any of these delimiters the search gives npos and the whole rest is the
        // authority.
        std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
        if (!isWebAuthority(authority)) return std::nullopt;
        return url;
    }
    if (scheme == "market") {
        constexpr std::string_view DETAILS = "details?id=";
        if (!rest.starts_with(DETAILS)) return std::nullopt;
        std::string_view id = rest.substr(DETAILS.size());
        // Further parameters are dropped: "details?id=com.a.b&x=1" yields "com.a.b".
        id = id.substr(0, id.find('&'));
        std::string package(id);
        if (!isPackageName(package)) return std::nullopt;
        return std::string(STORE_PAGE) + package;
    }
    return std::nullopt;
}

}  // namespace plat
