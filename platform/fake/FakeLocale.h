// A locale whose name the test sets.
#pragma once
#include "platform/Locale.h"

namespace plat {

class FakeLocale : public Locale {
public:
    std::string localeName() const override { return name; }
    std::string name = "en_US";
};

}  // namespace plat
