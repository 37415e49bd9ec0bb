// What the game accepts of the maker's service for its ads: picture names it may use as cache file names,
// links it may open, icon addresses it may build, and query values made safe to append.
#pragma once
#include <optional>
#include <string>

class AdPolicy {
public:
    static constexpr std::size_t MAX_NAME = 128;

    // A plain file name: 1..MAX_NAME bytes, no '/' or '\', no "..", no NUL or other control bytes, not
    // starting with '.'. Other names are not cached (the picture is still fetched by its address).
    static bool isPlainFileName(const std::string& name);
    // http, https or market links only (scheme in any case), with nothing after the scheme that a system
    // opener could read otherwise: no spaces or control bytes.
    static bool isOpenableLink(const std::string& url);
    // host + path when `path` is an absolute path on that host ("/..."; not "//...", no "..", no control
    // bytes, no "\"); nullopt otherwise. `host` is the web host's base address, with or without a final "/".
    static std::optional<std::string> onHost(const std::string& host, const std::string& path);
    // Percent-encoding of a query value (everything but A-Z a-z 0-9 - _ . ~).
    static std::string urlEncode(const std::string& value);
};
