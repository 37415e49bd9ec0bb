// The desktop photo library: the picture a setting names, a chooser found only on absolute PATH entries,
// nothing in headless runs without a setting, and files that are refused.
#include "platform/desktop/DesktopPhotoLibrary.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <thread>

#include "tests/platform/desktop/TempFolder.h"

using plat::DesktopPhotoLibrary;

namespace {

// Tests DesktopPhotoLibrary with files made in a temporary folder. browse() opens a pick and later
// hands the bytes, through the post function, to its callback; they come either from a picture set
// at construction or from a file named by a chooser program. The tests collect the posted jobs and
// run them by hand in place of the main loop. readPicture() and findProgram(), which deal with the
// file and the chooser, are also tried alone.
void writeBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

}  // namespace

TEST(DesktopPhotoLibraryTest, ASetPictureIsHandedOverLaterOnTheMainThread) {
    TempFolder dir;
    writeBytes(dir.path() / "cat.png", "picture bytes");
    std::vector<std::function<void()>> posted;
    DesktopPhotoLibrary lib(dir.path() / "cat.png", false,
                            [&](std::function<void()> f) { posted.push_back(f); });
    ASSERT_TRUE(lib.available());
    std::vector<std::optional<std::vector<std::uint8_t>>> picks;
    EXPECT_TRUE(
        lib.browse([&](std::optional<std::vector<std::uint8_t>> b) { picks.push_back(std::move(b)); }));
    // The first pick is still open, so a second browse is refused.
    EXPECT_FALSE(
        lib.browse([&](std::optional<std::vector<std::uint8_t>> b) { picks.push_back(std::move(b)); }));
    EXPECT_TRUE(picks.empty());  // never from inside browse()
    // Only the accepted browse has posted a job.
    ASSERT_EQ(posted.size(), 1u);
    // Running the job delivers the picture and closes the pick, which is why another browse is
    // accepted afterwards.
    posted[0]();
    ASSERT_EQ(picks.size(), 1u);
    ASSERT_TRUE(picks[0]);
    EXPECT_EQ(std::string(picks[0]->begin(), picks[0]->end()), "picture bytes");
    // Closed again: the next browse opens.
    EXPECT_TRUE(lib.browse(nullptr));
}

TEST(DesktopPhotoLibraryTest, HeadlessWithoutAPictureThereIsNone) {
    // With no picture set and no window there is nothing to pick from, so browse() refuses and its
    // callback must not run.
    DesktopPhotoLibrary lib(std::nullopt, false, [](std::function<void()>) {});
    EXPECT_FALSE(lib.available());
    EXPECT_FALSE(lib.browse([](std::optional<std::vector<std::uint8_t>>) { FAIL(); }));
}

TEST(DesktopPhotoLibraryTest, OnlyRegularFilesOfAReasonableSizeAreRead) {
    TempFolder dir;
    writeBytes(dir.path() / "ok.png", "x");
    writeBytes(dir.path() / "empty.png", "");
    std::filesystem::create_directory(dir.path() / "folder.png");
    EXPECT_TRUE(DesktopPhotoLibrary::readPicture(dir.path() / "ok.png"));
    EXPECT_FALSE(DesktopPhotoLibrary::readPicture(dir.path() / "empty.png"));
    EXPECT_FALSE(DesktopPhotoLibrary::readPicture(dir.path() / "folder.png"));
    EXPECT_FALSE(DesktopPhotoLibrary::readPicture(dir.path() / "missing.png"));
    // The file accepted above grows to one byte over the limit, so its size alone is the reason it
    // is now refused.
    std::filesystem::resize_file(dir.path() / "ok.png", DesktopPhotoLibrary::MAX_BYTES + 1);
    EXPECT_FALSE(DesktopPhotoLibrary::readPicture(dir.path() / "ok.png"));
}

TEST(DesktopPhotoLibraryTest, TheChooserIsLookedUpOnAbsolutePathEntriesOnly) {
    TempFolder dir;
    std::filesystem::create_directory(dir.path() / "bin");
    const auto chooser = dir.path() / "bin" / "zenity";
    writeBytes(chooser, "#!/bin/sh\n");
    ::chmod(chooser.c_str(), 0755);
    // This file gets no execute permission, so the search has to pass over it.
    writeBytes(dir.path() / "bin" / "kdialog", "not executable");
    const std::string bin = (dir.path() / "bin").string();
    // kdialog comes first in the list but cannot be run, and the first PATH folder does not exist;
    // the search still goes on to zenity in the second folder.
    EXPECT_EQ(DesktopPhotoLibrary::findProgram({"kdialog", "zenity"}, "/nonexistent:" + bin),
              chooser.string());
    EXPECT_EQ(DesktopPhotoLibrary::findProgram({"kdialog"}, bin), "");
    // Neither entry starts with a slash, so neither is searched.
    EXPECT_EQ(DesktopPhotoLibrary::findProgram({"zenity"}, "bin:relative"), "");
}

TEST(DesktopPhotoLibraryTest, AWindowedRunAsksTheDesktopsChooserWithoutBlocking) {
    TempFolder dir;
    std::filesystem::create_directory(dir.path() / "bin");
    writeBytes(dir.path() / "photo.jpg", "jpeg bytes");
    // A stand-in chooser that "picks" the photo, as zenity prints the chosen path.
    const auto chooser = dir.path() / "bin" / "zenity";
    // The script only prints a path; the library has to read that output and then load the file it
    // names.
    writeBytes(chooser, "#!/bin/sh\necho '" + (dir.path() / "photo.jpg").string() + "'\n");
    ::chmod(chooser.c_str(), 0755);
    const char* oldPath = std::getenv("PATH");
    // The value is copied because the pointer from getenv may no longer be valid once setenv has
    // changed PATH.
    const std::string saved = oldPath ? oldPath : "";
    ::setenv("PATH", (dir.path() / "bin").c_str(), 1);
    // Guards the list of jobs, since the library may post from a thread other than the test's.
    // Both are declared outside the block so that they outlive the library that uses them.
    std::mutex lock;
    std::vector<std::function<void()>> posted;
    {
        // PATH holds only the temporary folder while the library is constructed and is put back
        // right after, so the chooser must be looked up in the constructor.
        DesktopPhotoLibrary lib(std::nullopt, true, [&](std::function<void()> f) {
            std::lock_guard<std::mutex> g(lock);
            posted.push_back(std::move(f));
        });
        ::setenv("PATH", saved.c_str(), 1);
        ASSERT_EQ(lib.chooser(), chooser.string());
        std::optional<std::vector<std::uint8_t>> pick;
        ASSERT_TRUE(lib.browse([&](std::optional<std::vector<std::uint8_t>> b) { pick = std::move(b); }));
        // Waits at most about 5 seconds, 500 times 10 ms. The lock is given up before each sleep,
        // or the posting thread could not add its job.
        for (int i = 0; i < 500; ++i) {
            {
                std::lock_guard<std::mutex> g(lock);
                if (!posted.empty()) break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // The lock is held while the job runs below, so the job must not post another: this mutex
        // cannot be taken twice by one thread.
        std::lock_guard<std::mutex> g(lock);
        // This also catches the wait running out, as the list would then be empty.
        ASSERT_EQ(posted.size(), 1u);
        posted[0]();
        ASSERT_TRUE(pick);
        EXPECT_EQ(std::string(pick->begin(), pick->end()), "jpeg bytes");
    }
}
