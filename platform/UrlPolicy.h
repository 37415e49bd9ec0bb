// Which links the game may hand to the system: web links as they are, store links turned into the web store
// page. Links come from the maker's service, so everything else is refused.
#pragma once
#include <optional>
#include <string>

namespace plat {

class UrlPolicy {
public:
    // The address to open, or nullopt when `url` is refused:
    //  - "http://host[:port]..." and "https://..." (scheme in any case) are kept as given; the host is a
    //    name of letters, digits, '.' and '-', or a bracketed IPv6 address ("http://[::1]:8080/");
    //  - "market://details?id=PACKAGE[&...]" becomes the web store page of PACKAGE;
    //  - any other scheme, an empty or user-info authority, spaces, control or non-ASCII bytes, and the
    //    characters " < > \ ^ ` { | } are refused.
    static std::optional<std::string> resolve(const std::string& url);

    // A Java-style package name: dot-separated parts of letters, digits and '_', the first starting with a
    // letter.
    static bool isPackageName(const std::string& name);
};

}  // namespace plat
