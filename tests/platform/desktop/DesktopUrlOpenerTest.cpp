// Headless link opening: the filter decides, the opened address is recorded.
#include "platform/desktop/DesktopUrlOpener.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/platform/desktop/TempFolder.h"

using plat::DesktopUrlOpener;

// Both tests build the opener with true and read the outcome back from opened(), which holds the
// accepted addresses in the order asked for, as they were opened: the market address has become an
// https store page, and refused ones leave no entry.
TEST(DesktopUrlOpenerTest, OpensFilteredAddressesOnly) {
    DesktopUrlOpener opener(true);
    EXPECT_TRUE(opener.open("market://details?id=air.com.plindo.Crumbelo"));
    EXPECT_TRUE(opener.open("https://plindo.com/more?LANG=en"));
    EXPECT_FALSE(opener.open("file:///etc/passwd"));
    EXPECT_FALSE(opener.open("javascript:alert(1)"));
    EXPECT_FALSE(opener.open(""));
    EXPECT_EQ(opener.opened(), (std::vector<std::string>{
                                   "https://play.google.com/store/apps/details?id=air.com.plindo.Crumbelo",
                                   "https://plindo.com/more?LANG=en"}));
}

TEST(DesktopUrlOpenerTest, OpensExistingFilesAsEncodedFileAddresses) {
    TempFolder tmp;
    auto file = tmp.path() / "my picture #1.png";
    std::ofstream(file) << "png";
    DesktopUrlOpener opener(true);
    EXPECT_TRUE(opener.openFile(file));
    EXPECT_FALSE(opener.openFile(tmp.path() / "missing.png"));
    // A folder exists but is not a file to open.
    EXPECT_FALSE(opener.openFile(tmp.path()));
    ASSERT_EQ(opener.opened().size(), 1u);
    EXPECT_EQ(opener.opened()[0], DesktopUrlOpener::fileUrl(std::filesystem::canonical(file)));
    // The space turns into %20 and # into %23, since a bare # would begin a fragment and cut the
    // name short.
    EXPECT_NE(opener.opened()[0].find("my%20picture%20%231.png"), std::string::npos);
}
