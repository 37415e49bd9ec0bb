// What the game takes from the service for its ads: cache names, links, icon addresses, query values.
#include "game/util/AdPolicy.h"

#include <gtest/gtest.h>

// Feeds literal strings to AdPolicy's static functions and compares the answers, with no game or
// stage started. The first three tests walk a table of inputs and expected answers; a failing row
// prints its input and the rows after it still run. The last test compares encoded text directly.
TEST(AdPolicyTest, OnlyPlainNamesBecomeCacheFiles) {
    struct Case {
        std::string name;
        bool plain;
    };
    // The row with a NUL passes its length, 7, because the bare literal would end at the NUL and
    // become the plain name "a". The last two rows fix the limit as inclusive: MAX_NAME bytes
    // pass, one more fails.
    const Case cases[] = {
        {"banner_01.png", true},
        {"게임.png", true},
        {"", false},
        {"a/b.png", false},
        {"..\\b.png", false},
        {"../../com.plindo.kq.data1", false},
        {"x..png", false},
        {".hidden", false},
        {std::string("a\0b.png", 7), false},
        {"a\nb.png", false},
        {std::string(AdPolicy::MAX_NAME, 'a'), true},
        {std::string(AdPolicy::MAX_NAME + 1, 'a'), false},
    };
    for (const Case& c : cases) EXPECT_EQ(AdPolicy::isPlainFileName(c.name), c.plain) << c.name;
}

TEST(AdPolicyTest, OnlyWebAndStoreLinksOpen) {
    struct Case {
        std::string url;
        bool opens;
    };
    const Case cases[] = {
        {"https://plindo.test/game", true},
        {"HTTP://plindo.test/", true},
        {"market://details?id=com.plindo.a", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"intent://scan/#Intent;end", false},
        {"mailto:a@b.c", false},
        {"https://", false},
        {"https://a b", false},
        {"https://a\r\nb", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(AdPolicy::isOpenableLink(c.url), c.opens) << c.url;
}

TEST(AdPolicyTest, IconAddressesAreBuiltOnlyFromAPathOnTheHost) {
    struct Case {
        std::string path;
        std::optional<std::string> url;
    };
    // Host and path both bring a slash at the join, yet the accepted address holds just one.
    const Case cases[] = {
        {"/upload/icon/1.png", "http://host.test/upload/icon/1.png"},
        {"upload/icon.png", std::nullopt},
        {"//evil.test/x.png", std::nullopt},
        {"/../x.png", std::nullopt},
        {"/a\\b.png", std::nullopt},
        {"/x.png@evil.test", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(AdPolicy::onHost("http://host.test/", c.path), c.url) << c.path;
}

TEST(AdPolicyTest, QueryValuesArePercentEncoded) {
    EXPECT_EQ(AdPolicy::urlEncode("M0099"), "M0099");
    EXPECT_EQ(AdPolicy::urlEncode("a&b=c d"), "a%26b%3Dc%20d");
    // Escaping works per UTF-8 byte, so this one character becomes three escapes.
    EXPECT_EQ(AdPolicy::urlEncode("게"), "%EA%B2%8C");
}
