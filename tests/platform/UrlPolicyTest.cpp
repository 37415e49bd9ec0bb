// Which links reach the system, and how store links become the web store page.
#include "platform/UrlPolicy.h"

#include <gtest/gtest.h>

using plat::UrlPolicy;

namespace {

// Checks UrlPolicy with a table: a row holds a link and the address resolve() should give for it,
// or null when it should be refused. The first test runs every row through resolve(), and the
// second tries isPackageName() directly, the kind of name a store link must carry as its id.
struct Case {
    const char* url;
    const char* expected;  // nullptr: refused
};

const Case CASES[] = {
    {"http://plindo.com/more", "http://plindo.com/more"},
    {"https://plindo.com/a?b=c&LANG=ko#top", "https://plindo.com/a?b=c&LANG=ko#top"},
    {"HTTPS://Plindo.com", "HTTPS://Plindo.com"},
    {"http://127.0.0.1:8080/ver", "http://127.0.0.1:8080/ver"},
    {"http://[::1]:8080/ver", "http://[::1]:8080/ver"},
    {"https://[2001:db8::7]/a", "https://[2001:db8::7]/a"},
    {"http://[::ffff:127.0.0.1]:80", "http://[::ffff:127.0.0.1]:80"},
    {"http://[::1]", "http://[::1]"},
    {"http://[::1]x/", nullptr},
    {"http://[::1]:/", nullptr},
    {"http://[::1]:70000/", nullptr},
    {"http://[:::1]/", nullptr},
    {"http://[]/", nullptr},
    {"http://[::1/", nullptr},
    {"http://[fe80::1%25eth0]/", nullptr},
    {"http://::1/", nullptr},
    {"market://details?id=air.com.plindo.Crumbelo",
     "https://play.google.com/store/apps/details?id=air.com.plindo.Crumbelo"},
    {"market://details?id=com.plindo.game&referrer=house",
     "https://play.google.com/store/apps/details?id=com.plindo.game"},
    {"", nullptr},
    {"file:///etc/passwd", nullptr},
    {"javascript:alert(1)", nullptr},
    {"market://evil\n", nullptr},
    {"market://details?id=", nullptr},
    {"market://details?id=com..plindo", nullptr},
    {"market://details?id=1com.plindo", nullptr},
    {"market://search?q=plindo", nullptr},
    {"market://details?id=com.plindo%0A", nullptr},
    {"http://", nullptr},
    {"http:///path", nullptr},
    {"http://user@evil.example/", nullptr},
    {"http://host:99999/", nullptr},
    {"http://host:/", nullptr},
    {"https://plindo.com/a b", nullptr},
    {" https://plindo.com", nullptr},
    {"https://plindo.com/\t", nullptr},
    {"https://plindo.com/\x7f", nullptr},
    {"https://plindo.com/\xed\x95\x9c", nullptr},
    {"https://plindo.com/\"onclick", nullptr},
    {"https://plindo.com/<x>", nullptr},
    {"ftp://plindo.com/", nullptr},
    {"intent://details#Intent;end", nullptr},
    {"://plindo.com", nullptr},
    {"plindo.com", nullptr},
    {"ht1tp://plindo.com", nullptr},
};

}  // namespace

TEST(UrlPolicyTest, OpensOnlyWebAndStoreLinks) {
    for (const Case& c : CASES) {
        auto got = UrlPolicy::resolve(c.url);
        if (c.expected) {
            // This has to be an ASSERT because the next line reads the value. It ends the test at
            // the first such row, while a row wrongly let through is reported and the loop goes
            // on.
            ASSERT_TRUE(got.has_value()) << "refused: " << c.url;
            EXPECT_EQ(*got, c.expected);
        } else {
            EXPECT_FALSE(got.has_value()) << "let through: " << c.url;
        }
    }
}

TEST(UrlPolicyTest, PackageNames) {
    EXPECT_TRUE(UrlPolicy::isPackageName("air.com.plindo.Crumbelo"));
    // One part without a dot is enough for a name.
    EXPECT_TRUE(UrlPolicy::isPackageName("a"));
    EXPECT_TRUE(UrlPolicy::isPackageName("com.plindo.game_2"));
    // Empty parts, characters such as "/" or a space, and a leading digit make a name invalid.
    for (const char* bad : {"", ".com", "com.", "com..x", "com/x", "com.plindo x", "9lives"})
        EXPECT_FALSE(UrlPolicy::isPackageName(bad)) << bad;
}
