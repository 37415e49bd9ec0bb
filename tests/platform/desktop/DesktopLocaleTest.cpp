// Locale: --lang wins, then the system's preferred locale, then $LANG, then en_US.
#include "platform/desktop/DesktopLocale.h"

#include <gtest/gtest.h>

using plat::DesktopLocale;

// Checks how DesktopLocale picks a locale name. The static resolve() takes the override, the
// system's locale and $LANG as arguments, so the order can be tested without changing the
// environment.
TEST(DesktopLocaleTest, LangOverrideWins) {
    EXPECT_EQ(DesktopLocale(std::string("ko")).localeName(), "ko_KR");
    EXPECT_EQ(DesktopLocale(std::string("en")).localeName(), "en_US");
    EXPECT_EQ(DesktopLocale::resolve("ko", "en_GB", "en_US.UTF-8"), "ko_KR");
    EXPECT_EQ(DesktopLocale::resolve("en", "ko_KR", "ko_KR.UTF-8"), "en_US");
}

TEST(DesktopLocaleTest, UnknownOverrideIsRefused) {
    // An override that is given but unknown or empty is an error and does not fall back to the
    // system.
    EXPECT_THROW(DesktopLocale(std::string("ja")), std::invalid_argument);
    EXPECT_THROW(DesktopLocale(std::string("")), std::invalid_argument);
}

TEST(DesktopLocaleTest, FallsBackFromSystemToLangToEnglish) {
    struct Case {
        std::optional<std::string> system, lang;
        std::string expected;
    };
    // A system locale is used as it stands, so "ko" stays "ko", unlike the override. An empty one
    // counts as missing. $LANG loses its encoding and modifier: "ko_KR.eucKR@x" becomes "ko_KR".
    // "C" and "POSIX" name no language and give en_US.
    const Case cases[] = {
        {"ko_KR", "en_US.UTF-8", "ko_KR"},
        {"ko", std::nullopt, "ko"},
        {std::nullopt, "ko_KR.UTF-8", "ko_KR"},
        {"", "ko_KR.eucKR@x", "ko_KR"},
        {std::nullopt, "C", "en_US"},
        {std::nullopt, "POSIX", "en_US"},
        {std::nullopt, "", "en_US"},
        {std::nullopt, std::nullopt, "en_US"},
    };
    for (const Case& c : cases) EXPECT_EQ(DesktopLocale::resolve(std::nullopt, c.system, c.lang), c.expected);
}
