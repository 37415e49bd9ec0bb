// Numbers as text: the shortest texts that read back, and the strict decimal form the data files use.
#include "engine/app/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

using eng::NumberText;

// Checks NumberText in both directions: doubles to text, with std::to_chars as the reference, and
// text to numbers, with a table of accepted and refused forms that is read once as double and once
// as float.
TEST(NumberTextTest, ShortestTextsMatchTheStandardLibrarysShortestForm) {
    for (double v : {1.0, 1.1, 0.1, 2.5, 100.0, 1e21, 1e-7, 123456789.125, 0.30000000000000004, 1e100, -3.75,
                     0.0, 5e-324, 1.7976931348623157e308, 0.8314159265358979}) {
        char buf[64];
        auto general = std::to_chars(buf, buf + sizeof buf, v);
        EXPECT_EQ(NumberText::shortest(v), std::string(buf, general.ptr)) << v;
        // The fixed form has no exponent, so 5e-324 takes 326 characters: "0.", 323 zeros and a 5.
        char fixed[400];
        auto f = std::to_chars(fixed, fixed + sizeof fixed, v, std::chars_format::fixed);
        EXPECT_EQ(NumberText::shortestFixed(v), std::string(fixed, f.ptr)) << v;
    }
}

TEST(NumberTextTest, ParsesPlainDecimalsAndNothingElse) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    for (const Case& c :
         {Case{"1", true, 1},  {"-2.5", true, -2.5}, {"0.125", true, 0.125}, {".5", true, 0.5},
          {"3.", true, 3},     {"1e3", true, 1000},  {"2.5E-1", true, 0.25}, {"1e+2", true, 100},
          {"", false, 0},      {"+1", false, 0},     {" 1", false, 0},       {"1 ", false, 0},
          {"0x10", false, 0},  {"inf", false, 0},    {"nan", false, 0},      {"1e", false, 0},
          {"1.2.3", false, 0}, {"-", false, 0},      {".", false, 0},        {"1,5", false, 0},
          {"e5", false, 0}}) {
        // -99 is no case's value, so an accepted text that left the number unset would be caught.
        double d = -99;
        EXPECT_EQ(NumberText::parse(c.text, d), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(d, c.value) << c.text;
        }
        float f = -99;
        EXPECT_EQ(NumberText::parse(c.text, f), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(f, static_cast<float>(c.value)) << c.text;
        }
    }
    float big = 0;
    // 1e40 is a well-formed number but beyond float's largest value, about 3.4e38. The parse still
    // succeeds and the result is not finite.
    EXPECT_TRUE(NumberText::parse("1e40", big));
    EXPECT_FALSE(std::isfinite(big));  // callers refuse what does not fit
}
