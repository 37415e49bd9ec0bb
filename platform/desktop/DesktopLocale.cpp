// Desktop locale resolution.
#include "platform/desktop/DesktopLocale.h"

#include <SDL.h>

#include <cstdlib>
#include <stdexcept>

namespace plat {

namespace {

// Picks one locale name when the object is built and keeps it. The constructor gathers the
// system's and the environment's answers, and resolve() takes the first usable one, with the
// override ahead of both. An override other than ko or en throws, even when another source could
// have answered.
std::optional<std::string> overrideName(const std::optional<std::string>& lang) {
    if (!lang) return std::nullopt;
    if (*lang == "ko") return "ko_KR";
    if (*lang == "en") return "en_US";
    throw std::invalid_argument("unknown language \"" + *lang + "\" (use ko or en)");
}

std::optional<std::string> systemPreferred() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return std::nullopt;
    std::optional<std::string> name;
    if (locales[0].language && *locales[0].language) {
        name = locales[0].language;
        if (locales[0].country && *locales[0].country) *name += std::string("_") + locales[0].country;
    }
    // SDL allocated the list, so it is freed here, after the strings have been copied into name.
    SDL_free(locales);
    return name;
}

}  // namespace

DesktopLocale::DesktopLocale(const std::optional<std::string>& langOverride) {
    const char* lang = std::getenv("LANG");
    // getenv() gives null for an unset variable, which must not reach std::string.
    _name = resolve(langOverride, systemPreferred(), lang ? std::optional<std::string>(lang) : std::nullopt);
}

std::string DesktopLocale::resolve(const std::optional<std::string>& langOverride,
                                   const std::optional<std::string>& systemPreferred,
                                   const std::optional<std::string>& langEnv) {
    if (auto name = overrideName(langOverride)) return *name;
    if (systemPreferred && !systemPreferred->empty()) return *systemPreferred;
    if (langEnv) {
        if (auto name = fromPosix(*langEnv)) return *name;
    }
    return "en_US";
}

std::optional<std::string> DesktopLocale::fromPosix(const std::string& value) {
    // Without a "." or "@" the search gives npos and substr() keeps the whole value: "en_US" stays
    // "en_US".
    std::string name = value.substr(0, value.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") return std::nullopt;
    return name;
}

}  // namespace plat
