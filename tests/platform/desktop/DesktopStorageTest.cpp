// Desktop storage: folders are made, writes are all-or-nothing, phone paths stay inside the pictures folder.
#include "platform/desktop/DesktopStorage.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>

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

// Runs `write` as an ordinary user when the tests run as root (as CI does), whom folder permissions do not
// stop; answers nothing when that user cannot be taken on.
static std::optional<bool> withoutRootPowers(const std::function<bool()>& write) {
    if (::geteuid() != 0) return write();
    constexpr uid_t NOBODY = 65534;
    if (::seteuid(NOBODY) != 0) return std::nullopt;
    bool written = write();
    if (::seteuid(0) != 0) std::abort();  // the rest of the run must not go on as another user
    return written;
}

// Every way a write can fail leaves the old file as it was and no stray temporary file beside it.
TEST(DesktopStorageTest, FailedWritesKeepTheOldFileAndLeaveNoTemporaryFile) {
    struct Case {
        std::string name;
        std::function<std::optional<bool>(DesktopStorage&, const std::filesystem::path&)> attempt;
    };
    const std::vector<Case> cases = {
        {"into a path under a file",
         [](DesktopStorage& storage, const std::filesystem::path& old) {
             return storage.writeFile(old / "child", bytes("y"));
         }},
        {"into a read-only folder",
         [](DesktopStorage& storage, const std::filesystem::path& old) {
             namespace fs = std::filesystem;
             const fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec |
                                        fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec;
             fs::permissions(old.parent_path().parent_path(), readOnly | fs::perms::owner_write);
             fs::permissions(old.parent_path(), readOnly);
             auto written = withoutRootPowers([&] { return storage.writeFile(old, bytes("new")); });
             fs::permissions(old.parent_path(), fs::perms::owner_all);
             return written;
         }},
        // Here the process may not grow a file past 1 KiB.
        {"failing half way",
         [](DesktopStorage& storage, const std::filesystem::path& old) -> std::optional<bool> {
             rlimit saved{};
             if (::getrlimit(RLIMIT_FSIZE, &saved) != 0) return std::nullopt;
             auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
             rlimit small = saved;
             small.rlim_cur = 1024;
             if (::setrlimit(RLIMIT_FSIZE, &small) != 0) return std::nullopt;
             bool written = storage.writeFile(old, std::vector<std::uint8_t>(64 * 1024, 'n'));
             ::setrlimit(RLIMIT_FSIZE, &saved);
             ::signal(SIGXFSZ, oldHandler);
             return written;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder tmp;
        DesktopStorage storage = storageIn(tmp);
        auto path = storage.privateDir() / "com.plindo.kq.data1";
        ASSERT_TRUE(storage.writeFile(path, bytes("old")));
        std::optional<bool> written = c.attempt(storage, path);
        ASSERT_TRUE(written.has_value()) << "the failure could not be arranged";
        EXPECT_FALSE(*written);
        EXPECT_EQ(storage.readFile(path), bytes("old"));
        EXPECT_EQ(entries(storage.privateDir()), std::vector<std::string>{"com.plindo.kq.data1"});
    }
}
