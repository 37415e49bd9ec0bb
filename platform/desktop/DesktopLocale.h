// The desktop's locale: --lang when given, else the system's first preferred locale, else $LANG, else en_US.
#pragma once
#include <optional>
#include <string>

#include "platform/Locale.h"

namespace plat {

class DesktopLocale : public Locale {
public:
    // `langOverride` is the --lang value: "ko" or "en" (std::invalid_argument otherwise).
    explicit DesktopLocale(const std::optional<std::string>& langOverride);

    std::string localeName() const override { return _name; }

    // The rule above with its inputs given: `systemPreferred` as "ll_CC" (or "ll"), `langEnv` a POSIX locale.
    static std::string resolve(const std::optional<std::string>& langOverride,
                               const std::optional<std::string>& systemPreferred,
                               const std::optional<std::string>& langEnv);
    // "ko_KR.UTF-8@euro" -> "ko_KR"; nullopt for "", "C" and "POSIX".
    static std::optional<std::string> fromPosix(const std::string& value);

private:
    std::string _name;
};

}  // namespace plat
