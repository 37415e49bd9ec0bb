// Desktop storage: folders are made, writes are all-or-nothing, phone paths stay inside the pictures folder.
#include "platform/desktop/DesktopStorage.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

#include "tests/platform/desktop/TempFolder.h"

using plat::DesktopStorage;

namespace {

std::vector<std::uint8_t> bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

DesktopStorage storageIn(const TempFolder& tmp) {
    return DesktopStorage(DesktopStorage::defaultFolders(tmp.path(), "Plindo", "Crumbelo"));
}

// Every entry of a folder (to see that no temporary file was left behind).
std::vector<std::string> entries(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    return names;
}

}  // namespace

TEST(DesktopStorageTest, StorageOverrideMakesItsFolders) {
    TempFolder tmp;
    DesktopStorage storage = storageIn(tmp);
    EXPECT_TRUE(std::filesystem::is_directory(storage.privateDir()));
    EXPECT_TRUE(std::filesystem::is_directory(storage.cachesDir()));
    EXPECT_EQ(storage.privateDir(), tmp.path() / "private");
    EXPECT_EQ(storage.picturesDir(), tmp.path() / "pictures");
}

TEST(DesktopStorageTest, UncreatableFolderIsAClearError) {
    TempFolder tmp;
    std::ofstream(tmp.path() / "file") << "x";
    EXPECT_THROW(DesktopStorage(DesktopStorage::defaultFolders(tmp.path() / "file", "P", "C")),
                 std::runtime_error);
}

TEST(DesktopStorageTest, WriteThenReadAndReplace) {
    TempFolder tmp;
    DesktopStorage storage = storageIn(tmp);
    auto path = storage.privateDir() / "com.plindo.ScoreBoard";
    EXPECT_FALSE(storage.readFile(path).has_value());
    ASSERT_TRUE(storage.writeFile(path, bytes("one")));
    ASSERT_TRUE(storage.writeFile(path, bytes("two!")));
    EXPECT_EQ(storage.readFile(path), bytes("two!"));
    EXPECT_FALSE(storage.readFile(path, 3).has_value());  // over the size cap
    EXPECT_EQ(entries(storage.privateDir()), std::vector<std::string>{"com.plindo.ScoreBoard"});
    EXPECT_TRUE(storage.removeFile(path));
    EXPECT_FALSE(storage.exists(path));
}

TEST(DesktopStorageTest, WriteIntoAMappedPhonePathMakesTheFolder) {
    TempFolder tmp;
    DesktopStorage storage = storageIn(tmp);
    auto path = storage.mapPhonePath("/sdcard/DEZEZARIDUDO/1700000000000.png");
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(*path, tmp.path() / "pictures" / "DEZEZARIDUDO" / "1700000000000.png");
    EXPECT_TRUE(storage.writeFile(*path, bytes("png")));
    EXPECT_FALSE(storage.mapPhonePath("/sdcard/../private/com.plindo.kq.data1").has_value());
}

TEST(DesktopStorageTest, WriteUnderAFileFails) {
    TempFolder tmp;
    DesktopStorage storage = storageIn(tmp);
    auto blocker = storage.privateDir() / "blocker";
    ASSERT_TRUE(storage.writeFile(blocker, bytes("x")));
    EXPECT_FALSE(storage.writeFile(blocker / "child", bytes("y")));
    EXPECT_EQ(storage.readFile(blocker), bytes("x"));
}

TEST(DesktopStorageTest, WriteIntoReadOnlyFolderFailsAndKeepsTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "folder permissions do not stop root";
    TempFolder tmp;
    DesktopStorage storage = storageIn(tmp);
    auto path = storage.privateDir() / "com.plindo.kq.data1";
    ASSERT_TRUE(storage.writeFile(path, bytes("old")));
    std::filesystem::permissions(storage.privateDir(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_FALSE(storage.writeFile(path, bytes("new")));
    std::filesystem::permissions(storage.privateDir(), std::filesystem::perms::owner_all);
    EXPECT_EQ(storage.readFile(path), bytes("old"));
}

// A write that fails half way (here: the process may not grow a file past 1 KiB) leaves the old content and
// no stray temporary file.
TEST(DesktopStorageTest, FailedWriteMidwayKeepsTheOldFile) {
    TempFolder tmp;
    DesktopStorage storage = storageIn(tmp);
    auto path = storage.privateDir() / "com.plindo.kq.data1";
    ASSERT_TRUE(storage.writeFile(path, bytes("old")));

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    bool written = storage.writeFile(path, std::vector<std::uint8_t>(64 * 1024, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(storage.readFile(path), bytes("old"));
    EXPECT_EQ(entries(storage.privateDir()), std::vector<std::string>{"com.plindo.kq.data1"});
}
