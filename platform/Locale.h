// The name of the locale the device's default locale resolves to ("ko_KR", "en_US").
#pragma once
#include <string>

namespace plat {

class Locale {
public:
    virtual ~Locale() = default;
    virtual std::string localeName() const = 0;
};

}  // namespace plat
