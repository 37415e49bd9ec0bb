// Shortest round-trip texts by increasing precision; parsing after a strict check of the form.
#include "engine/app/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eng {

namespace {

// snprintf answers the length the full text would need, so a text that does not fit is detected
// and becomes empty, which readsBack refuses.
std::string printed(const char* format, int precision, double v) {
    char buf[512];
    int n = std::snprintf(buf, sizeof buf, format, precision, v);
    return n > 0 && n < int(sizeof buf) ? std::string(buf, size_t(n)) : std::string();
}

bool readsBack(const std::string& text, double v) {
    return !text.empty() && std::strtod(text.c_str(), nullptr) == v;
}

// "1.500" -> "1.5", "2.000" -> "2", keeping any exponent.
std::string trimmed(std::string s) {
    // The exponent is set aside first, so its own zeros survive: "1.500e+10" becomes "1.5e+10",
    // not "1.500e+1".
    auto e = s.find_first_of("eE");
    std::string exponent = e == std::string::npos ? "" : s.substr(e);
    std::string mantissa = s.substr(0, e);
    // Without a point the trailing zeros carry value, so "100" stays as it is.
    if (mantissa.find('.') != std::string::npos) {
        while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
        if (!mantissa.empty() && mantissa.back() == '.') mantissa.pop_back();
    }
    return mantissa + exponent;
}

// Narrower than strtod, which also takes leading blanks, a plus sign, hexadecimal, "inf" and
// "nan". Here ".5", "5." and "-1e+3" pass; "", "-", "." and "1e" do not.
bool wellFormed(std::string_view s) {
    size_t i = 0;
    if (i < s.size() && s[i] == '-') ++i;
    size_t digits = 0;
    bool dot = false;
    for (; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9') {
            ++digits;
        } else if (s[i] == '.' && !dot) {
            dot = true;
        } else {
            break;
        }
    }
    if (digits == 0) return false;
    if (i == s.size()) return true;
    if (s[i] != 'e' && s[i] != 'E') return false;
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t expDigits = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) ++expDigits;
    return expDigits > 0 && i == s.size();
}

}  // namespace

std::string NumberText::shortest(double v) {
    if (!std::isfinite(v)) return printed("%.*g", 17, v);
    // Whichever of the shortest scientific and the shortest fixed text is shorter (fixed on a tie).
    std::string scientific = trimmed(printed("%.*e", 16, v));
    // Precision 16 means 17 significant digits, enough for any finite double to read back exactly.
    // For 0.1 the first try, "1e-01", already does, but the fixed "0.1" is shorter and wins; for
    // 1e21 "1e+21" beats 22 digits.
    for (int p = 0; p <= 16; ++p) {
        std::string e = trimmed(printed("%.*e", p, v));
        if (readsBack(e, v)) {
            scientific = e;
            break;
        }
    }
    std::string fixed = shortestFixed(v);
    return fixed.size() <= scientific.size() ? fixed : scientific;
}

std::string NumberText::shortestFixed(double v) {
    if (!std::isfinite(v)) return printed("%.*g", 17, v);
    // No trimming is needed, since the first precision that reads back has no spare zeros: 0.25
    // tries "0", then "0.2", then "0.25".
    for (int p = 0; p <= 400; ++p) {
        std::string f = printed("%.*f", p, v);
        if (readsBack(f, v)) return f;
    }
    return printed("%.*f", 400, v);
}

bool NumberText::parse(std::string_view text, double& out) {
    if (!wellFormed(text)) return false;
    std::string copy(text);
    char* end = nullptr;
    double v = std::strtod(copy.c_str(), &end);
    // strtod follows the C locale's decimal point and may stop early; such a text is refused, and
    // out stays untouched.
    if (end != copy.c_str() + copy.size()) return false;
    out = v;
    return true;
}

bool NumberText::parse(std::string_view text, float& out) {
    if (!wellFormed(text)) return false;
    std::string copy(text);
    char* end = nullptr;
    // Parsed straight to float, since going through double would round twice.
    float v = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return false;
    out = v;
    return true;
}

}  // namespace eng
