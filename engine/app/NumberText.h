// Numbers to and from text, independent of the C locale and of the standard library's charconv floats
// (which not every standard library the game builds with has).
#pragma once
#include <string>
#include <string_view>

namespace eng {

class NumberText {
public:
    // The shortest decimal that reads back as `v` ("1", "1.1", "1e+100" where that is shorter).
    static std::string shortest(double v);
    // The same in fixed notation, never with an exponent ("0.000123").
    static std::string shortestFixed(double v);
    // A plain decimal: optional '-', digits with at most one '.', an optional exponent (e, optional sign,
    // digits). Nothing else (no spaces, '+', hexadecimal, inf or nan). False when `text` is not one.
    static bool parse(std::string_view text, float& out);
    static bool parse(std::string_view text, double& out);
};

}  // namespace eng
