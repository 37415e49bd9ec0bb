// Phone SD-card paths land under the pictures folder and can never climb out of it.
#include "platform/PhonePaths.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/platform/desktop/TempFolder.h"

using plat::PhonePaths;

// Checks PhonePaths in two ways. map() turns the text of a phone path into a path under a given
// root, or gives no value when it refuses, and is tried with a root the test does not create.
// isInside() is tried on files and a symlink made in a temporary folder, because its answer
// depends on what is on disk.
TEST(PhonePathsTest, MapsSdcardPathsUnderTheRoot) {
    const std::filesystem::path root = "/home/kid/Pictures";
    EXPECT_EQ(PhonePaths::map("/sdcard/DEZEZARIDUDO/1700000000000.png", root),
              root / "DEZEZARIDUDO" / "1700000000000.png");
    EXPECT_EQ(PhonePaths::map("/storage/emulated/0/DEZEZARIDUDO/a.png", root),
              root / "DEZEZARIDUDO" / "a.png");
    // Empty and "." parts are dropped, so "/sdcard//x/./y.png" gives root/x/y.png.
    EXPECT_EQ(PhonePaths::map("/sdcard//x/./y.png", root), root / "x" / "y.png");
    // The bare prefix maps to the root itself, although isInside() does not count a folder as
    // inside itself.
    EXPECT_EQ(PhonePaths::map("/sdcard/", root), root);
}

TEST(PhonePathsTest, RefusesEscapesAndOtherRoots) {
    const std::filesystem::path root = "/home/kid/Pictures";
    // A ".." is refused even where it would not leave the root, as in "/sdcard/a/..".
    // "/sdcardx/a.png" shows that the prefix has to end at a slash.
    for (const char* bad : {"/sdcard/../etc/passwd", "/sdcard/DEZEZARIDUDO/../../x", "/sdcard/a/..",
                            "/sdcard/..", "/sdcardx/a.png", "/data/data/app/file", "sdcard/a.png", "",
                            "/sdcard/a\\..\\b", "/sdcard/a\nb.png"})
        EXPECT_FALSE(PhonePaths::map(bad, root).has_value()) << bad;
}

TEST(PhonePathsTest, InsideFollowsSymlinks) {
    TempFolder tmp;
    auto pictures = tmp.path() / "pictures";
    std::filesystem::create_directories(pictures / "sub");
    std::ofstream(pictures / "sub" / "a.png") << "x";
    std::ofstream(tmp.path() / "secret.txt") << "x";
    std::filesystem::create_symlink(tmp.path() / "secret.txt", pictures / "link.png");

    EXPECT_TRUE(PhonePaths::isInside(pictures / "sub" / "a.png", pictures));
    // A file that does not exist yet counts as inside, so a path can be checked before it is
    // written.
    EXPECT_TRUE(PhonePaths::isInside(pictures / "not-yet.png", pictures));
    EXPECT_FALSE(PhonePaths::isInside(pictures / "link.png", pictures));
    EXPECT_FALSE(PhonePaths::isInside(pictures / ".." / "secret.txt", pictures));
    EXPECT_FALSE(PhonePaths::isInside(pictures, pictures));
    // The folder name begins with the same letters as "pictures", so comparing the paths as plain
    // text prefixes would wrongly accept it.
    EXPECT_FALSE(PhonePaths::isInside(tmp.path() / "pictures-other" / "a.png", pictures));
}
